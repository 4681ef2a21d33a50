/*
 * Resolves the use of a held item and the taking of a new one through rule tables.
 * Level1Tables::read loads them from the rules symbol and compiles the actions, and the scene
 * holds the result read-only. hitfunction then picks a use rule and runs its actions, while
 * beforeStore lets the spent rules consume containers. A scene without tables does neither.
 */
#include "levels/level1/level1_scene.h"

#include "framework/action_compiler.h"
#include "levels/level1/register.h"
#include "platform/symbol.h"

namespace velmora {

std::shared_ptr<const Level1Tables> Level1Tables::read(const ContentSet& content, const Symbol& level,
                                                       const LevelSpec& spec) {
  auto out = std::make_shared<Level1Tables>();
  SymbolPtr s = content.symbol(kLevel1RulesSymbol, &level);
  // A library without the rules symbol yields empty tables, not null, so no rule ever fires.
  if (!s) return out;
  ValidationContext ctx(s->file, std::string("symbols.") + kLevel1RulesSymbol + ".behaviour");
  const nlohmann::json& p = s->params;
  out->spent = SpentRules::read(p.value("spent", nlohmann::json::array()), ctx.at("spent"));
  out->use = UseRules::read(p.value("use", nlohmann::json::array()), ctx.at("use"));
  for (size_t i = 0; i < out->use.rules().size(); ++i) {
    CompileEnv env{ctx.at("use").at(i).at("then"), &spec.names};
    // Each rule pushes exactly one list, in table order, because hitfunction finds a rule's
    // actions by the rule's index.
    out->effects.push_back(compileActions(out->use.rules()[i].then, env));
  }
  return out;
}

Level1Scene::Level1Scene(SymbolPtr symbol, LevelSpecPtr spec, std::shared_ptr<const LevelHooks> hooks,
                         std::shared_ptr<const Level1Tables> tables)
    : LevelScene(std::move(symbol), std::move(spec), std::move(hooks)), tables_(std::move(tables)) {}

void Level1Scene::hitfunction(Event& e) {
  DisplayObject::Ptr held = selected();
  if (!held || !tables_) return;
  int item = static_cast<int>(held->number("id"));
  const UseRule* rule = tables_->use.firing(item, *this);
  if (!rule) return;
  // firing returns a pointer into the rules vector, so subtracting its start gives the index: the
  // third rule gives 2 and effects[2].
  size_t index = static_cast<size_t>(rule - tables_->use.rules().data());
  clearGlow();
  // Set before the actions run, so that a hook reading flags, such as needleMarks, already sees
  // this one.
  setFlag(rule->flag, true);
  runAsLevel(tables_->effects[index], item, this, e.currentTarget);
}

void Level1Scene::wirePickup(DisplayObject& pickup) {
  pickup.setHandCursor(true);
  pickup.on(tapEvent(), static_cast<LevelScene*>(this), &LevelScene::addfun);
}

std::optional<Value> Level1Scene::field(std::string_view name) const {
  if (name == "panelVar") return Value(panelOpen());
  if (name == "selected") {
    DisplayObject::Ptr held = selected();
    return Value(held ? held->number("id") : 0.0);
  }
  return LevelScene::field(name);
}

void Level1Scene::beforeStore(int) {
  if (tables_) tables_->spent.apply(*this);
}

}  // namespace velmora
