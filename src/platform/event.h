#pragma once
// Events of the display tree and the identity of their listeners.
//
// A listener is identified by (event type, key). The key is an owner plus a member function,
// or an explicit key chosen by the caller; adding a pair that is already registered keeps the
// one registration, because frame scripts wire their controls again at every entry. Plain
// lambdas cannot be compared, so they always come with an explicit key.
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
  std::shared_ptr<DisplayObject> target;  // the object that was hit (or the stage)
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
  bool operator==(const ListenerKey&) const = default;
};

// The key of owner->method: two registrations of the same member on the same owner are equal.
template <class T, class M>
ListenerKey memberKey(const T* owner, M method) {
  std::string tag(sizeof(M), '\0');
  std::memcpy(tag.data(), &method, sizeof(M));
  return {owner, std::move(tag)};
}

}  // namespace velmora
