#include "framework/scene_clip.h"

#include <mutex>

#include "framework/action_compiler.h"
#include "framework/action_runner.h"
#include "framework/level_scene.h"
#include "framework/scene_kinds.h"

namespace velmora {

bool wantsSceneClip(const Symbol& s) {
  return isSceneKind(s.behaviour) || (s.behaviour.empty() && !s.actions.empty());
}

std::shared_ptr<const FrameScripts> sceneScriptsOf(const SymbolPtr& symbol) {
  // The scripts its level's load checked, when they were kept with the symbol.
  using Kept = std::shared_ptr<const FrameScripts>;
  if (auto* kept = std::any_cast<Kept>(&symbol->compiled)) return *kept;
  static std::mutex guard;
  static std::map<const Symbol*, std::pair<std::weak_ptr<const Symbol>, std::shared_ptr<const FrameScripts>>>
      cache;
  std::lock_guard lock(guard);
  auto it = cache.find(symbol.get());
  if (it != cache.end() && !it->second.first.expired()) return it->second.second;
  for (auto i = cache.begin(); i != cache.end();)
    i = i->second.first.expired() ? cache.erase(i) : std::next(i);

  auto scripts = std::make_shared<FrameScripts>();
  const Symbol& s = *symbol;
  std::map<int, nlohmann::json> lists = frameActionLists(s);
  for (auto& [frame, list] : lists) {
    CompileEnv env{ValidationContext(s.file, "symbols." + s.name + ".actions", &s)};
    (*scripts)[frame] = compileActions(list, env);
  }
  cache[symbol.get()] = {symbol, scripts};
  return scripts;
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
