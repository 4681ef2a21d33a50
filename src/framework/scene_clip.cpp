#include "framework/scene_clip.h"

#include "framework/action_compiler.h"
#include "framework/action_runner.h"
#include "framework/level_scene.h"
#include "framework/scene_kinds.h"
#include "platform/per_symbol.h"

namespace velmora {

bool wantsSceneClip(const Symbol& s) {
  return isSceneKind(s.behaviour) || (s.behaviour.empty() && !s.actions.empty());
}

std::shared_ptr<const FrameScripts> sceneScriptsOf(const SymbolPtr& symbol) {
  // The scripts its level's load checked, when they were kept with the symbol.
  using Kept = std::shared_ptr<const FrameScripts>;
  if (auto* kept = std::any_cast<Kept>(&symbol->compiled)) return *kept;
  static PerSymbol<FrameScripts> compiled;
  return compiled.get(symbol, [](const Symbol& s) {
    FrameScripts scripts;
    for (auto& [frame, list] : frameActionLists(s)) {
      CompileEnv env{ValidationContext(s.file, "symbols." + s.name + ".actions", &s)};
      scripts[frame] = compileActions(list, env);
    }
    return scripts;
  });
}

SceneClip::SceneClip(SymbolPtr symbol) : Clip(symbol), scripts_(sceneScriptsOf(symbol)) {}

void SceneClip::classScript(int frame) {
  auto it = scripts_->find(frame);
  if (it == scripts_->end()) return;
  Exec e;
  e.self = this;
  e.level = shownLevel(*this);  // a scene clip is never a level (the class is final)
  e.owner = scripts_;
  runActions(it->second, e);
}

}  // namespace velmora
