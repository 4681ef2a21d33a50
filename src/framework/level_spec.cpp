/*
 * Turns the JSON parameters of a level symbol into a shared, constant LevelSpec and answers
 * look-ups on it. Labels, flags, fields, family names and lists are read first, because the later
 * readers and the action compiler check against them. Panels, rules, the take actions and frame
 * scripts are handed to LevelLists as work by index, where an item fills a slot sized beforehand.
 * The reading is tried first with all that work in one parallel batch, and after a failure it
 * starts afresh in data order. levelSpecOf takes the spec kept on the symbol or reads one without
 * the child checks.
 */
#include "framework/level_spec.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "framework/names.h"
#include "framework/param_values.h"
#include "platform/per_symbol.h"
#include "platform/worker_pool.h"

namespace velmora {

using nlohmann::json;

namespace {

// A lone whole number becomes a list of one, so 5 gives {5} and [3, 7] gives {3, 7}. An empty list
// fails, as does a lone fraction such as 2.5, which is neither an integer nor an array.
std::vector<int> numbers(const json& v, const ValidationContext& ctx) {
  if (v.is_number_integer()) return {param::whole(v, ctx, 1, 1000000)};
  if (!v.is_array() || v.empty()) ctx.fail("must be a number or a list of numbers");
  std::vector<int> out;
  for (size_t i = 0; i < v.size(); ++i) out.push_back(param::whole(v[i], ctx.at(i), 1, 1000000));
  return out;
}

void pair(const json& v, const ValidationContext& ctx, double& a, double& b) {
  if (!v.is_array() || v.size() != 2) ctx.fail("must be [x, y]");
  a = param::number(v[0], ctx.at(0));
  b = param::number(v[1], ctx.at(1));
}

// A flag's index is its position in flagNames. With two flags already declared, "n1..n3" gives n1,
// n2 and n3 the indexes 2, 3 and 4.
void declare(const json& v, const ValidationContext& ctx, LevelNames& names) {
  if (!v.is_array()) ctx.fail("must be a list of names (\"n1..n40\" declares a range)");
  for (size_t i = 0; i < v.size(); ++i) {
    std::string entry = param::text(v[i], ctx.at(i));
    auto expanded = expandNameRange(entry);
    if (expanded.empty()) ctx.at(i).fail("a malformed range \"" + entry + "\"");
    for (auto& n : expanded) {
      // Names are entered as they are met, so this catches a repeat inside one entry as well as
      // one across two overlapping ranges.
      if (names.flags.count(n)) ctx.at(i).fail("flag \"" + n + "\" is declared twice");
      // The size is taken before the push, so the stored index is the place the name is about to
      // get.
      names.flags[n] = static_cast<int>(names.flagNames.size());
      names.flagNames.push_back(n);
    }
  }
}

void declareFields(const json& v, const ValidationContext& ctx, LevelNames& names) {
  if (!v.is_object()) ctx.fail("must be an object {\"name\": initial number}");
  // nlohmann::json keeps an object's keys sorted by default, so field indexes follow the sorted
  // names and not the written order. The index, fieldNames and fieldStart have to grow together.
  for (auto& [n, start] : v.items()) {
    // Needs the flags to be declared already. A repeat among the fields cannot turn up here, since
    // the keys of a parsed object are unique.
    if (names.flags.count(n)) ctx.at(n).fail("\"" + n + "\" is already a flag");
    names.fields[n] = static_cast<int>(names.fieldNames.size());
    names.fieldNames.push_back(n);
    names.fieldStart.push_back(param::number(start, ctx.at(n)));
  }
}

// Keys that are left out keep the values f came with, so a level writes just the names that
// differ.
void readFamily(const json& p, const ValidationContext& ctx, LevelFamilyNames& f) {
  if (p.contains("names")) {
    const json& n = p["names"];
    ValidationContext at = ctx.at("names");
    if (!n.is_object()) at.fail("must be an object of family names");
    const auto& keys = familyKeys();
    for (auto& [key, value] : n.items()) {
      const std::string& name = key;  // clang 14 cannot capture a structured binding
      auto it = std::find_if(keys.begin(), keys.end(), [&](const FamilyKey& k) { return k.key == name; });
      if (it == keys.end()) at.fail("unknown family \"" + key + "\"");
      // The table entry holds a pointer to a member, so the key found decides which string of f is
      // written, with no branch for each family.
      f.*(it->name) = param::text(value, at.at(key));
    }
  }
  if (p.contains("pointer")) {
    std::string m = param::text(p["pointer"], ctx.at("pointer"));
    if (m != "press" && m != "click") ctx.at("pointer").fail("must be \"press\" or \"click\"");
    f.tap = m == "click" ? EventType::Click : EventType::MouseDown;
  }
}

void readRooms(const json& v, const ValidationContext& ctx, LevelSpec& spec) {
  if (!v.is_object()) ctx.fail("must be an object {\"bg1\": {\"other\": ..., \"arrow\": ...}}");
  for (auto& [label, o] : v.items()) {
    ValidationContext at = ctx.at(label);
    at.allowKeys(o, {"other", "arrow", "hotspots", "start"});
    // Rooms are checked against the level's labels and not against the rooms read so far, so a
    // room may name another that comes later in the object.
    if (!spec.names.hasLabel(label)) at.fail("unknown room label \"" + label + "\"");
    RoomSpec r;
    // Has to come before the reads below: on a const json, operator[] with a missing key is
    // undefined behaviour. The other readers test with contains for the same reason.
    if (!o.contains("other") || !o.contains("arrow")) at.fail("needs \"other\" and \"arrow\"");
    r.other = param::text(o["other"], at.at("other"));
    if (!spec.names.hasLabel(r.other)) at.at("other").fail("unknown room label \"" + r.other + "\"");
    r.arrow = param::text(o["arrow"], at.at("arrow"));
    if (o.contains("hotspots")) {
      if (!o["hotspots"].is_array()) at.at("hotspots").fail("must be a list of hotspot names");
      for (size_t i = 0; i < o["hotspots"].size(); ++i) {
        std::string h = param::text(o["hotspots"][i], at.at("hotspots").at(i));
        // Relies on the jumps having been read before the rooms; with the order turned round,
        // every listed hotspot would be refused here.
        if (!spec.jumps.count(h)) at.at("hotspots").at(i).fail("hotspot \"" + h + "\" has no jump");
        r.hotspots.push_back(std::move(h));
      }
    }
    if (o.contains("start")) {
      r.start = param::boolean(o["start"], at.at("start"));
    }
    spec.rooms[label] = std::move(r);
  }
}

void readLists(const json& v, const ValidationContext& ctx, LevelSpec& spec) {
  if (!v.is_object()) ctx.fail("must be an object {\"name\": [numbers]}");
  for (auto& [name, list] : v.items()) {
    // flag() and field() give an index from 0, or a negative number for an unknown name. Flags,
    // fields and lists therefore have to keep distinct names.
    if (spec.names.flag(name) >= 0 || spec.names.field(name) >= 0)
      ctx.at(name).fail("\"" + name + "\" is already a flag or a field");
    if (!list.is_array()) ctx.at(name).fail("must be a list of numbers");
    // The name goes to the level's names, for the checks, and the numbers go to the spec. An empty
    // list is accepted and gives an empty vector.
    spec.names.lists.push_back(name);
    std::vector<double> out;
    for (size_t i = 0; i < list.size(); ++i) out.push_back(param::number(list[i], ctx.at(name).at(i)));
    spec.lists[name] = std::move(out);
  }
}

void needFlag(const LevelNames& names, const std::string& flag, const ValidationContext& ctx) {
  if (names.flag(flag) < 0) ctx.fail("unknown flag \"" + flag + "\"");
}

// Finds the symbol placed under a name in the parent. The result is null when no lookup is given
// and also when no symbol placement has that name, so a caller that must tell the two apart has to
// test the lookup itself.
const Symbol* childSymbol(const Symbol& parent, std::string_view name, const ValidationContext* lookup) {
  if (!lookup) return nullptr;
  for (auto& p : parent.children) {
    if (p.name == name && p.kind == Placement::Kind::Symbol) return lookup->findSymbol(p.symbol, &parent);
  }
  return nullptr;
}

// Where the level's lists (its panels, use rules and frame scripts) are compiled, each item on
// its own: all of them side by side in one batch once the whole level is read (`Together`, the
// quick way, which only tells that something failed), or each list as it is met, its first
// fault reported in the order of the data (`InOrder`).
class LevelLists {
 public:
  enum class Mode { Together, InOrder };
  struct Failed {};  // thrown by finish(): some item of a list failed

