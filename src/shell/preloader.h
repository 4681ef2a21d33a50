#pragma once
// `PreloaderClass`, the clip on the root's frame 1: a counter climbs by at most 1 per displayed
// frame towards the loaded percentage; once both stand at 100 it waits 1000 ms and plays the
// root on from frame 2, which runs into the main menu. Easy to break: the per-frame listener
// must come off when the wait starts, or the root would be sent on more than once.
#include <memory>
#include <optional>
#include <string_view>

#include "platform/clip.h"

namespace velmora {

class PreloaderClass : public Clip {
 public:
  static constexpr const char* kClassName = "PreloaderClass";
  static constexpr int64_t kHoldMs = 1000;

  explicit PreloaderClass(SymbolPtr symbol = nullptr) : Clip(std::move(symbol)) {}

  // `loadedval`, `txtPerct` and `loadingVar` by name.
  std::optional<Value> field(std::string_view name) const override;

  // `loadCompleteFun`: plays the root on from frame 2.
  void loadCompleteFun();

 protected:
  void addedToStage() override;
  void removedFromStage() override;

 private:
  void onFrame(Event& e);

  int loadedval_ = 0;
  int txtPerct_ = 0;
  bool loadingVar_ = false;
  std::weak_ptr<DisplayObject> listeningOn_;  // the stage that carries the per-frame listener
};

}  // namespace velmora
