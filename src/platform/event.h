#pragma once
// Events of the display tree and the identity of their listeners.
//
// A listener is identified by (event type, key). The key is an owner plus a member function,
// or an explicit key chosen by the caller; adding a pair that is already registered keeps the
// one registration, because frame scripts wire their controls again at every entry. Plain
// lambdas cannot be compared, so they always come with an explicit key.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "platform/geometry.h"

namespace velmora {

class DisplayObject;

enum class EventType {
  MouseDown,
  MouseUp,
  Click,
  MouseMove,
  EnterFrame,
  KeyDown,
  Activate,
  Deactivate,
  AddedToStage,
  RemovedFromStage,
};

enum class Key { Back, Other };

struct Event {
  EventType type = EventType::MouseDown;
  std::shared_ptr<DisplayObject> target;   // the object that was hit (or the stage)
  DisplayObject* currentTarget = nullptr;  // the object the running listener was registered on
  Point stagePoint;                        // pointer position in stage units
  Key key = Key::Other;
  bool defaultPrevented = false;
  bool propagationStopped = false;

  void preventDefault() { defaultPrevented = true; }
  void stopPropagation() { propagationStopped = true; }
  // The pointer position in the coordinates of `space` (any object, attached or not).
  Point localPoint(const DisplayObject& space) const;
};

using Handler = std::function<void(Event&)>;

struct ListenerKey {
  const void* owner = nullptr;
  std::string tag;
  // A member function's bytes (memberKey), kept beside the tag so that such a key needs no
  // allocation and compares in two words; all zero for an explicit key.
  std::array<uintptr_t, 2> method{};
  bool operator==(const ListenerKey&) const = default;
};

// The key of owner->method: two registrations of the same member on the same owner are equal.
template <class T, class M>
ListenerKey memberKey(const T* owner, M method) {
  static_assert(sizeof(M) <= sizeof(ListenerKey::method));
  ListenerKey key{owner, {}};
  std::memcpy(key.method.data(), &method, sizeof(M));
  return key;
}

}  // namespace velmora
