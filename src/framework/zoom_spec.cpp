/*
 * Turns the level key "zoom" into spec.zoom and refuses input that breaks its rules. readZoom
 * takes the shared view size and timings, then matches each room label to its frame and passes
 * both to readRoom, which builds that room. Within a room the factors are read before the hotspot
 * actions and "auto", because their count K is the highest hotspot number those may use. Code
 * after a failed check would use the rejected value, so the reading relies on fail not returning.
 */
#include "framework/zoom_spec.h"

#include <algorithm>

#include "framework/level_spec.h"
#include "framework/names.h"
#include "framework/param_values.h"

namespace velmora {

using nlohmann::json;

namespace {

double positive(const json& v, const ValidationContext& ctx) {
  double d = param::number(v, ctx);
  // Written as a negated comparison so that NaN is refused too; a test for d <= 0 would let it
  // through.
  if (!(d > 0)) ctx.fail("must be above 0");
  return d;
}

// A child the room needs on its frame (checked only at load, when the loader can look).
void needChild(const std::string& name, int frame, const CompileEnv& env, const Symbol& level) {
  if (env.lookup && !env.lookup->forSymbol(&level).reaches(name, frame))
    env.ctx.fail("no child \"" + name + "\" on the room's frame " + std::to_string(frame));
}

// {"3": [actions], ...}: keys are hotspot numbers 1..K.
std::map<int, ActionList> byHotspot(const json& v, int k, const CompileEnv& env) {
  if (!v.is_object()) env.ctx.fail("must be an object {\"<hotspot number>\": [actions]}");
  std::map<int, ActionList> out;
  for (auto& [key, list] : v.items()) {
    int n = numberAfter(key, 0);
    // Printing n back must give the key itself, so "03" is refused, since no int prints that way.
    // With one spelling per hotspot, two keys cannot overwrite each other in out[n].
    if (n < 1 || n > k || std::to_string(n) != key)
      env.at(key).ctx.fail("\"" + key + "\" is not a hotspot number 1.." + std::to_string(k));
    out[n] = compileActions(list, env.at(key));
  }
  return out;
}

ZoomRoomSpec readRoom(const json& o, int frame, const CompileEnv& env, const Symbol& level,
                      const LevelSpec& spec) {
  const ValidationContext& ctx = env.ctx;
  ctx.allowKeys(o,
                {"image", "back", "factors", "onPress", "onSettle", "whenWhole", "hideWhileZoomed", "auto"});
  ZoomRoomSpec r;
  if (o.contains("image")) r.image = param::text(o["image"], ctx.at("image"));
  if (o.contains("back")) r.back = param::text(o["back"], ctx.at("back"));
  // The default names are checked as well. With the key absent there is no "image" entry to point
  // at, so the error is reported at the room.
  needChild(r.image, frame, o.contains("image") ? env.at("image") : env, level);
  needChild(r.back, frame, o.contains("back") ? env.at("back") : env, level);
  if (!o.contains("factors") || !o["factors"].is_array() || o["factors"].empty())
    ctx.fail("needs \"factors\": [the zoom factor of hit1, hit2, ...]");
  for (size_t i = 0; i < o["factors"].size(); ++i)
    r.factors.push_back(positive(o["factors"][i], ctx.at("factors").at(i)));
  const std::string& hotspot = spec.names.family.hotspot;
  // Three factors need three hotspot children, named by the family's prefix followed by 1, 2 and
  // 3; a missing one is reported at "factors".
  for (int k = 1; k <= r.hotspots(); ++k)
    needChild(hotspot + std::to_string(k), frame, env.at("factors"), level);
  CompileEnv later = env.later();
  if (o.contains("onPress")) r.onPress = byHotspot(o["onPress"], r.hotspots(), later.at("onPress"));
  if (o.contains("onSettle")) r.onSettle = byHotspot(o["onSettle"], r.hotspots(), later.at("onSettle"));
  if (o.contains("whenWhole")) r.whenWhole = compileActions(o["whenWhole"], later.at("whenWhole"));
  if (o.contains("hideWhileZoomed")) {
    const json& h = o["hideWhileZoomed"];
    if (!h.is_array()) ctx.at("hideWhileZoomed").fail("must be a list of control names");
    for (size_t i = 0; i < h.size(); ++i) {
      r.hideWhileZoomed.push_back(param::text(h[i], ctx.at("hideWhileZoomed").at(i)));
      needChild(r.hideWhileZoomed.back(), frame, env.at("hideWhileZoomed").at(i), level);
    }
  }
  if (o.contains("auto")) {
    const json& a = o["auto"];
    CompileEnv ae = later.at("auto");
    ae.ctx.allowKeys(a, {"if", "once", "hotspot", "factor", "back"});
    if (!a.contains("once") || !a.contains("hotspot")) ae.ctx.fail("needs \"once\" and \"hotspot\"");
    ZoomRoomSpec::Auto z;
    if (a.contains("if")) z.when = compileCondition(a["if"], ae.at("if"));
    z.once = param::text(a["once"], ae.ctx.at("once"));
    if (spec.names.flag(z.once) < 0) ae.ctx.at("once").fail("unknown flag \"" + z.once + "\"");
    // The bound 1..K also keeps the index below in range: without its own "factor", hotspot 3 of
    // [8, 8, 3] takes r.factors[2], which is 3.
    z.hotspot = param::whole(a["hotspot"], ae.ctx.at("hotspot"), 1, r.hotspots());
    z.factor =
        a.contains("factor") ? positive(a["factor"], ae.ctx.at("factor")) : r.factors[size_t(z.hotspot - 1)];
    if (a.contains("back")) z.back = compileActions(a["back"], ae.at("back"));
    r.autoZoom = std::move(z);
  }
  return r;
}

}  // namespace

void readZoom(const json& v, const CompileEnv& env, const Symbol& level, LevelSpec& spec) {
  const ValidationContext& ctx = env.ctx;
  ctx.allowKeys(v, {"view", "inSeconds", "settleMs", "outSeconds", "rooms"});
  ZoomSpec& z = spec.zoom;
  if (v.contains("view")) {
    const json& w = v["view"];
    if (!w.is_array() || w.size() != 2) ctx.at("view").fail("must be [width, height]");
    z.viewW = positive(w[0], ctx.at("view").at(0));
    z.viewH = positive(w[1], ctx.at("view").at(1));
  }
  if (v.contains("inSeconds")) z.inSeconds = param::number(v["inSeconds"], ctx.at("inSeconds"));
  if (v.contains("outSeconds")) z.outSeconds = param::number(v["outSeconds"], ctx.at("outSeconds"));
  if (v.contains("settleMs")) z.settleMs = param::whole(v["settleMs"], ctx.at("settleMs"), 0, 1000000);
  // An empty "rooms" is refused because an empty map already stands for a level without zoom.
  if (!v.contains("rooms") || !v["rooms"].is_object() || v["rooms"].empty())
    ctx.fail("needs \"rooms\": {\"<room label>\": {\"factors\": [...]}}");
  for (auto& [label, o] : v["rooms"].items()) {
    CompileEnv re = env.at("rooms").at(label);
    const std::string& name = label;  // clang 14 cannot capture a structured binding
    // The first entry with this label supplies the frame, in f->second, on which the room's
    // children are looked up.
    auto f = std::find_if(level.labels.begin(), level.labels.end(), [&](auto& l) { return l.first == name; });
    if (f == level.labels.end()) re.ctx.fail("unknown room label \"" + label + "\"");
    // spec.rooms is a separate collection from z.rooms, and one label cannot be in both. The test
    // sees only what spec.rooms holds by now, so that collection has to be filled before this
    // call.
    if (spec.rooms.count(label)) re.ctx.fail("\"" + label + "\" is already a room of \"rooms\"");
    if (!o.is_object()) re.ctx.fail("must be an object {\"factors\": [...], ...}");
    z.rooms[label] = readRoom(o, f->second, re, level, spec);
  }
}

}  // namespace velmora
