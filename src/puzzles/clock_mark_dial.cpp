/*
 * Reads a dial's content row and turns needle releases into solve calls. The constructor parses
 * the row once and hands the base class the names and offsets it drags by, so control returns here
 * only through needleReleased. That splits by mode: a sequence keeps its progress in count_, a
 * pair keeps a flag per needle in on_. Both ways end in solveAfter with solveCall, which looks at
 * the level and the flags when it runs, not when it was scheduled.
 */
#include "puzzles/clock_mark_dial.h"

#include "framework/param_values.h"
#include "platform/runtime.h"
#include "puzzles/puzzle_params.h"
#include "puzzles/register.h"

namespace velmora {

using nlohmann::json;

namespace pp = puzzle_params;

namespace {

std::vector<NeedleDial::Needle> dialNeedles(const ClockMarkRow& row) {
  std::vector<NeedleDial::Needle> out;
  for (auto& n : row.needles) out.push_back({n.needle, n.hit, n.offset});
  return out;
}

}  // namespace

void ClockMarkRow::check(const json& p, const ValidationContext& ctx) {
  pp::allowFamilyKeys(p, ctx, {"mode", "rest", "returnSeconds", "solveDelay", "needles"});
  std::string mode = pp::textOr(p, "mode", "sequence");
  if (mode != "sequence" && mode != "pair") ctx.at("mode").fail("must be \"sequence\" or \"pair\"");
  for (auto key : {"rest", "returnSeconds"}) {
    if (const json* v = param::member(p, key)) param::number(*v, ctx.at(key));
  }
  if (const json* v = param::member(p, "solveDelay")) param::whole(*v, ctx.at("solveDelay"), 0, 600000);
  const json* needles = param::member(p, "needles");
  if (!needles || !needles->is_array() || needles->empty()) ctx.fail("needs \"needles\": [...]");
  if (mode == "sequence" && needles->size() != 1) ctx.at("needles").fail("a sequence dial has one needle");
  for (size_t i = 0; i < needles->size(); ++i) {
    ValidationContext at = ctx.at("needles").at(i);
    const json& n = (*needles)[i];
    at.allowKeys(n, {"needle", "offset", "hit", "marks"});
    for (auto key : {"needle", "hit", "marks"}) {
      if (!n.contains(key)) at.fail("needs \"" + std::string(key) + "\"");
    }
    std::string needle = param::text(n["needle"], at.at("needle"));
    // The hit child sits inside the needle, so it is looked up by a dotted path: needle
    // "bigneedle" with hit "hit" must reach "bigneedle.hit". The marks are children of the dial
    // itself and are looked up by plain name.
    std::string hit = needle + "." + param::text(n["hit"], at.at("hit"));
    if (n.contains("offset")) param::number(n["offset"], at.at("offset"));
    auto marks = param::names(n["marks"], at.at("marks"));
    if (marks.empty()) at.at("marks").fail("must name a mark");
    if (mode == "pair" && marks.size() != 1) at.at("marks").fail("a pair dial has one mark per needle");
    if (!ctx.reaches(needle, 1)) at.at("needle").fail("no child \"" + needle + "\" in the dial");
    if (!ctx.reaches(hit, 1)) at.at("hit").fail("no child \"" + hit + "\" in the dial");
    for (auto& m : marks) {
      if (!ctx.reaches(m, 1)) at.at("marks").fail("no mark \"" + m + "\" in the dial");
    }
  }
}

ClockMarkRow ClockMarkRow::read(const json& p) {
  ClockMarkRow r;
  // Reading never fails on the mode: whatever is not the text "pair" becomes a sequence, so
  // refusing other words is left to check.
  r.mode = pp::textOr(p, "mode", "sequence") == "pair" ? Mode::Pair : Mode::Sequence;
  r.rest = p.value("rest", 0.0);
  r.returnSeconds = p.value("returnSeconds", 0.5);
  r.solveDelay = pp::intOr(p, "solveDelay", 200);
  if (const json* needles = param::member(p, "needles"); needles && needles->is_array()) {
    for (auto& n : *needles) {
      r.needles.push_back({pp::textOr(n, "needle", ""), pp::textOr(n, "hit", ""), n.value("offset", 0.0),
                           pp::names(n, "marks")});
    }
  }
  r.effects = pp::readRow(p);
  return r;
}

ClockMarkDial::ClockMarkDial(SymbolPtr symbol)
    : ClockMarkDial(symbol, symbol ? ClockMarkRow::read(symbol->params) : ClockMarkRow{}) {}

// The base is built before the members, so dialNeedles still sees the full row before it is moved
// into row_. The flags are then sized from row_, which must stay declared ahead of on_.
ClockMarkDial::ClockMarkDial(SymbolPtr symbol, ClockMarkRow row)
    : NeedleDial(std::move(symbol), dialNeedles(row)),
      row_(std::move(row)),
      on_(row_.needles.size(), false) {}

void ClockMarkDial::rest(size_t needle) {
  auto n = child(row_.needles[needle].needle);
  Runtime* rt = runtime();
  if (n && rt) rt->tweens().tween(n, TweenProp::Rotation, row_.rest, row_.returnSeconds);
}

void ClockMarkDial::needleReleased(size_t needle) {
  row_.mode == ClockMarkRow::Mode::Sequence ? releaseSequence() : releasePair(needle);
}

// With three marks, count_ 1 tests marks[0] and a good release makes it 2; at count_ 3 a touch on
// marks[2] schedules the solve and returns before rest, so the needle stays put. Indexing relies
// on check having refused an empty needle or mark list.
void ClockMarkDial::releaseSequence() {
  const auto& marks = row_.needles[0].marks;
  bool gate = allSet(row_.effects.gate);
  int last = static_cast<int>(marks.size());
  if (gate && touches(0, marks[static_cast<size_t>(count_ - 1)])) {
    if (count_ == last) {
      solveAfter(row_.solveDelay, [this] { solveCall(); });
      return;
    }
    ++count_;
  } else {
    count_ = 1;
  }
  rest(0);
}

void ClockMarkDial::releasePair(size_t needle) {
  // The flag is overwritten at each release, so letting go of a needle off its mark takes back an
  // earlier good one.
  on_[needle] = allSet(row_.effects.gate) && touches(needle, row_.needles[needle].marks[0]);
  if (on_[needle]) solveAfter(row_.solveDelay, [this] { solveCall(); });
}

void ClockMarkDial::solveCall() {
  if (!solveLevel()) return;
  if (row_.mode == ClockMarkRow::Mode::Pair) {
    // The call scheduled by the first good needle normally ends here, because the other flag is
    // still false; the one scheduled by the second needle gets through.
    for (bool on : on_) {
      if (!on) return;
    }
    for (size_t i = 0; i < row_.needles.size(); ++i) disableNeedle(i);
  }
  runSolve(row_.effects);
}

}  // namespace velmora
