/*
 * Checks and reads the parameters that puzzle widgets share: the row of gate, solved flags,
 * consume step and move-on, plus single names and numbers. The functions come in two sets. Those
 * taking a ValidationContext report bad content at its path and rely on fail not returning, while
 * the plain readers never complain and give a fallback or an empty result instead. Content is
 * therefore expected to pass the checks before a widget reads it, and a key accepted by one set
 * has to be understood by the other.
 */
#include "puzzles/puzzle_params.h"

#include "framework/param_values.h"

namespace velmora::puzzle_params {

using nlohmann::json;

using param::member;

std::vector<std::string> checkNames(const json& params, std::string_view key, const ValidationContext& ctx) {
  const json* v = member(params, key);
  // An absent key is an empty list, not an error, which is what makes the gate, solved and when
  // lists optional.
  if (!v) return {};
  return param::names(*v, ctx.at(key));
}

void checkRow(const json& params, const ValidationContext& ctx) {
  checkNames(params, "gate", ctx);
  checkNames(params, "solved", ctx);
  if (const json* c = member(params, "consume")) {
    // A step name, or the number of a consuming step (0: none), as the clock dials write it.
    if (c->is_number()) {
      param::whole(*c, ctx.at("consume"), 0, 99);
    } else {
      param::text(*c, ctx.at("consume"));
    }
  }
  const json* m = member(params, "moveOn");
  if (!m) return;
  auto at = ctx.at("moveOn");
  if (!m->is_object()) at.fail("must be an object");
  at.allowKeys(*m, {"jump", "send", "play", "frame", "when"});
  int kinds = 0;
  for (auto k : {"jump", "send", "play"}) {
    if (const json* v = member(*m, k)) param::text(*v, at.at(k)), ++kinds;
  }
  // The target kinds exclude each other: none, or both "jump" and "send", fails here. readRow
  // depends on this, since it takes the first kind it finds.
  if (kinds != 1) at.fail("needs exactly one of \"jump\", \"send\" or \"play\"");
  // A send or play must carry a frame of at least 1, while a jump must not have one and reads back
  // as frame 0.
  if (!m->contains("jump"))
    checkInt(*m, "frame", 1, 100000, at);
  else if (m->contains("frame"))
    at.at("frame").fail("a jump takes no frame");
  checkNames(*m, "when", at);
}

SolveEffects readRow(const json& params) {
  SolveEffects e;
  e.gate = names(params, "gate");
  e.solved = names(params, "solved");
  e.consume = textOr(params, "consume", "");
  // A number is no text, so textOr has left the step empty by now: 3 becomes "freefun3", and 0
  // keeps it empty for no step. A step given as text makes intOr return 0 and stays as written.
  if (int n = intOr(params, "consume", 0); n > 0) e.consume = "freefun" + std::to_string(n);
  if (const json* m = member(params, "moveOn")) {
    if (m->contains("jump")) {
      e.moveOn.kind = MoveOn::Kind::Jump, e.moveOn.target = textOr(*m, "jump", "");
    } else if (m->contains("send")) {
      e.moveOn.kind = MoveOn::Kind::Send, e.moveOn.target = textOr(*m, "send", "");
    } else if (m->contains("play")) {
      e.moveOn.kind = MoveOn::Kind::Play, e.moveOn.target = textOr(*m, "play", "");
    }
    e.moveOn.frame = intOr(*m, "frame", 0);
    e.moveOn.when = names(*m, "when");
  }
  return e;
}

// A key passes if it is the widget's own or one of the shared row keys, so callers list only their
// own. The row's values are checked here too and need no second call.
void allowFamilyKeys(const json& params, const ValidationContext& ctx,
                     std::initializer_list<std::string_view> own) {
  if (!params.is_object()) ctx.fail("must be an object");
  for (auto& [key, value] : params.items()) {
    bool ok = false;
    for (auto k : own) ok = ok || k == key;
    for (auto k : kRowKeys) ok = ok || k == key;
    if (!ok) ctx.fail("unknown key \"" + key + "\"");
  }
  checkRow(params, ctx);
}

// The key is required; a caller with an optional number tests for it first, as CodeKeypad::check
// does with "length".
int checkInt(const json& params, std::string_view key, int lo, int hi, const ValidationContext& ctx) {
  const json* v = member(params, key);
  if (!v) ctx.fail("needs \"" + std::string(key) + "\"");
  return param::whole(*v, ctx.at(key), lo, hi);
}

std::vector<int> checkInts(const json& params, std::string_view key, size_t size, int lo, int hi,
                           const ValidationContext& ctx) {
  const json* v = member(params, key);
  if (!v) ctx.fail("needs \"" + std::string(key) + "\"");
  auto at = ctx.at(key);
  if (!v->is_array() || v->size() != size) at.fail("must be a list of " + std::to_string(size) + " numbers");
  std::vector<int> out;
  for (size_t i = 0; i < size; ++i) out.push_back(param::whole((*v)[i], at.at(i), lo, hi));
  return out;
}

void refuseGate(const json& params, const ValidationContext& ctx) {
  // Needed as a separate step because allowFamilyKeys accepts "gate" as a row key for every
  // widget.
  if (member(params, "gate")) ctx.at("gate").fail("this family has no gate: its solve never waits for flags");
}

void checkParts(const std::vector<std::string>& parts, const ValidationContext& ctx) {
  for (const auto& p : parts) {
    // A name may be a dotted path, such as "bigneedle.hit" for a child inside a child.
    if (!ctx.reaches(p, 1)) ctx.fail("the widget has no child \"" + p + "\" on frame 1");
  }
}

int intOr(const json& params, std::string_view key, int fallback) {
  const json* v = member(params, key);
  // Only whole-number JSON values count: 3 is read, while 3.0 and "3" give the fallback.
  return v && v->is_number_integer() ? v->get<int>() : fallback;
}

std::string textOr(const json& params, std::string_view key, std::string fallback) {
  const json* v = member(params, key);
  return v && v->is_string() ? v->get<std::string>() : fallback;
}

std::vector<int> ints(const json& params, std::string_view key) {
  std::vector<int> out;
  const json* v = member(params, key);
  if (v && v->is_array()) {
    // A wrong element becomes 0 instead of being dropped, so later ones keep their index: [4, "x",
    // 6] reads as 4, 0, 6.
    for (auto& e : *v) out.push_back(e.is_number_integer() ? e.get<int>() : 0);
  }
  return out;
}

std::vector<std::string> names(const json& params, std::string_view key) {
  std::vector<std::string> out;
  const json* v = member(params, key);
  if (!v) return out;
  // A single text stands for a list of one, so "ph11" and ["ph11"] read the same. In a list,
  // elements that are not text are dropped and the later names move up.
  if (v->is_string()) return {v->get<std::string>()};
  if (v->is_array()) {
    for (auto& e : *v) {
      if (e.is_string()) out.push_back(e.get<std::string>());
    }
  }
  return out;
}

}  // namespace velmora::puzzle_params
