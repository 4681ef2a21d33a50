/*
 * Steps one card through its frames and opens the tray after a tap lands on the opening state.
 * tapCard schedules the test, test checks the level's flags and raises the opening flag, and the
 * jump to frame 2 runs opened, which wires the reward. TrayRow::read falls back on defaults for
 * absent keys but insists on open.
 */
#include "levels/level1/tray.h"

#include "levels/level1/level1_host.h"
#include "levels/level1/tap_dial.h"

namespace velmora {

using nlohmann::json;

TrayRow TrayRow::read(const json& p, const ValidationContext& ctx) {
  ctx.allowKeys(p, {"card", "states", "open", "wraps", "when", "flag", "reward"});
  TrayRow r;
  auto text = [&](const char* key, std::string& into) {
    // A missing key keeps the default from TrayRow, for example thing21 for the reward.
    if (!p.contains(key)) return;
    if (!p[key].is_string() || p[key].get<std::string>().empty()) ctx.at(key).fail("must be a name");
    into = p[key].get<std::string>();
  };
  text("card", r.card);
  text("flag", r.flag);
  text("reward", r.reward);
  if (pickupItem(r.reward) <= 0) ctx.at("reward").fail("must be a pickup \"thing\" plus a number");
  if (p.contains("states")) {
    if (!p["states"].is_number_integer() || p["states"].get<int>() < 2)
      ctx.at("states").fail("must be 2 or more");
    r.states = p["states"].get<int>();
  }
  // Checked after states has been read, since that value is the upper bound.
  if (!p.contains("open") || !p["open"].is_number_integer() || p["open"].get<int>() < 1 ||
      p["open"].get<int>() > r.states) {
    ctx.at("open").fail("must be the opening state, 1 to the number of states");
  }
  r.open = p["open"].get<int>();
  if (p.contains("wraps")) {
    if (!p["wraps"].is_boolean()) ctx.at("wraps").fail("must be true or false");
    r.wraps = p["wraps"].get<bool>();
  }
  if (p.contains("when")) {
    if (!p["when"].is_array()) ctx.at("when").fail("must be a list of flags");
    for (size_t i = 0; i < p["when"].size(); ++i) {
      if (!p["when"][i].is_string()) ctx.at("when").at(i).fail("must be a flag");
      r.when.push_back(p["when"][i].get<std::string>());
    }
  }
  return r;
}

std::vector<std::string> TrayRow::flags() const {
  std::vector<std::string> out = when;
  out.push_back(flag);
  return out;
}

Tray::Tray(SymbolPtr symbol, TrayRow row) : PuzzleWidget(std::move(symbol)), row_(std::move(row)) {
  addFrameScript(2, [this] { opened(); });
}

void Tray::created() {
  if (auto card = child(row_.card)) {
    card->setHandCursor(true);
    card->on(EventType::Click, this, &Tray::tapCard);
  }
}

void Tray::tapCard(Event& e) {
  auto card = dynamic_cast<Clip*>(e.currentTarget);
  DisplayObject::Ptr lvl = level();
  if (!card || !lvl) return;
  int f = card->currentFrame();
  // With 3 states, a wrapping card goes 1, 2, 3, 1; one that does not wrap stays on 3 and ignores
  // further taps, so no new test is scheduled.
  if (f >= row_.states && !row_.wraps) return;
  int next = f >= row_.states ? 1 : f + 1;
  card->gotoAndStop(next);
  if (next != row_.open) return;
  std::weak_ptr<DisplayObject> weakLevel = lvl;
  // The test reads flags only, not the card, so a tap that moves the card on during the delay does
  // not cancel it.
  after(kTestMs, [this, weakLevel] {
    if (auto l = weakLevel.lock()) test(*l);
  });
}

void Tray::test(DisplayObject& level) {
  // Every flag in when must be set; an empty list passes.
  for (auto& f : row_.when) {
    if (!level1::flag(&level, f)) return;
  }
  if (level1::flag(&level, row_.flag)) return;
  // Raised before the jump to frame 2, so a second pending test stops at the check above.
  level1::setFlag(&level, row_.flag);
  gotoAndStop(2);
}

void Tray::opened() {
  if (auto pickup = child(row_.reward)) {
    DisplayObject::Ptr lvl = level();
    level1::wirePickup(lvl.get(), *pickup);
    if (level1::flag(lvl.get(), "temp" + std::to_string(pickupItem(row_.reward)))) pickup->setVisible(false);
  }
}

}  // namespace velmora
