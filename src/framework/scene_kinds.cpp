/*
 * Turns a symbol's behaviour kind and parameters into lists of JSON actions keyed by frame, then
 * adds the symbol's own actions behind them. frameActionLists is the way in: it calls
 * expandSceneKind for a scene kind and merges the result with the symbol's rows. The parameter
 * helpers check values as they are read, so a bad entry is reported under its own key. Order
 * within a frame's list matters and follows the order of the append calls.
 */
#include "framework/scene_kinds.h"

#include <algorithm>

#include "framework/names.h"

namespace velmora {

using nlohmann::json;

namespace {

// An absent key gives `fallback` unchecked, so callers can pass 0, as for "to" and "last", to
// detect a missing required frame.
int frameParam(const json& p, std::string_view key, const ValidationContext& ctx, int fallback) {
  auto it = p.find(key);
  if (it == p.end()) return fallback;
  return ctx.at(key).frame(*it);
}

int msParam(const json& p, std::string_view key, const ValidationContext& ctx, int fallback) {
  auto it = p.find(key);
  if (it == p.end()) return fallback;
  if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > 600000) {
    ctx.at(key).fail("must be a delay in milliseconds");
  }
  return static_cast<int>(it->get<int64_t>());
}

// Returns a reference into `p`, so the list is not copied and `p` must outlive its use.
const json& listParam(const json& p, std::string_view key, const ValidationContext& ctx) {
  auto it = p.find(key);
  if (it == p.end() || !it->is_array()) ctx.at(key).fail("needs a list");
  return *it;
}

void append(std::map<int, json>& out, int frame, json action) {
  if (!out.count(frame)) out[frame] = json::array();
  out[frame].push_back(std::move(action));
}

}  // namespace

// Must agree with the branches of expandSceneKind: frameActionLists skips a kind that is not
// listed here, and a listed kind without a branch fails as unknown.
const std::vector<std::string>& sceneKindNames() {
  static const std::vector<std::string> names{"twin",      "holder", "tapStep", "stepped",
                                              "animation", "loop",   "levelEnd"};
  return names;
}

bool isSceneKind(std::string_view kind) {
  auto& n = sceneKindNames();
  return std::find(n.begin(), n.end(), kind) != n.end();
}

