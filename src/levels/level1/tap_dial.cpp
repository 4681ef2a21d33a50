/*
 * Runs locks whose cells step through numbered frames until each has matched its target.
 * DialRow::read keeps cells, match and targets the same length, so one index k addresses all
 * three. tapCell steps a cell and records a match as a flag on the level; solve, at once or after
 * a delay, then tests those flags and not the frames. Opening sends a clip to frame 2, and on a
 * TapDial that frame runs opened, which prepares the reward.
 */
#include "levels/level1/tap_dial.h"

#include <algorithm>

#include "framework/names.h"
#include "levels/level1/level1_host.h"
#include "platform/runtime.h"

namespace velmora {

using nlohmann::json;

namespace {

std::vector<std::string> textList(const json& p, const char* key, const ValidationContext& ctx,
                                  bool required) {
  std::vector<std::string> out;
  if (!p.contains(key)) {
    if (required) ctx.fail(std::string("needs \"") + key + "\"");
    return out;
  }
  if (!p[key].is_array()) ctx.at(key).fail("must be a list of names");
  for (size_t i = 0; i < p[key].size(); ++i) {
    if (!p[key][i].is_string()) ctx.at(key).at(i).fail("must be a name");
    out.push_back(p[key][i].get<std::string>());
  }
  return out;
}

std::string textAt(const json& p, const char* key, const ValidationContext& ctx, bool required) {
  if (!p.contains(key)) {
    if (required) ctx.fail(std::string("needs \"") + key + "\"");
    return {};
  }
  if (!p[key].is_string()) ctx.at(key).fail("must be a text");
  return p[key].get<std::string>();
}

int wholeAt(const json& p, const char* key, int fallback, int lo, int hi, const ValidationContext& ctx) {
  // The fallback is returned without a range check, which lets consume be 0 when absent although a
  // given value must be 1 to 24.
  if (!p.contains(key)) return fallback;
  if (!p[key].is_number_integer() || p[key].get<int>() < lo || p[key].get<int>() > hi) {
    ctx.at(key).fail("must be a whole number " + std::to_string(lo) + " to " + std::to_string(hi));
  }
  return p[key].get<int>();
}

}  // namespace

// Skips the five letters of "thing", so thing15 gives 15. The prefix itself is not checked here;
// DialRow::read does that for its reward.
int pickupItem(std::string_view pickup) { return numberAfter(pickup, 5); }

DialRow DialRow::read(const json& p, const ValidationContext& ctx) {
  ctx.allowKeys(p, {"cells", "states", "targets", "match", "clears", "gate", "solved", "latch", "consume",
                    "reward", "unwire", "inert", "testMs", "open", "openOn"});
  DialRow r;
  r.cells = textList(p, "cells", ctx, true);
  r.match = textList(p, "match", ctx, true);
  r.states = wholeAt(p, "states", 3, 2, 9, ctx);
  if (r.cells.empty() || r.match.size() != r.cells.size()) ctx.fail("needs one match flag per cell");
  if (!p.contains("targets") || !p["targets"].is_array() || p["targets"].size() != r.cells.size()) {
    ctx.fail("needs one target state per cell");
  }
  for (size_t i = 0; i < r.cells.size(); ++i) {
    const json& t = p["targets"][i];
    if (!t.is_number_integer() || t.get<int>() < 1 || t.get<int>() > r.states) {
      ctx.at("targets").at(i).fail("must be a state 1 to " + std::to_string(r.states));
    }
    r.targets.push_back(t.get<int>());
  }
  std::string clears = textAt(p, "clears", ctx, false);
  if (clears.empty() || clears == "none") {
    r.clears = Clears::None;
  } else if (clears == "first") {
    r.clears = Clears::First;
  } else if (clears == "each") {
    r.clears = Clears::Each;
  } else {
    ctx.at("clears").fail("must be \"none\", \"first\" or \"each\"");
  }
  r.gate = textAt(p, "gate", ctx, true);
  r.solved = textAt(p, "solved", ctx, true);
  r.latch = textAt(p, "latch", ctx, true);
  r.reward = textAt(p, "reward", ctx, true);
  if (pickupItem(r.reward) <= 0 || r.reward.rfind("thing", 0) != 0)
    ctx.at("reward").fail("must be a pickup \"thing\" plus a number");
  r.consume = wholeAt(p, "consume", 0, 1, 24, ctx);
  if (p.contains("unwire")) {
    if (!p["unwire"].is_boolean()) ctx.at("unwire").fail("must be true or false");
    r.unwire = p["unwire"].get<bool>();
  }
  r.inert = textList(p, "inert", ctx, false);
  r.testMs = wholeAt(p, "testMs", 0, 0, 10000, ctx);
  r.open = textAt(p, "open", ctx, false);
  r.openOn = textList(p, "openOn", ctx, false);
  return r;
}

std::vector<std::string> DialRow::flags() const {
  std::vector<std::string> out = match;
  out.insert(out.end(), {gate, solved, latch, "temp" + std::to_string(pickupItem(reward))});
  return out;
}

bool DialRow::solve(DisplayObject& level, DisplayObject* lock) const {
  // Gate and matches are tested first, so a failed try changes nothing. A later successful call
  // sets solved and opens again but skips the consume, because the latch is up.
  if (!level1::flag(&level, gate)) return false;
  for (auto& m : match) {
    if (!level1::flag(&level, m)) return false;
  }
  level1::setFlag(&level, solved);
  if (!level1::flag(&level, latch)) {
    level1::setFlag(&level, latch);
    level1::consume(&level, consume);
  }
  // With no open name, the lock passed in is opened. A name without openOn is opened whatever the
  // view, and with openOn holding just bg2 only while the level shows bg2. The solved flag and the
  // consume stand even when nothing opens.
  if (open.empty()) {
    level1::sendTo(lock, 2);
  } else if (openOn.empty() ||
             std::find(openOn.begin(), openOn.end(), level1::viewOf(&level)) != openOn.end()) {
    level1::sendTo(level.find(open).get(), 2);
  }
  return true;
}

TapDial::TapDial(SymbolPtr symbol, DialRow row)
    : TapDial(std::move(symbol), std::make_shared<const DialRow>(std::move(row))) {}

TapDial::TapDial(SymbolPtr symbol, std::shared_ptr<const DialRow> row)
    : PuzzleWidget(std::move(symbol)), row_(std::move(row)) {
  addFrameScript(2, [this] { opened(); });
}

void TapDial::created() {
  DisplayObject::Ptr lvl = level();
  for (size_t k = 0; k < row_->cells.size(); ++k) {
    auto cell = part(row_->cells[k]);
    if (!cell) continue;
    // The gate is not asked here: a cell that starts on its target counts at once.
    if (cell->currentFrame() == row_->targets[k]) level1::setFlag(lvl.get(), row_->match[k]);
    cell->setHandCursor(true);
    cell->on(EventType::Click, this, &TapDial::tapCell);
  }
}

void TapDial::tapCell(Event& e) {
  auto it = std::find(row_->cells.begin(), row_->cells.end(), e.currentTarget->name());
  auto cell = dynamic_cast<Clip*>(e.currentTarget);
  DisplayObject::Ptr lvl = level();
  if (it == row_->cells.end() || !cell || !lvl) return;
  size_t k = static_cast<size_t>(it - row_->cells.begin());
  // Taken back before the step, so that landing on the target below can set it again. With "first"
  // only cell 0 loses its match; with "none" a match once made stays after the cell moves on.
  if (row_->clears == DialRow::Clears::Each || (row_->clears == DialRow::Clears::First && k == 0)) {
    level1::setFlag(lvl.get(), row_->match[k], false);
  }
  int next = cell->currentFrame() >= row_->states ? 1 : cell->currentFrame() + 1;
  cell->gotoAndStop(next);
  // With 4 states and target 3, a tap from 2 lands on 3 and matches if the gate is set. If the
  // gate is still clear, the cell must come round through 4, 1 and 2 to reach 3 again.
  if (next == row_->targets[k] && level1::flag(lvl.get(), row_->gate))
    level1::setFlag(lvl.get(), row_->match[k]);
  if (row_->testMs == 0) {
    // After a solve with unwire the cells stop answering; without it they go on stepping, and each
    // further tap tests again.
    if (row_->solve(*lvl, this) && row_->unwire) {
      for (auto& name : row_->cells) {
        if (auto c = child(name)) c->off(EventType::Click, this, &TapDial::tapCell);
      }
    }
    return;
  }
  // The level's own test: it outlives this clip and still decides after the view is left.
  Runtime* rt = runtime();
  if (!rt) return;
  std::weak_ptr<DisplayObject> weakLevel = lvl;
  // Captures the shared row and a weak level, not this, so the clip may be gone by then. No lock
  // is passed, so only a clip named by open can be opened, and a level already freed is skipped.
  rt->scheduler().delay(row_->testMs, [weakLevel, row = row_] {
    if (auto l = weakLevel.lock()) row->solve(*l, nullptr);
  });
}

void TapDial::opened() {
  DisplayObject::Ptr lvl = level();
  if (auto pickup = child(row_->reward)) {
    level1::wirePickup(lvl.get(), *pickup);
    // The reward's temp flag means it was taken before, so the pickup is hidden instead of being
    // offered again.
    if (level1::flag(lvl.get(), "temp" + std::to_string(pickupItem(row_->reward)))) pickup->setVisible(false);
  }
  for (auto& name : row_->inert) {
    if (auto c = child(name)) c->setPointerEnabled(false), c->setChildrenPointerEnabled(false);
  }
}

}  // namespace velmora
