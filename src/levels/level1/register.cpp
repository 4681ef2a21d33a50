/*
 * Plugs level 1 into the framework: hooks, scene class, widget kinds and one class registered by
 * name. For a kind, validate checks the parameters, flags lists the level flags they name, and
 * create builds the clip from its symbol. Keypad, dial and tray use the same reader to validate
 * and to create, so what is checked is what is built. The scene class reuses one set of rule
 * tables for as long as the rules symbol stays the same.
 */
#include "levels/level1/register.h"

#include "framework/framework_registry.h"
#include "levels/level1/blink_panel.h"
#include "levels/level1/keypad.h"
#include "levels/level1/level1_scene.h"
#include "levels/level1/spent_rules.h"
#include "levels/level1/tap_dial.h"
#include "levels/level1/tray.h"
#include "levels/level1/use_rules.h"
#include "platform/clip.h"
#include "platform/per_symbol.h"

namespace velmora {

using nlohmann::json;

namespace {

ValidationContext behaviourOf(const Symbol& s) {
  return ValidationContext(s.file, "symbols." + s.name + ".behaviour");
}

constexpr int kLevel = 1;

// The needle marks of a needle box: each placed needle's mark lit. The box is the clip that runs
// the hook, or the view's `needleBox` when the level runs it (a needle's use rule).
void needleMarks(LevelScene& level, Clip& self) {
  static constexpr std::pair<const char*, const char*> kMarks[] = {
      {"red", "d1"}, {"blue", "d2"}, {"yellow", "d3"}, {"green", "d4"}};
  // A clip counts as the box when it has a red child; otherwise the level's needleBox is looked
  // up, which may come back null.
  DisplayObject* box = self.child("red") ? &self : level.child("needleBox").get();
  if (!box) return;
  for (auto& [mark, flag] : kMarks) {
    // Marks are only ever lit here; a clear flag leaves the mark's alpha as it is.
    if (auto m = box->child(mark); m && level.flag(flag)) m->setAlpha(1);
  }
}

// All four needles placed: drawer 1 opens on the table view.
void getFirstAidBoxFunc1(LevelScene& level, Clip&) {
  for (const char* f : {"d1", "d2", "d3", "d4"}) {
    // One missing needle ends the hook with nothing changed: with d1, d2 and d4 set, d3 stops it
    // before the flag and the jump.
    if (!level.flag(f)) return;
  }
  level.setFlag("dummyVar2", true);
  level.jump("zs3");
}

// The fan's clue: once, the fan starts its run.
void getClueFunc1(LevelScene& level, Clip&) {
  // d7 is the once-only latch; it is set even when the view has no fan clip.
  if (level.flag("d7")) return;
  level.setFlag("d7", true);
  if (auto fan = std::dynamic_pointer_cast<Clip>(level.child("fan"))) fan->gotoAndStop(2);
}

void gotoPassWordZoomShot(LevelScene& level, Clip&) { level.jump("zs7"); }

void registerLevel1Scene(FrameworkRegistry& registry) {
  registry.addHook(kLevel, "needleMarks", needleMarks);
  registry.addHook(kLevel, "getFirstAidBoxFunc1", getFirstAidBoxFunc1);
  registry.addHook(kLevel, "getClueFunc1", getClueFunc1);
  registry.addHook(kLevel, "gotoPassWordZoomShot", gotoPassWordZoomShot);
  // The tables are read once per loaded rules symbol, at the first entry into the level.
  auto cache =
      std::make_shared<std::pair<std::weak_ptr<const Symbol>, std::shared_ptr<const Level1Tables>>>();
  registry.setSceneClass(kLevel,
                         [cache](SymbolPtr s, LevelSpecPtr spec, std::shared_ptr<const LevelHooks> hooks,
                                 const ContentSet& content) -> std::shared_ptr<LevelScene> {
                           SymbolPtr rules = content.symbol(kLevel1RulesSymbol, s.get());
                           // The weak pointer does not keep a dropped symbol alive; lock() then
                           // gives null, which differs from a newly loaded symbol and forces a
                           // fresh read. The second test covers a first entry without a rules
                           // symbol: null equals null, but no tables exist yet.
                           if (cache->first.lock() != rules || !cache->second)
                             *cache = {rules, Level1Tables::read(content, *s, *spec)};
                           return std::make_shared<Level1Scene>(std::move(s), std::move(spec),
                                                                std::move(hooks), cache->second);
                         });
}

}  // namespace

void registerLevel1Kinds(FrameworkRegistry& registry) {
  registerLevel1Scene(registry);
  WidgetKind keypad;
  keypad.validate = [](const json& p, const ValidationContext& ctx) { Keypad::read(p, ctx); };
  keypad.flags = [](const json&) { return Keypad::flags(); };
  keypad.create = [](SymbolPtr s) -> DisplayObject::Ptr {
    KeypadRules rules = Keypad::read(s->params, behaviourOf(*s));
    return std::make_shared<Keypad>(std::move(s), rules);
  };
  registry.addWidgetKind(Keypad::kKind, std::move(keypad));

  WidgetKind dial;
  dial.validate = [](const json& p, const ValidationContext& ctx) { DialRow::read(p, ctx); };
  // This callback gets no context, so a placeholder stands in; it matters only as the path of a
  // failure.
  dial.flags = [](const json& p) { return DialRow::read(p, ValidationContext("<dial>")).flags(); };
  // Rows come from a per-symbol store, so the dials of one symbol share one DialRow, which their
  // delayed tests also hold.
  dial.create = [rows = std::make_shared<PerSymbol<DialRow>>()](SymbolPtr s) -> DisplayObject::Ptr {
    auto row = rows->get(s, [](const Symbol& d) { return DialRow::read(d.params, behaviourOf(d)); });
    return std::make_shared<TapDial>(std::move(s), std::move(row));
  };
  registry.addWidgetKind(TapDial::kKind, std::move(dial));

  WidgetKind tray;
  tray.validate = [](const json& p, const ValidationContext& ctx) { TrayRow::read(p, ctx); };
  tray.flags = [](const json& p) { return TrayRow::read(p, ValidationContext("<tray>")).flags(); };
  tray.create = [](SymbolPtr s) -> DisplayObject::Ptr {
    TrayRow row = TrayRow::read(s->params, behaviourOf(*s));
    return std::make_shared<Tray>(std::move(s), std::move(row));
  };
  registry.addWidgetKind(Tray::kKind, std::move(tray));

  WidgetKind blink;
  blink.validate = BlinkPanel::check;
  // The default d16 stands here and in create below; the two must agree, or the flag reported
  // would differ from the one the panel is given.
  blink.flags = [](const json& p) { return std::vector<std::string>{p.value("until", std::string("d16"))}; };
  blink.create = [](SymbolPtr s) -> DisplayObject::Ptr {
    std::string until = s->params.value("until", std::string("d16"));
    int ms = s->params.value("ms", 100);
    return std::make_shared<BlinkPanel>(std::move(s), std::move(until), ms);
  };
  registry.addWidgetKind(BlinkPanel::kKind, std::move(blink));

  WidgetKind rules;
  rules.validate = checkLevel1Rules;
  // The rules symbol only carries data, so a plain clip is enough; the tables are read through the
  // scene class registration.
  rules.create = [](SymbolPtr s) -> DisplayObject::Ptr { return std::make_shared<Clip>(std::move(s)); };
  registry.addWidgetKind(kLevel1RulesKind, std::move(rules));
}

void checkLevel1Rules(const json& p, const ValidationContext& ctx) {
  // The panels and their close rule are the level's own, in its behaviour.
  ctx.allowKeys(p, {"spent", "use"});
  // The results are dropped, since reading is the check. Flag names are not compared with the
  // level's here, as no level spec is at hand.
  SpentRules::read(p.value("spent", json::array()), ctx.at("spent"));
  UseRules::read(p.value("use", json::array()), ctx.at("use"));
}

void registerLevel1Classes(ContentSet& content) {
  content.registerClass(BlinkPanel::kClassName, [](SymbolPtr s) -> DisplayObject::Ptr {
    return std::make_shared<BlinkPanel>(std::move(s));
  });
}

}  // namespace velmora
