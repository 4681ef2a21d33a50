#include "puzzles/clock_mark_dial.h"

#include "framework/framework_registry.h"
#include "framework/level_scene.h"
#include "platform/runtime.h"

namespace velmora {

using nlohmann::json;

namespace {

std::vector<std::string> nameList(const json& v) {
  if (v.is_string()) return {v.get<std::string>()};
  std::vector<std::string> out;
  if (v.is_array()) {
    for (auto& n : v) out.push_back(n.get<std::string>());
  }
  return out;
}

void checkNames(const json& p, std::string_view key, const ValidationContext& ctx, bool required) {
  if (!p.contains(key)) {
    if (required) ctx.fail("needs \"" + std::string(key) + "\"");
    return;
  }
  const json& v = p[std::string(key)];
  bool ok = v.is_string() || (v.is_array() && !v.empty());
  if (v.is_array()) {
    for (auto& n : v) ok = ok && n.is_string() && !n.get_ref<const std::string&>().empty();
  }
  if (!ok) ctx.at(key).fail("must be a name or a list of names");
}

std::vector<NeedleDial::Needle> dialNeedles(const ClockMarkRow& row) {
  std::vector<NeedleDial::Needle> out;
  for (auto& n : row.needles) out.push_back({n.needle, n.hit, n.offset});
  return out;
}

}  // namespace

void ClockMarkRow::check(const json& p, const ValidationContext& ctx) {
  ctx.allowKeys(
      p, {"mode", "rest", "returnSeconds", "solveDelay", "needles", "gate", "solved", "consume", "moveOn"});
  std::string mode = p.value("mode", "sequence");
  if (mode != "sequence" && mode != "pair") ctx.at("mode").fail("must be \"sequence\" or \"pair\"");
  for (auto key : {"rest", "returnSeconds"}) {
    if (p.contains(key) && !p[key].is_number()) ctx.at(key).fail("must be a number");
  }
  if (p.contains("solveDelay") &&
      (!p["solveDelay"].is_number_integer() || p["solveDelay"].get<int64_t>() < 0)) {
    ctx.at("solveDelay").fail("must be a delay in milliseconds");
  }
  if (!p.contains("needles") || !p["needles"].is_array() || p["needles"].empty())
    ctx.fail("needs \"needles\": [...]");
  const json& needles = p["needles"];
  if (mode == "sequence" && needles.size() != 1) ctx.at("needles").fail("a sequence dial has one needle");
  for (size_t i = 0; i < needles.size(); ++i) {
    ValidationContext at = ctx.at("needles").at(i);
    at.allowKeys(needles[i], {"needle", "offset", "hit", "marks"});
    for (auto key : {"needle", "hit"}) {
      if (!needles[i].contains(key) || !needles[i][key].is_string())
        at.fail("needs a name \"" + std::string(key) + "\"");
    }
    if (needles[i].contains("offset") && !needles[i]["offset"].is_number())
      at.at("offset").fail("must be a number");
    checkNames(needles[i], "marks", at, true);
    if (mode == "pair" && nameList(needles[i]["marks"]).size() != 1)
      at.at("marks").fail("a pair dial has one mark per needle");
    std::string needle = needles[i]["needle"].get<std::string>();
    if (!ctx.reaches(needle, 1)) at.at("needle").fail("no child \"" + needle + "\" in the dial");
    std::string hit = needle + "." + needles[i]["hit"].get<std::string>();
    if (!ctx.reaches(hit, 1)) at.at("hit").fail("no child \"" + hit + "\" in the dial");
    for (auto& m : nameList(needles[i]["marks"])) {
      if (!ctx.reaches(m, 1)) at.at("marks").fail("no mark \"" + m + "\" in the dial");
    }
  }
  checkNames(p, "gate", ctx, false);
  checkNames(p, "solved", ctx, false);
  if (p.contains("consume") && (!p["consume"].is_number_integer() || p["consume"].get<int64_t>() < 0)) {
    ctx.at("consume").fail("must be the number of a consuming step");
  }
  if (p.contains("moveOn")) {
    const json& m = p["moveOn"];
    ctx.at("moveOn").allowKeys(m, {"jump"});
    if (!m.contains("jump") || !m["jump"].is_string()) ctx.at("moveOn").fail("needs \"jump\": a view label");
  }
}

ClockMarkRow ClockMarkRow::read(const json& p) {
  ClockMarkRow r;
  r.mode = p.value("mode", "sequence") == "pair" ? Mode::Pair : Mode::Sequence;
  r.rest = p.value("rest", 0.0);
  r.returnSeconds = p.value("returnSeconds", 0.5);
  r.solveDelay = p.value("solveDelay", 200);
  for (auto& n : p["needles"]) {
    r.needles.push_back({n["needle"].get<std::string>(), n["hit"].get<std::string>(), n.value("offset", 0.0),
                         nameList(n["marks"])});
  }
  if (p.contains("gate")) r.gate = nameList(p["gate"]);
  if (p.contains("solved")) r.solved = nameList(p["solved"]);
  r.consume = p.value("consume", 0);
  if (p.contains("moveOn")) r.jump = p["moveOn"]["jump"].get<std::string>();
  return r;
}

std::vector<std::string> ClockMarkRow::flags() const {
  std::vector<std::string> out = gate;
  out.insert(out.end(), solved.begin(), solved.end());
  return out;
}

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

void ClockMarkDial::releaseSequence() {
  const auto& marks = row_.needles[0].marks;
  bool gate = allSet(row_.gate);
  int last = static_cast<int>(marks.size());
  if (gate && touches(0, marks[static_cast<size_t>(count_ - 1)])) {
    if (count_ == last) {
      after(row_.solveDelay, [this] { solveCall(); });
      return;
    }
    ++count_;
  } else {
    count_ = 1;
  }
  rest(0);
}

void ClockMarkDial::releasePair(size_t needle) {
  on_[needle] = allSet(row_.gate) && touches(needle, row_.needles[needle].marks[0]);
  if (on_[needle]) after(row_.solveDelay, [this] { solveCall(); });
}

void ClockMarkDial::solveCall() {
  if (row_.mode == ClockMarkRow::Mode::Pair) {
    for (bool on : on_) {
      if (!on) return;
    }
  }
  auto* level = dynamic_cast<LevelScene*>(this->level().get());
  if (!level) return;
  if (row_.mode == ClockMarkRow::Mode::Pair) {
    for (size_t i = 0; i < row_.needles.size(); ++i) disableNeedle(i);
  }
  for (auto& f : row_.solved) level->setFlag(f, true);
  if (row_.consume) level->freefun(row_.consume);
  if (!row_.jump.empty()) level->jump(row_.jump);
}

void registerClockMarkDials(FrameworkRegistry& registry) {
  WidgetKind kind;
  kind.validate = &ClockMarkRow::check;
  kind.flags = [](const json& p) { return ClockMarkRow::read(p).flags(); };
  kind.create = [](SymbolPtr s) -> DisplayObject::Ptr {
    return std::make_shared<ClockMarkDial>(s, ClockMarkRow::read(s->params));
  };
  registry.addWidgetKind("clockMarks", std::move(kind));
}

}  // namespace velmora
