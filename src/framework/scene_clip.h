#pragma once
// A scene clip: a clip whose frame scripts are data, its behaviour kind's steps followed by
// its symbol's own actions. Pickup holders, static twins, props with stepped animations,
// close-up contents and level-end sequences are all this one class.
//
// The rule that is easy to break: the clip reaches its level anew at every script (the root's
// bgClip at that moment), so a step that falls due after the clip has left the stage moves the
// clip and nothing of the level or the root.
#include <memory>

#include "framework/action.h"
#include "platform/clip.h"

namespace velmora {

class SceneClip final : public Clip {
 public:
  explicit SceneClip(SymbolPtr symbol);

 private:
  void classScript(int frame) override;
  std::shared_ptr<const FrameScripts> scripts_;
};

// A symbol's frame scripts (kind first, then its own actions), compiled once per symbol.
std::shared_ptr<const FrameScripts> sceneScriptsOf(const SymbolPtr& symbol);
// Whether a symbol needs a SceneClip: a scene kind or frame actions.
bool wantsSceneClip(const Symbol& s);

}  // namespace velmora
