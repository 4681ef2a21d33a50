#include "framework/framework_registry.h"

#include "framework/action_compiler.h"
#include "framework/scene_clip.h"
#include "framework/scene_kinds.h"

namespace velmora {

using nlohmann::json;

void FrameworkRegistry::addHook(int level, std::string name, LevelHook hook) {
  auto& h = hooks_[level];
  if (!h) h = std::make_shared<LevelHooks>();
  (*h)[std::move(name)] = std::move(hook);
}

void FrameworkRegistry::setSceneClass(int level, SceneFactory make) { scenes_[level] = std::move(make); }

void FrameworkRegistry::addWidgetKind(std::string name, WidgetKind kind) {
  widgets_[std::move(name)] = std::move(kind);
}

void FrameworkRegistry::registerVocabulary(BehaviourVocabulary& vocabulary) const {
  vocabulary.addKind("level", [this](const json&, const ValidationContext& ctx) {
    if (!ctx.symbol()) ctx.fail("a level needs its symbol");
    checkLevel(*ctx.symbol(), ctx);
  });
  for (const std::string& kind : sceneKindNames()) {
    vocabulary.addKind(kind, [kind](const json& params, const ValidationContext& ctx) {
      for (auto& [frame, list] : expandSceneKind(kind, params, ctx)) {
        compileActions(list, CompileEnv{ctx});
      }
    });
  }
  for (auto& [name, kind] : widgets_) vocabulary.addKind(name, kind.validate);
  for (const std::string& action : actionNames()) {
    vocabulary.addAction(action, [action](const json& params, const ValidationContext& ctx) {
      json a = params;
      a["do"] = action;
      compileAction(a, CompileEnv{ctx});
    });
  }
}

void FrameworkRegistry::checkLevel(const Symbol& level, const ValidationContext& ctx) const {
  int number = level.params.value("number", 0);
  std::set<std::string, std::less<>> hookNames;
  if (auto it = hooks_.find(number); it != hooks_.end()) {
    for (auto& [n, h] : *it->second) hookNames.insert(n);
  }
  LevelSpecPtr spec = readLevelSpec(level, ctx, &hookNames, true);
  checkSubtree(level, *spec, ctx);
}

// Every scene clip and widget the level can show is checked against the level's names.
void FrameworkRegistry::checkSubtree(const Symbol& level, const LevelSpec& spec,
                                     const ValidationContext& ctx) const {
  std::set<std::string, std::less<>> hookNames;
  if (auto it = hooks_.find(spec.number); it != hooks_.end()) {
    for (auto& [n, h] : *it->second) hookNames.insert(n);
  }
  std::set<const Symbol*> seen{&level};
  std::vector<const Symbol*> todo{&level};
  while (!todo.empty()) {
    const Symbol* s = todo.back();
    todo.pop_back();
    for (auto& p : s->children) {
      if (p.kind != Placement::Kind::Symbol) continue;
      const Symbol* c = ctx.findSymbol(p.symbol);
      if (c && seen.insert(c).second) todo.push_back(c);
    }
    if (s == &level) continue;
    if (auto w = widgets_.find(s->behaviour); w != widgets_.end() && w->second.flags) {
      ValidationContext at = symbolContext(*s, "behaviour");
      for (auto& f : w->second.flags(s->params)) {
        if (spec.names.flag(f) < 0) {
          at.fail("unknown flag \"" + f + "\" (the level \"" + level.name + "\" does not declare it)");
        }
      }
    }
    if (!wantsSceneClip(*s)) continue;
    std::map<int, json> lists;
    if (isSceneKind(s->behaviour))
      lists = expandSceneKind(s->behaviour, s->params, symbolContext(*s, "behaviour"));
    for (auto& [frame, list] : s->actions) {
      auto& into = lists[frame];
      if (into.is_null()) into = json::array();
      for (auto& a : list) into.push_back(a);
    }
    for (auto& [frame, list] : lists) {
      CompileEnv env{symbolContext(*s, "actions").at(frameKey(*s, frame)),
                     &spec.names,
                     &hookNames,
                     &ctx,
                     s,
                     frame,
                     &level};
      compileActions(list, env);
    }
  }
}

void FrameworkRegistry::installClasses(ContentSet& content,
                                       const std::vector<LoadedLibrary>& libraries) const {
  for (auto& lib : libraries) {
    for (auto& name : lib.symbols) {
      SymbolPtr s = content.symbol(name);
      if (!s) continue;
      if (s->behaviour == "level") {
        std::shared_ptr<const LevelHooks> hooks;
        int number = s->params.value("number", 0);
        if (auto it = hooks_.find(number); it != hooks_.end()) hooks = it->second;
        SceneFactory own;
        if (auto it = scenes_.find(number); it != scenes_.end()) own = it->second;
        const ContentSet* set = &content;
        auto make = [s, hooks, own, set](SymbolPtr) -> DisplayObject::Ptr {
          if (own) return own(s, levelSpecOf(s), hooks, *set);
          return std::make_shared<LevelScene>(s, levelSpecOf(s), hooks);
        };
        content.registerClass(name, make);
        std::string byNumber = "level" + std::to_string(s->params.value("number", 0));
        if (byNumber != name) content.registerClass(byNumber, make);
      } else if (auto w = widgets_.find(s->behaviour); w != widgets_.end()) {
        auto create = w->second.create;
        content.registerClass(name, [s, create](SymbolPtr) { return create(s); });
      } else if (wantsSceneClip(*s)) {
        content.registerClass(
            name, [s](SymbolPtr) -> DisplayObject::Ptr { return std::make_shared<SceneClip>(s); });
      }
    }
  }
}

}  // namespace velmora