std::map<int, json> expandSceneKind(std::string_view kind, const json& p, const ValidationContext& ctx) {
  std::map<int, json> out;
  if (kind == "loop") {
    ctx.allowKeys(p, {});
    return out;
  }
  // Comes after the loop case because a loop must keep playing. The other kinds get this stop as
  // their first action on frame 1, ahead of anything else they add there.
  append(out, 1, "stop");
  if (kind == "twin" || kind == "holder") {
    ctx.allowKeys(p, {"frame", "pickups"});
    int f = frameParam(p, "frame", ctx, 1);
    append(out, f,
           {{"do", kind == "twin" ? "hideTaken" : "offer"}, {"pickups", listParam(p, "pickups", ctx)}});
  } else if (kind == "tapStep") {
    ctx.allowKeys(p, {"frame", "control", "set", "goto", "if"});
    int f = frameParam(p, "frame", ctx, 1);
    if (!p.contains("control") || !p.contains("goto")) ctx.fail("needs \"control\" and \"goto\"");
    // The tap's list sets the flag before the goto. With "if", that whole list moves into the
    // "then" of a single restore test, so the flag and the frame change share one condition.
    json on = json::array();
    if (p.contains("set")) on.push_back({{"do", "set"}, {"flag", p["set"]}});
    on.push_back({{"do", "goto"}, {"frame", ctx.at("goto").frame(p["goto"])}});
    json w = {{"do", "wire"}, {"target", p["control"]}, {"handler", "tap"}, {"on", on}};
    if (p.contains("if"))
      w["on"] = json::array({{{"do", "restore"}, {"tests", {{{"if", p["if"]}, {"then", on}}}}}});
    append(out, f, std::move(w));
  } else if (kind == "stepped") {
    ctx.allowKeys(p, {"from", "to", "runs", "delay", "delays"});
    // One run from..to, or several [from, to] runs in order, none touching the next.
    std::vector<std::pair<int, int>> runs;
    if (p.contains("runs")) {
      if (p.contains("from") || p.contains("to"))
        ctx.at("runs").fail("takes the place of \"from\" and \"to\"");
      const json& list = listParam(p, "runs", ctx);
      if (list.empty()) ctx.at("runs").fail("needs at least one [from, to] run");
      for (size_t i = 0; i < list.size(); ++i) {
        ValidationContext at = ctx.at("runs").at(i);
        if (!list[i].is_array() || list[i].size() != 2) at.fail("must be [from, to]");
        int from = at.at(0).frame(list[i][0]), to = at.at(1).frame(list[i][1]);
        if (to <= from) at.fail("needs a last frame after its first");
        // Equality is refused too: after [2, 4], a run starting at 4 would give frame 4 a step and
        // join the two runs, so the next may start at 5 at the earliest.
        if (!runs.empty() && from <= runs.back().second) at.fail("must start after the run before it ends");
        runs.emplace_back(from, to);
      }
    } else {
      int from = frameParam(p, "from", ctx, 2);
      int to = frameParam(p, "to", ctx, 0);
      if (!to || to <= from) ctx.at("to").fail("needs a last frame after \"from\"");
      runs.emplace_back(from, to);
    }
    int delay = msParam(p, "delay", ctx, 300);
    // A named object, because `delays` is a reference and needs something that outlives this line
    // when the key is absent.
    const json none = json::object();
    const json& delays = p.contains("delays") ? p["delays"] : none;
    if (!delays.is_object()) ctx.at("delays").fail("must be an object {\"frame\": ms}");
    // A run's last frame is not a step, since nothing leaves it: for [2, 4] only 2 and 3 may have
    // a delay of their own.
    auto isStep = [&runs](int f) {
      return std::any_of(runs.begin(), runs.end(), [f](auto& r) { return f >= r.first && f < r.second; });
    };
    for (auto& [key, ms] : delays.items()) {
      if (!isStep(numberAfter(key, 0))) ctx.at("delays").at(key).fail("is not a step of this animation");
      // Called for its check alone; the get<int>() in the loop below depends on it.
      msParam(delays, key, ctx.at("delays"), 0);
    }
    for (auto& [from, to] : runs) {
      // With from 2, to 4, delay 300 and delays {"3": 500}, frame 2 goes to 3 after 300 ms and
      // frame 3 to 4 after 500 ms. Frame 4 gets no action here.
      for (int f = from; f < to; ++f) {
        std::string key = std::to_string(f);
        int ms = delays.contains(key) ? delays[key].get<int>() : delay;
        append(out, f, {{"do", "goto"}, {"frame", f + 1}, {"after", ms}});
      }
    }
  } else if (kind == "animation") {
    ctx.allowKeys(p, {"last", "end"});
    int last = frameParam(p, "last", ctx, 0);
    if (!last) ctx.fail("needs \"last\"");
    // The stop goes in before the "end" actions, so they follow it in the list for `last`.
    append(out, last, "stop");
    if (p.contains("end")) {
      for (auto& a : listParam(p, "end", ctx)) append(out, last, a);
    }
  } else if (kind == "levelEnd") {
    ctx.allowKeys(p, {"frame", "delay", "hideBack", "inc"});
    int f = frameParam(p, "frame", ctx, 1);
    append(out, f, {{"do", "show"}, {"target", "names:blocker"}});
    if (p.value("hideBack", true)) append(out, f, {{"do", "hide"}, {"target", "names:back"}});
    append(out, f, {{"do", "hide"}, {"target", "root:options"}});
    append(out, f, "score");
    if (p.value("inc", true)) append(out, f, "inc");
    // Last in the list, and delayed (300 ms by default), so the blocker, score and inc actions
    // come before the level's end.
    append(out, f, {{"do", "endLevel"}, {"after", msParam(p, "delay", ctx, 300)}});
  } else {
    ctx.at("kind").fail("unknown behaviour kind \"" + std::string(kind) + "\"");
  }
  return out;
}

std::map<int, json> frameActionLists(const Symbol& s) {
  std::map<int, json> lists;
  if (isSceneKind(s.behaviour)) {
    lists = expandSceneKind(s.behaviour, s.params,
                            ValidationContext(s.file, "symbols." + s.name + ".behaviour", &s));
  }
  for (auto& [frame, list] : s.actions) {
    auto& into = lists[frame];
    // A frame the kind did not touch starts as JSON null; this makes it an array even when the
    // symbol's own list is empty.
    if (into.is_null()) into = json::array();
    for (auto& a : list) into.push_back(a);
  }
  return lists;
}

}  // namespace velmora
