#include "framework/framework_registry.h"

#include "framework/action_compiler.h"
#include "framework/scene_clip.h"
#include "framework/scene_kinds.h"
#include "platform/worker_pool.h"

namespace velmora {

using nlohmann::json;

void FrameworkRegistry::addHook(int level, std::string name, LevelHook hook) {
  auto& h = hooks_[level];
  if (!h) h = std::make_shared<LevelHooks>();
  hookNames_[level].insert(name);
  (*h)[std::move(name)] = std::move(hook);
}

void FrameworkRegistry::setSceneClass(int level, SceneFactory make) { scenes_[level] = std::move(make); }

void FrameworkRegistry::addWidgetKind(std::string name, WidgetKind kind) {
  widgets_[std::move(name)] = std::move(kind);
}

namespace {

// Whether its level's checks already compiled the symbol's scripts, with the level's names and
// children (the level's own data, or a scene clip's scripts kept by the level's check): every check
// of a kind's steps or of an action alone is one of theirs, with the same entry paths, so it
// cannot fail where they passed.
bool checkedWithItsLevel(const Symbol* s) {
  return s && (std::any_cast<LevelSpecPtr>(&s->compiled) ||
               std::any_cast<std::shared_ptr<const FrameScripts>>(&s->compiled));
}

}  // namespace

void FrameworkRegistry::registerVocabulary(BehaviourVocabulary& vocabulary) const {
  vocabulary.addLeadingKind("level", [this](const json&, const ValidationContext& ctx) {
    if (!ctx.symbol()) ctx.fail("a level needs its symbol");
    checkLevel(*ctx.symbol(), ctx);
  });
  for (const std::string& kind : sceneKindNames()) {
    vocabulary.addKind(kind, [kind](const json& params, const ValidationContext& ctx) {
      if (checkedWithItsLevel(ctx.symbol())) return;
      for (auto& [frame, list] : expandSceneKind(kind, params, ctx)) {
        compileActions(list, CompileEnv{ctx});
      }
    });
  }
  for (auto& [name, kind] : widgets_) vocabulary.addKind(name, kind.validate);
  for (const std::string& action : actionNames()) {
    vocabulary.addWholeAction(action, [](const json& a, const ValidationContext& ctx) {
      if (!checkedWithItsLevel(ctx.symbol())) compileAction(a, CompileEnv{ctx});
    });
  }
}

const std::set<std::string, std::less<>>& FrameworkRegistry::hookNamesOf(int level) const {
  static const std::set<std::string, std::less<>> none;
  auto it = hookNames_.find(level);
  return it == hookNames_.end() ? none : it->second;
}

void FrameworkRegistry::checkLevel(const Symbol& level, const ValidationContext& ctx) const {
  const auto& hookNames = hookNamesOf(level.params.value("number", 0));
  // Every scene clip and widget the level can show is checked against the level's names, side
  // by side with the level's own lists (each symbol's checks read only the load's symbols and
  // the level's names); the first fault in the order of the walk is the one reported, as checking
  // them one after the other would report it.
  std::vector<const Symbol*> reached = subtreeOf(level, ctx);
  std::vector<std::shared_ptr<const FrameScripts>> scripts(reached.size());
  SubtreeChecks subtree{reached.size(), [&](size_t i, const LevelSpec& spec) {
                          scripts[i] = checkReached(*reached[i], level, spec, ctx);
                        }};
  LevelSpecPtr spec = readLevelSpec(level, ctx, &hookNames, true, &subtree);
  for (size_t i = 0; i < reached.size(); ++i) {
    const Symbol* s = reached[i];
    // Checked, the scripts are what creating the clip compiles (the checks change nothing in
    // them): kept with a symbol of this load, so that entering the level need not compile them.
    if (scripts[i] && !s->content && !s->compiled.has_value()) s->compiled = scripts[i];
  }
  // The checked level data is what creation uses (the checks change nothing it holds).
  level.compiled = spec;
}

// The symbols the level can show, in the order of a walk from it, the level itself left out.
std::vector<const Symbol*> FrameworkRegistry::subtreeOf(const Symbol& level, const ValidationContext& ctx) {
  std::vector<const Symbol*> reached;
  std::set<const Symbol*> seen{&level};
  std::vector<const Symbol*> todo{&level};
  while (!todo.empty()) {
    const Symbol* s = todo.back();
    todo.pop_back();
    for (auto& p : s->children) {
      if (p.kind != Placement::Kind::Symbol) continue;
      const Symbol* c = ctx.findSymbol(p.symbol, s);
      if (c && seen.insert(c).second) todo.push_back(c);
    }
    if (s != &level) reached.push_back(s);
  }
  return reached;
}

// One symbol of a level's subtree: its widget names, its scene clip scripts (null for none).
std::shared_ptr<const FrameScripts> FrameworkRegistry::checkReached(const Symbol& s, const Symbol& level,
                                                                    const LevelSpec& spec,
                                                                    const ValidationContext& ctx) const {
  if (auto w = widgets_.find(s.behaviour); w != widgets_.end()) checkWidget(s, w->second, level, spec, ctx);
  if (!wantsSceneClip(s)) return nullptr;
  const auto& hookNames = hookNamesOf(spec.number);
  auto scripts = std::make_shared<FrameScripts>();
  for (auto& [frame, list] : frameActionLists(s)) {
    CompileEnv env{
        symbolContext(s, "actions").at(frameKey(s, frame)), &spec.names, &hookNames, &ctx, &s, frame, &level};
    (*scripts)[frame] = compileActions(list, env);
  }
  return scripts;
}

// A widget's names are the level's: its flags declared, its fields and lists declared, its
// consuming step one of the level's, its labels the level's views, its paths children of the level.
void FrameworkRegistry::checkWidget(const Symbol& widget, const WidgetKind& kind, const Symbol& level,
                                    const LevelSpec& spec, const ValidationContext& ctx) const {
  ValidationContext at = symbolContext(widget, "behaviour");
  std::string of = " (the level \"" + level.name + "\" ";
  if (kind.flags) {
    for (auto& f : kind.flags(widget.params)) {
      if (spec.names.flag(f) < 0) at.fail("unknown flag \"" + f + "\"" + of + "does not declare it)");
    }
  }
  if (!kind.levelNames) return;
  ValidationContext inLevel = ctx.forSymbol(&level);
  for (const LevelNameUse& u : kind.levelNames(widget.params)) {
    ValidationContext here = at.at(u.key);
    const std::string& n = u.name;
    switch (u.kind) {
      case LevelNameUse::Kind::Field:
        if (spec.names.field(n) < 0) here.fail("unknown field \"" + n + "\"" + of + "does not declare it)");
        break;
      case LevelNameUse::Kind::List:
        if (!spec.lists.count(n)) here.fail("unknown list \"" + n + "\"" + of + "does not declare it)");
        break;
      case LevelNameUse::Kind::Step:
        if (!spec.consumerStep(n))
          here.fail("unknown consuming step \"" + n + "\"" + of + "has " +
                    std::to_string(spec.consumers.size()) + ")");
        break;
      case LevelNameUse::Kind::Label:
        if (!spec.names.hasLabel(n))
          here.fail("unknown view label \"" + n + "\"" + of + "has no such frame)");
        break;
      case LevelNameUse::Kind::Path:
        if (!inLevel.reaches(n, 0)) here.fail("no child \"" + n + "\" in the level \"" + level.name + "\"");
        break;
    }
  }
}

void FrameworkRegistry::installClasses(ContentSet& content,
                                       const std::vector<LoadedLibrary>& libraries) const {
  for (auto& lib : libraries) {
    for (auto& name : lib.symbols) {
      SymbolPtr s = content.symbolOf(lib.name, name);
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
        content.registerClassFor(*s, make);
        // The level host asks for "levelN" in the shared names: the level's way in.
        content.registerClass("level" + std::to_string(number), make);
      } else if (auto w = widgets_.find(s->behaviour); w != widgets_.end()) {
        auto create = w->second.create;
        content.registerClassFor(*s, [s, create](SymbolPtr) { return create(s); });
      } else if (wantsSceneClip(*s)) {
        content.registerClassFor(
            *s, [s](SymbolPtr) -> DisplayObject::Ptr { return makeNode<SceneClip>(s); });
      }
    }
  }
}

}  // namespace velmora
