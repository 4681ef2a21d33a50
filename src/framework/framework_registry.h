#pragma once
// What the framework adds to the content: its behaviour kinds and action names (with their
// checks), the classes that turn loaded symbols into scenes, scene clips and widgets, and the
// named hooks of each level's own code.
//
// The rule that is easy to break: register every hook and widget kind before content loads;
// the checks of a level refuse names they do not know, and that is what makes a typo in a level
// file a load error instead of a dead control.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/level_names.h"
#include "framework/level_scene.h"
#include "framework/widget_kind.h"
#include "platform/behaviour_vocabulary.h"
#include "platform/content_loader.h"

namespace velmora {

// Makes the scene of a level whose variant needs code of its own (a class derived from
// LevelScene); `content` is the set the level was loaded into, for the level's other symbols.
using SceneFactory = std::function<std::shared_ptr<LevelScene>(
    SymbolPtr symbol, LevelSpecPtr spec, std::shared_ptr<const LevelHooks> hooks, const ContentSet& content)>;

class FrameworkRegistry {
 public:
  void addHook(int level, std::string name, LevelHook hook);
  void setSceneClass(int level, SceneFactory make);
  void addWidgetKind(std::string name, WidgetKind kind);

  // Adds the kinds ("level", the scene kinds, the widget kinds) and the actions.
  void registerVocabulary(BehaviourVocabulary& vocabulary) const;
  // Registers a class for every loaded symbol that has a framework behaviour or frame actions;
  // a level symbol is also registered as "level" plus its number.
  void installClasses(ContentSet& content, const std::vector<LoadedLibrary>& libraries) const;

 private:
  const std::set<std::string, std::less<>>& hookNamesOf(int level) const;
  void checkLevel(const Symbol& level, const ValidationContext& ctx) const;
  static std::vector<const Symbol*> subtreeOf(const Symbol& level, const ValidationContext& ctx);
  std::shared_ptr<const FrameScripts> checkReached(const Symbol& s, const Symbol& level,
                                                   const LevelSpec& spec, const ValidationContext& ctx) const;
  void checkWidget(const Symbol& widget, const WidgetKind& kind, const Symbol& level, const LevelSpec& spec,
                   const ValidationContext& ctx) const;

  std::map<int, std::shared_ptr<LevelHooks>> hooks_;
  std::map<int, std::set<std::string, std::less<>>> hookNames_;  // the names of hooks_, for the checks
  std::map<std::string, WidgetKind, std::less<>> widgets_;
  std::map<int, SceneFactory> scenes_;
};

}  // namespace velmora