  explicit LevelLists(Mode mode) : mode_(mode) {}

  // In order, the items have been run by the time this returns. Together, they are just noted, so
  // whatever `read` refers to must stay alive until finish() and the results must not be used
  // before then.
  void add(size_t count, std::function<void(size_t)> read) {
    if (mode_ == Mode::InOrder) {
      // The work is done by the side effects of `read`; the returned true merely gives
      // makeInOrder<bool> a value for the item.
      makeInOrder<bool>(sharedPool(), count, [&](size_t i) {
        read(i);
        return true;
      });
      return;
    }
    // Uses lists_.size() before the push below, which is the index the new list will get. A list
    // of two followed by a list of one gives (0,0), (0,1), (1,0).
    for (size_t i = 0; i < count; ++i) items_.emplace_back(lists_.size(), i);
    lists_.push_back(std::move(read));
  }

  // Runs the items of all lists as one flat range, so a short list does not hold up a long one.
  // Which item failed, and why, is dropped here; the ordered reading finds that out.
  void finish() {
    bool done = runUntilFailure(sharedPool(), items_.size(), [&](size_t k) {
      auto [list, i] = items_[k];
      lists_[list](i);
      return true;
    });
    if (!done) throw Failed{};
  }

 private:
  Mode mode_;
  std::vector<std::function<void(size_t)>> lists_;
  std::vector<std::pair<size_t, size_t>> items_;  // list, item
};

// How a panel looks and moves: the list's defaults, then each panel's own.
void readLook(const json& o, const ValidationContext& at, PanelSpec& p) {
  if (o.contains("mode")) {
    std::string m = param::text(o["mode"], at.at("mode"));
    if (m == "grow") {
      p.mode = PanelSpec::Mode::Grow;
    } else if (m == "slide") {
      p.mode = PanelSpec::Mode::Slide;
      // Slide brings its own positions and opening time, and they replace inherited ones too: if
      // the list says "open": [10, 20] and a panel says "mode": "slide" without its own "open",
      // that panel opens at 555.65, 346.15.
      p.openX = 555.65, p.openY = 346.15, p.parkX = -724.35, p.parkY = 346.15, p.openSeconds = 0.5;
    } else {
      at.at("mode").fail("must be \"grow\" or \"slide\"");
    }
  }
  // The explicit keys are read after the mode, or the slide values above would overwrite them.
  if (o.contains("open")) pair(o["open"], at.at("open"), p.openX, p.openY);
  if (o.contains("parked")) pair(o["parked"], at.at("parked"), p.parkX, p.parkY);
  if (o.contains("scale")) pair(o["scale"], at.at("scale"), p.scaleX, p.scaleY);
  if (o.contains("openSeconds")) p.openSeconds = param::number(o["openSeconds"], at.at("openSeconds"));
  if (o.contains("closeSeconds")) p.closeSeconds = param::number(o["closeSeconds"], at.at("closeSeconds"));
  if (o.contains("keepSelection")) {
    p.keepSelection = param::boolean(o["keepSelection"], at.at("keepSelection"));
  }
}

// The panels' shared close rule, and the first panel from which it serves every panel without
// a rule of its own.
struct SharedClose {
  std::shared_ptr<const ActionList> rule;
  size_t from = 0;
};

// One panel of the list; reads the level's data, changes nothing. Only its own faults are its
// own: one of an earlier panel is reported by that panel first.
PanelSpec readPanel(const json& v, size_t i, const PanelSpec& base, const SharedClose& shared,
                    const ValidationContext& ctx, const CompileEnv& env, const Symbol& level,
                    const LevelSpec& spec) {
  ValidationContext at = ctx.at("list").at(i);
  const json& list = v["list"];
  const json& o = list[i];
  at.allowKeys(o, {"panel", "item", "close", "if", "mode", "open", "parked", "scale", "openSeconds",
                   "closeSeconds", "keepSelection", "onOpen", "closeRule"});
  // Starts from a copy of the list's defaults, so a key the panel leaves out keeps the shared
  // value.
  PanelSpec p = base;
  readLook(o, at, p);
  if (!o.contains("panel") || !o.contains("item")) at.fail("needs \"panel\" and \"item\"");
  p.panel = param::text(o["panel"], at.at("panel"));
  p.item = param::whole(o["item"], at.at("item"), 1, spec.items);
  // The default takes the number from the panel's name: "panel12_mc" is cut at the underscore to
  // "panel12", and the number after the five letters gives "close12". Without an underscore the
  // whole name is used.
  p.close = o.contains("close")
                ? param::text(o["close"], at.at("close"))
                : "close" + std::to_string(numberAfter(p.panel.substr(0, p.panel.find('_')), 5));
  // Child paths are checked just when there is a lookup. The button is then looked for inside the
  // panel, as in "panel1_mc.close1".
  if (env.lookup && !env.lookup->forSymbol(&level).reaches(p.panel, 0)) {
    at.at("panel").fail("no child \"" + p.panel + "\" in the level \"" + level.name + "\"");
  }
  if (env.lookup && !env.lookup->forSymbol(&level).reaches(p.panel + "." + p.close, 0)) {
    at.at("close").fail("no close button \"" + p.close + "\" in \"" + p.panel + "\"");
  }
  // Compares with the raw data of the earlier panels and not with spec.panels, whose slots other
  // workers may be filling at this moment. The later of two panels with one item gets the fault.
  for (size_t j = 0; j < i; ++j) {
    if (list[j].is_object() && list[j].contains("item") && list[j]["item"] == o["item"])
      at.at("item").fail("item " + std::to_string(p.item) + " already opens a panel");
  }
  CompileEnv pe = env.at("list").at(i);
  pe.ctx = at;
  // Compiled before `self` is moved to the panel, so the opening condition is bound to the level,
  // while the close and open actions below are bound to the panel.
  if (o.contains("if")) p.when = compileCondition(o["if"], pe.at("if"));
  pe.self = childSymbol(level, p.panel, env.lookup);
  if (!pe.self) pe.lookup = nullptr;  // a panel made in code: its children are its own affair
  // One close rule may serve every panel; a panel's own rule replaces it.
  if (o.contains("closeRule")) {
    // A panel's own rule comes first, then the shared compiled one, and last a compilation of the
    // list's rule for this panel alone.
    p.closeRule = std::make_shared<const ActionList>(compileActions(o["closeRule"], pe.at("closeRule")));
  } else if (shared.rule && i >= shared.from) {
    // If panel 0 is made in code and panel 1 is a child of the level, `from` is 1: panel 0
    // compiles the rule for itself, and the later panels without their own rule point to the same
    // ActionList.
    p.closeRule = shared.rule;
  } else if (v.contains("closeRule")) {
    CompileEnv own = pe;
    // The rule was written once for the whole list, so its faults are placed at the list's
    // "closeRule" and not at this panel.
    own.ctx = ctx.at("closeRule");
    p.closeRule = std::make_shared<const ActionList>(compileActions(v["closeRule"], own));
  }
  if (o.contains("onOpen")) p.onOpen = compileActions(o["onOpen"], pe.at("onOpen"));
  return p;
}

// The shared close rule is compiled once, for the first panel without a rule of its own whose
// panel is the level's child (or for the first at all when nothing is looked up): blind to the
// panel, it is then the same for that panel and every one after it. A fault met here is left
// for that panel to report in its turn.
SharedClose shareCloseRule(const json& v, const ValidationContext& ctx, const CompileEnv& env,
                           const Symbol& level) {
  SharedClose shared;
  if (!v.contains("closeRule")) return shared;
  const json& list = v["list"];
  try {
    for (size_t i = 0; i < list.size(); ++i) {
      const json& o = list[i];
      if (!o.is_object() || o.contains("closeRule")) continue;
      // A panel without a usable name ends the search with nothing shared, and readPanel reports
      // the fault when it reaches that panel.
      if (!o.contains("panel") || !o["panel"].is_string()) return shared;
      CompileEnv pe = env.at("list").at(i);
      pe.self = childSymbol(level, o["panel"].get_ref<const std::string&>(), env.lookup);
      if (!pe.self && env.lookup) continue;  // a panel made in code compiles the rule for itself
      pe.ctx = ctx.at("closeRule");
      bool readsSelf = false;
      // The compiler sets this when the rule depends on the symbol it runs on. Such a rule cannot
      // be shared, so the result stays empty and the panels compile it one by one.
      pe.readsSelf = &readsSelf;
      auto rule = std::make_shared<const ActionList>(compileActions(v["closeRule"], pe));
      // Assigned as the last step, so an exception during compilation leaves `shared` empty.
      if (!readsSelf) shared = {std::move(rule), i};
      return shared;
    }
  } catch (...) {  // left for the panel
  }
  return shared;
}

// Each panel is read on its own, side by side with the others.
void readPanels(const json& v, const ValidationContext& ctx, const CompileEnv& env, const Symbol& level,
                LevelSpec& spec, LevelLists& lists) {
  ctx.allowKeys(v, {"mode", "open", "parked", "scale", "openSeconds", "closeSeconds", "keepSelection",
                    "closeRule", "list"});
  PanelSpec base;
  readLook(v, ctx, base);
  if (!v.contains("list") || !v["list"].is_array()) ctx.fail("needs \"list\": [panels]");
  SharedClose shared = shareCloseRule(v, ctx, env, level);
  // Sized before the work is added: in order, the items run inside add(), and together, a vector
  // that grew would move the slots under the workers.
  spec.panels.resize(v["list"].size());
  // The work may run after this function has returned, so the locals and the contexts, which the
  // caller passes as temporaries, are copied. The data, the level and the spec are held by
  // reference because they outlive the batch.
  lists.add(spec.panels.size(), [&v, base, shared, ctx, env, &level, &spec](size_t i) {
    spec.panels[i] = readPanel(v, i, base, shared, ctx, env, level, spec);
  });
}

// One use rule; reads the level's data, changes nothing.
RuleSpec readRule(const json& o, size_t i, const ValidationContext& ctx, const CompileEnv& env,
                  const LevelSpec& spec) {
  ValidationContext at = ctx.at(i);
  at.allowKeys(o, {"item", "target", "if", "flag", "blocker", "send", "then", "hideTarget", "use", "ad"});
  RuleSpec r;
  // Rules are numbered from 1 in the order of the data, so moving a rule changes its default flag.
  r.number = static_cast<int>(i + 1);
  if (!o.contains("item") || !o.contains("target")) at.fail("needs \"item\" and \"target\"");
  r.items = numbers(o["item"], at.at("item"));
  r.targets = numbers(o["target"], at.at("target"));
  // Items have to exist in the level. Targets are numbers of another kind and are held just to the
  // range in numbers().
  for (int item : r.items) {
    if (item > spec.items) at.at("item").fail("item " + std::to_string(item) + " is above the item count");
  }
  CompileEnv re = env;
  re.ctx = at;
  if (o.contains("if")) r.guard = compileCondition(o["if"], re.at("if"));
  // The effects in their fixed order: flag, blocker, props, extra steps, target, item, advert.
  json effects = json::array();
  // The third rule uses "use3" unless it names a flag. Either way the flag must be declared; a
  // missing default is reported at the rule, as there is no "flag" key to point to.
  std::string flag =
      o.contains("flag") ? param::text(o["flag"], at.at("flag")) : "use" + std::to_string(r.number);
  needFlag(spec.names, flag, o.contains("flag") ? at.at("flag") : at);
  effects.push_back({{"do", "set"}, {"flag", flag}});
  if (o.value("blocker", false)) effects.push_back({{"do", "show"}, {"target", "names:blocker"}});
  if (o.contains("send")) {
    // A single object is wrapped in a list, so one loop serves both forms.
    json sends = o["send"].is_array() ? o["send"] : json::array({o["send"]});
    for (auto& s : sends) {
      if (!s.is_object()) at.at("send").fail("must be {\"target\": ..., \"frame\": ...} or a list of them");
      // Works on a copy since the level's data is const. {"target": "a", "frame": 2} becomes the
      // same object with "do": "goto" added.
      json g = s;
      g["do"] = "goto";
      effects.push_back(g);
    }
  }
  if (o.contains("then")) {
    if (!o["then"].is_array()) at.at("then").fail("must be a list of actions");
    for (auto& a : o["then"]) effects.push_back(a);
  }
  if (o.value("hideTarget", false)) effects.push_back({{"do", "hide"}, {"target", "target"}});
  // Leaving "use" out means the item is consumed; "keep" passes through the branches below without
  // adding an action.
  std::string use = o.contains("use") ? param::text(o["use"], at.at("use")) : "consume";
  if (use == "consume") {
    effects.push_back({{"do", "consume"}});
  } else if (use == "retain") {
    effects.push_back({{"do", "retain"}});
  } else if (use == "unstack") {
    effects.push_back({{"do", "unstack"}});
  } else if (use != "keep") {
    at.at("use").fail("must be \"consume\", \"retain\", \"unstack\" or \"keep\"");
  }
  if (o.value("ad", false)) effects.push_back({{"do", "interstitial"}});
  // Faults in the actions are placed under "effects", a key the data does not have, since this
  // list is built here. With neither blocker nor send, the first "then" action is entry 1, after
  // the flag.
  r.effects = compileActions(effects, re.at("effects"));
  return r;
}

// Each rule is read on its own, side by side with the others.
void readRules(const json& v, const ValidationContext& ctx, const CompileEnv& env, LevelSpec& spec,
               LevelLists& lists) {
  if (!v.is_array()) ctx.fail("must be a list of use rules");
  // As with the panels, the slots must exist before the work is added, and `ctx` and `env` are
  // copied into it.
  spec.rules.resize(v.size());
  lists.add(v.size(), [&v, ctx, env, &spec](size_t i) { spec.rules[i] = readRule(v[i], i, ctx, env, spec); });
}

void readConsumers(const json& v, const ValidationContext& ctx, LevelSpec& spec) {
  if (!v.is_array()) ctx.fail("must be a list of consuming steps");
  for (size_t i = 0; i < v.size(); ++i) {
    ValidationContext at = ctx.at(i);
    at.allowKeys(v[i], {"flag", "latch", "items"});
    ConsumerSpec c;
    if (v[i].contains("flag")) {
      c.flag = param::text(v[i]["flag"], at.at("flag"));
      needFlag(spec.names, c.flag, at.at("flag"));
    }
    // The first step defaults to "fr1", the second to "fr2". The position in the list is also the
    // number consumerStep() accepts, so the order of the entries matters.
    c.latch =
        v[i].contains("latch") ? param::text(v[i]["latch"], at.at("latch")) : "fr" + std::to_string(i + 1);
    needFlag(spec.names, c.latch, at.at("latch"));
    if (!v[i].contains("items")) at.fail("needs \"items\"");
    c.items = numbers(v[i]["items"], at.at("items"));
    spec.consumers.push_back(std::move(c));
  }
}

void readStacks(const json& v, const ValidationContext& ctx, LevelSpec& spec) {
  if (!v.is_array()) ctx.fail("must be a list of stacked items");
  for (size_t i = 0; i < v.size(); ++i) {
    ValidationContext at = ctx.at(i);
    const json& o = v[i];
    at.allowKeys(o, {"item", "prefix", "pieceFlag", "counter", "complete", "need", "pieces", "text"});
    for (auto k : {"item", "prefix", "pieceFlag", "counter", "complete"}) {
      if (!o.contains(k)) at.fail("needs \"" + std::string(k) + "\"");
    }
    // The two tests are equal when both keys are there or both are missing, so exactly one has to
    // be given.
    if (o.contains("need") == o.contains("pieces")) at.fail("needs \"need\" or \"pieces\"");
    StackSpec s;
    s.item = param::whole(o["item"], at.at("item"), 1, spec.items);
    s.prefix = param::text(o["prefix"], at.at("prefix"));
    s.pieceFlag = param::text(o["pieceFlag"], at.at("pieceFlag"));
    s.counter = param::text(o["counter"], at.at("counter"));
    s.complete = param::text(o["complete"], at.at("complete"));
    if (o.contains("need")) {
      int need = param::whole(o["need"], at.at("need"), 1, 1000);
      // A "need" of 3 stands for the pieces 1, 2 and 3.
      for (int n = 1; n <= need; ++n) s.pieces.push_back(n);
    } else {
      s.pieces = numbers(o["pieces"], at.at("pieces"));
      // Sorted in a copy, so the pieces keep their written order. A repeat would raise the size of
      // the list, and with it the count that completes the stack, above the number of distinct
      // pieces.
      std::vector<int> sorted = s.pieces;
      std::sort(sorted.begin(), sorted.end());
      if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
        at.at("pieces").fail("a piece number is listed twice");
    }
    if (o.contains("text")) s.text = param::text(o["text"], at.at("text"));
    // The counter has to be a field, as it holds a number, while the completion mark has to be a
    // flag.
    if (spec.names.field(s.counter) < 0) at.at("counter").fail("unknown field \"" + s.counter + "\"");
    needFlag(spec.names, s.complete, at.at("complete"));
    // Each piece sets its own flag when taken.
    for (int n : s.pieces) needFlag(spec.names, s.pieceFlag + std::to_string(n), at.at("pieceFlag"));
    spec.stacks.push_back(std::move(s));
  }
}

}  // namespace

// readPanel refuses a second panel for the same item, so the first match is the one match. The
// pointer leads into this spec and lasts as long as it does.
const PanelSpec* LevelSpec::panelForItem(int item) const {
  for (auto& p : panels) {
    if (p.item == item) return &p;
  }
  return nullptr;
}

// A matching prefix is not enough: the number must be among the stack's pieces, else the search
// goes on. Two stacks may thus share the prefix "bit", one with pieces 1 and 2, the other with 3
// and 4, and "bit3" finds the second.
const StackSpec* LevelSpec::stackForPiece(std::string_view pieceName) const {
  for (auto& s : stacks) {
    if (pieceName.substr(0, s.prefix.size()) != s.prefix) continue;
    int n = numberAfter(pieceName, s.prefix.size());
    if (std::find(s.pieces.begin(), s.pieces.end(), n) != s.pieces.end()) return &s;
  }
  return nullptr;
}

// Takes the first stack in the order of the data, or null when the item is not stacked.
const StackSpec* LevelSpec::stackForItem(int item) const {
  for (auto& s : stacks) {
    if (s.item == item) return &s;
  }
  return nullptr;
}

int LevelSpec::consumerStep(std::string_view name) const {
  // substr stops at the end of a shorter name, so any length can be compared here.
  if (name.substr(0, 7) != "freefun") return 0;
  int step = numberAfter(name, 7);
  // With three steps, "freefun2" gives 2 and "freefun4" gives 0. Testing for at least 1 first
  // keeps a negative number from turning into a huge size_t.
  return step >= 1 && static_cast<size_t>(step) <= consumers.size() ? step : 0;
}

ValidationContext symbolContext(const Symbol& s, std::string_view key, const SymbolLookup* lookup,
                                const BehaviourVocabulary* vocabulary) {
  std::string path = "symbols." + s.name;
  if (!key.empty()) path += "." + std::string(key);
  return ValidationContext(s.file, std::move(path), &s, lookup, vocabulary);
}

std::string frameKey(const Symbol& s, int frame) {
  // When several labels stand on one frame, the first in the order of `labels` is taken.
  for (auto& [label, f] : s.labels) {
    if (f == frame) return label;
  }
  return std::to_string(frame);
}

namespace {

LevelSpecPtr readLevelSpecWith(LevelLists::Mode mode, const Symbol& level, const ValidationContext& ctx,
                               const std::set<std::string, std::less<>>* hooks, bool check,
                               const SubtreeChecks* subtree) {
  // Holds work that refers to the locals below, so finish() has to be called before this function
  // returns.
  LevelLists compiled(mode);
  const json& p = level.params;
  ctx.allowKeys(p, {"number", "items",    "glow",      "names",  "pointer",      "flags",     "fields",
                    "lists",  "hotspots", "jumps",     "rooms",  "zoom",         "startGame", "clock",
                    "panels", "rules",    "consumers", "stacks", "restoreAlpha", "end",       "onTake"});
  // A new spec for each reading, so whatever a failed batch had filled in is dropped with it.
  auto spec = std::make_shared<LevelSpec>();
  if (!p.contains("number") || !p.contains("items")) ctx.fail("needs \"number\" and \"items\"");
  spec->number = param::whole(p["number"], ctx.at("number"), 1, 99);
  // A level may have more items than the bar's 30 slots, as long as it never holds more at once.
  spec->items = param::whole(p["items"], ctx.at("items"), 0, LevelSpec::kMaxItems);
  // Without its own key the glow covers all items, and the clock below takes the level's number.
  spec->glow =
      p.contains("glow") ? param::whole(p["glow"], ctx.at("glow"), 0, LevelSpec::kMaxItems) : spec->items;
  spec->clock = p.contains("clock") ? param::whole(p["clock"], ctx.at("clock"), 1, 99) : spec->number;
  for (auto& [label, f] : level.labels) spec->names.labels.push_back(label);
  // Flags come before fields, because declareFields refuses a field named like a flag.
  if (p.contains("flags")) declare(p["flags"], ctx.at("flags"), spec->names);
  if (p.contains("fields")) declareFields(p["fields"], ctx.at("fields"), spec->names);
  readFamily(p, ctx, spec->names.family);
  // Has to follow readFamily, which may change the prefix. With the prefix "got" and two items,
  // "got1" and "got2" must be declared; with no items nothing is asked for.
  for (int k = 1; k <= spec->items; ++k) {
    needFlag(spec->names, spec->names.family.takenFlag + std::to_string(k), ctx.at("flags"));
  }
  if (p.contains("lists")) readLists(p["lists"], ctx.at("lists"), *spec);

  // Points at the spec's names and does not copy them. The names have to be complete by now, since
  // in order the first list is compiled as soon as it is added. Without `check` the lookup is
  // null, which turns the child checks off.
  CompileEnv env{ctx, &spec->names, hooks, check ? &ctx : nullptr, &level, 0, &level};
  if (p.contains("hotspots")) {
    const json& h = p["hotspots"];
    if (!h.is_array()) ctx.at("hotspots").fail("must be a list of view labels for hit1, hit2, ...");
    // Fills entry 0 so that hit1 finds its view at index 1: ["s1", "s4"] is stored as "", "s1",
    // "s4". Without the key the vector stays empty.
    spec->zoomarr.push_back("");
    for (size_t i = 0; i < h.size(); ++i) {
      std::string label = param::text(h[i], ctx.at("hotspots").at(i));
      if (!spec->names.hasLabel(label)) ctx.at("hotspots").at(i).fail("unknown view label \"" + label + "\"");
      spec->zoomarr.push_back(label);
    }
  }
  // Read before the rooms, whose hotspots are looked up in the jumps.
  if (p.contains("jumps")) {
    const json& j = p["jumps"];
    if (!j.is_object()) ctx.at("jumps").fail("must be an object {\"hita1\": \"s6\", ...}");
    for (auto& [hotspot, label] : j.items()) {
      std::string l = param::text(label, ctx.at("jumps").at(hotspot));
      if (!spec->names.hasLabel(l)) ctx.at("jumps").at(hotspot).fail("unknown view label \"" + l + "\"");
      spec->jumps[hotspot] = l;
    }
  }
  if (p.contains("rooms")) readRooms(p["rooms"], ctx.at("rooms"), *spec);
  if (p.contains("zoom")) readZoom(p["zoom"], env.at("zoom"), level, *spec);
  if (p.contains("startGame")) {
    const json& s = p["startGame"];
    ValidationContext at = ctx.at("startGame");
    at.allowKeys(s, {"blocker", "ophide", "roomImage", "call", "slotGlow"});
    if (s.contains("call")) {
      std::string c = param::text(s["call"], at.at("call"));
      if (c != "delayed" && c != "direct") at.at("call").fail("must be \"delayed\" or \"direct\"");
      // The words are stored as booleans that start out false, so leaving a key out means the same
      // as "delayed" here, and as "first" for the two settings below.
      spec->startDirect = c == "direct";
    }
    if (s.contains("slotGlow")) {
      std::string g = param::text(s["slotGlow"], at.at("slotGlow"));
      if (g != "first" && g != "every") at.at("slotGlow").fail("must be \"first\" or \"every\"");
      spec->slotGlowEveryStart = g == "every";
    }
    if (s.contains("blocker"))
      spec->startBlocker = compileActions(s["blocker"], env.at("startGame").at("blocker"));
    if (s.contains("ophide")) {
      std::string o = param::text(s["ophide"], at.at("ophide"));
      if (o != "first" && o != "every") at.at("ophide").fail("must be \"first\" or \"every\"");
      spec->ophideEveryStart = o == "every";
    }
    if (s.contains("roomImage")) spec->roomImage = param::text(s["roomImage"], at.at("roomImage"));
  }
  // In the batch mode the panels and rules are still blank after these two lines, so the code up
  // to finish() must not read them.
  if (p.contains("panels"))
    readPanels(p["panels"], ctx.at("panels"), env.at("panels"), level, *spec, compiled);
  if (p.contains("rules")) readRules(p["rules"], ctx.at("rules"), env.at("rules"), *spec, compiled);
  if (p.contains("consumers")) readConsumers(p["consumers"], ctx.at("consumers"), *spec);
  if (p.contains("stacks")) readStacks(p["stacks"], ctx.at("stacks"), *spec);
  if (p.contains("onTake")) {
    LevelSpec& out = *spec;
    // One piece of work of its own, so that it joins the batch, and its faults keep their place
    // between the stacks and the frame scripts in the ordered reading.
    compiled.add(1, [&p, env, &out](size_t) { out.onTake = compileActions(p["onTake"], env.at("onTake")); });
  }
  if (p.contains("restoreAlpha")) {
    spec->restoreAlpha = param::boolean(p["restoreAlpha"], ctx.at("restoreAlpha"));
  }
  if (p.contains("end")) {
    ctx.at("end").allowKeys(p["end"], {"page"});
    if (p["end"].contains("page")) spec->endPage = param::text(p["end"]["page"], ctx.at("end").at("page"));
  }

  // The level's own frame scripts, checked against its names on their frames.
  std::vector<std::pair<int, const json*>> lists;
  // Copied into a vector of pointers, because the work below picks its frame by index.
  for (auto& [frame, list] : level.actions) lists.emplace_back(frame, &list);
  // Workers write to separate slots here, and the results are moved into the spec on one thread
  // afterwards.
  std::vector<ActionList> scripts(lists.size());
  compiled.add(lists.size(), [&lists, &scripts, env, &level](size_t k) {
    CompileEnv fe = env;
    // Faults name the frame the way the data does, by its label if it has one. The frame itself
    // goes into the environment for the compiler.
    fe.ctx = symbolContext(level, "actions").at(frameKey(level, lists[k].first));
    fe.frame = lists[k].first;
    scripts[k] = compileActions(*lists[k].second, fe);
  });
  // Last, so that in order their faults come after the level's own; they read only its names.
  if (subtree && subtree->count) {
    // In the batch these checks run beside the work that fills panels, rules and onTake, so
    // reading those members from a check would be a race. The frame scripts are not yet in the
    // spec in either mode.
    const LevelSpec& names = *spec;
    compiled.add(subtree->count, [subtree, &names](size_t i) { subtree->check(i, names); });
  }
  // In order there is nothing left to run, as add() did the work. Together, this has to come
  // before the scripts are moved, or empty lists would be stored.
  if (mode == LevelLists::Mode::Together) compiled.finish();
  for (size_t k = 0; k < lists.size(); ++k) spec->scripts[lists[k].first] = std::move(scripts[k]);
  return spec;
}

}  // namespace

// The level's lists are compiled side by side in one batch; when anything fails, the level is
// read again in order, which reports the first fault as the data has it.
LevelSpecPtr readLevelSpec(const Symbol& level, const ValidationContext& ctx,
                           const std::set<std::string, std::less<>>* hooks, bool check,
                           const SubtreeChecks* subtree) {
  // Any exception leads to the second reading, not just Failed, since the parts read outside the
  // batch can throw as well. The subtree's checks may therefore run twice and must bear being
  // repeated.
  try {
    return readLevelSpecWith(LevelLists::Mode::Together, level, ctx, hooks, check, subtree);
  } catch (...) {
  }
  return readLevelSpecWith(LevelLists::Mode::InOrder, level, ctx, hooks, check, subtree);
}

LevelSpecPtr levelSpecOf(const SymbolPtr& level) {
  // The level data the load checked, when the level was loaded through the framework's vocabulary.
  if (auto* kept = std::any_cast<LevelSpecPtr>(&level->compiled)) return *kept;
  static PerSymbol<LevelSpec> read;
  // Read without hooks, lookup or subtree checks. With no lookup, the panels are compiled without
  // a symbol of their own, and their child paths are not tested.
  return read.get(
      level, [](const Symbol& s) { return readLevelSpec(s, symbolContext(s, "behaviour"), nullptr, false); });
}

}  // namespace velmora
