/*
 * Turns JSON actions, conditions and targets into Action values and refuses content that names
 * something unknown. compileActions walks a list and compileAction takes one entry; they call each
 * other for nested lists such as "then", "on" and "tests". The kOps table settles the operation
 * and its permitted keys, then a switch fills the fields that operation uses. A CompileEnv is
 * copied down the recursion with the error position, the current frame and pointers to names and
 * symbols; a check whose pointer is null is skipped. Errors go through env.ctx.fail, and the code
 * after such a call counts on it not returning.
 */
#include "framework/action_compiler.h"

#include <algorithm>

#include "framework/names.h"
#include "framework/param_values.h"
#include "shell/shell_services.h"

namespace velmora {

using nlohmann::json;
using Op = Action::Op;

namespace {

// One row of the action vocabulary: the JSON name, the operation and the extra keys it accepts.
struct OpInfo {
  std::string_view name;
  Op op;
  // The list does not own its elements; they live as long as the table because its braces
  // initialise them in place at namespace scope.
  std::initializer_list<std::string_view> keys;  // beyond "do" and "if"
};

// A key that the switch in compileAction reads must also be listed here, or the action is refused
// before the switch is reached. The four rows with "after" match the four operations that
// compileAction can wrap in a delay.
const OpInfo kOps[] = {
    {"stop", Op::Stop, {"target"}},
    {"play", Op::Play, {"target", "frame", "after"}},
    {"goto", Op::Goto, {"target", "frame", "after"}},
    {"show", Op::Show, {"target"}},
    {"hide", Op::Hide, {"target"}},
    {"set", Op::Set, {"flag", "field", "value"}},
    {"clear", Op::Clear, {"flag"}},
    {"add", Op::Add, {"field", "by"}},
    {"text", Op::Text, {"target", "text", "field"}},
    {"wire", Op::Wire, {"target", "handler", "on", "event", "cursor"}},
    {"offer", Op::Offer, {"pickups"}},
    {"hideTaken", Op::HideTaken, {"pickups"}},
    {"room", Op::Room, {}},
    {"view", Op::View, {"back"}},
    {"restore", Op::Restore, {"tests"}},
    {"jump", Op::Jump, {"label", "after"}},
    {"hook", Op::Hook, {"name"}},
    {"consume", Op::Consume, {"item"}},
    {"consumeOnce", Op::ConsumeOnce, {"item", "latch"}},
    {"retain", Op::Retain, {"item"}},
    {"showIcon", Op::ShowIcon, {"item"}},
    {"unstack", Op::Unstack, {"item"}},
    {"freefun", Op::FreeFun, {"number"}},
    {"interstitial", Op::Interstitial, {}},
    {"after", Op::After, {"ms", "then"}},
    {"score", Op::Score, {}},
    {"inc", Op::Inc, {}},
    {"endLevel", Op::EndLevel, {"after"}},
    {"clearGlow", Op::ClearGlow, {}},
    {"zoomOut", Op::ZoomOut, {}},
    {"tween", Op::Tween, {"target", "x", "y", "scaleX", "scaleY", "alpha", "seconds", "then"}},
    {"page", Op::Page, {"label"}},
    {"push", Op::Push, {"list", "value"}},
    {"closePanel", Op::ClosePanel, {"panel"}},
    {"stopInterval", Op::StopInterval, {"field"}},
    {"openLink", Op::OpenLink, {"link"}},
};

// The properties a tween action may move, by key.
const std::pair<std::string_view, TweenProp> kTweenProps[] = {{"x", TweenProp::X},
                                                              {"y", TweenProp::Y},
                                                              {"scaleX", TweenProp::ScaleX},
                                                              {"scaleY", TweenProp::ScaleY},
                                                              {"alpha", TweenProp::Alpha}};

// The message for an unknown handler spells these names out again, so a new row needs a change
// there too.
const std::pair<std::string_view, Action::Handler> kHandlers[] = {
    {"pickup", Action::Handler::Pickup},   {"use", Action::Handler::Use},
    {"hotspot", Action::Handler::Hotspot}, {"jump", Action::Handler::Jump},
    {"back", Action::Handler::Back},       {"piece", Action::Handler::Piece},
    {"tap", Action::Handler::Tap}};

// Returns a reference into the JSON itself, so `o` must outlive its use. A missing key is reported
// at the object, a value of the wrong type at the key.
const std::string& textOf(const json& o, std::string_view key, const CompileEnv& env) {
  auto it = o.find(key);
  if (it == o.end()) env.ctx.fail("needs \"" + std::string(key) + "\"");
  if (!it->is_string()) env.at(key).ctx.fail("must be a text");
  return it->get_ref<const std::string&>();
}

// The ceiling of one million is shared by frames, item numbers and milliseconds, so a delay cannot
// go past 1000000 ms, which is 1000 seconds. `least` is 1 where 0 already has a meaning in Action,
// and 0 for delays.
int wholeNumber(const json& v, const CompileEnv& env, int least) {
  return param::whole(v, env.ctx, least, 1000000);
}

// A negative index from the lookup means the level does not declare the flag. With no names to
// look in, any flag passes.
void checkFlag(const std::string& name, const CompileEnv& env) {
  if (env.names && env.names->flag(name) < 0) env.ctx.fail("unknown flag \"" + name + "\"");
}

// The counterpart of checkFlag for fields, with the same pass when no names are given.
void checkField(const std::string& name, const CompileEnv& env) {
  if (env.names && env.names->field(name) < 0) env.ctx.fail("unknown field \"" + name + "\"");
}

// The text of `key`, a flag or a field the level declares.
std::string flagNamed(const json& o, std::string_view key, const CompileEnv& env) {
  std::string name = textOf(o, key, env);
  // env.at copies the whole environment, so the lookup is done first and the copy is made just for
  // a name that is about to be reported.
  if (env.names && env.names->flag(name) < 0) checkFlag(name, env.at(key));
  return name;
}

std::string fieldNamed(const json& o, std::string_view key, const CompileEnv& env) {
  std::string name = textOf(o, key, env);
  if (env.names && env.names->field(name) < 0) checkField(name, env.at(key));
  return name;
}

// A path can exist where the action runs: a child of self on its frame, a child of the level.
void checkReach(const Target& t, const CompileEnv& env) {
  // With no symbol lookup there is nothing to check a path against, so any target passes.
  if (!env.lookup) return;
  auto fail = [&](const std::string& where) { env.ctx.fail("no child \"" + t.path + "\" " + where); };
  switch (t.scope) {
    case Target::Scope::Self:
      // Raised before the test and whatever its result, because the outcome depends on this symbol
      // either way. The flag is reached through a pointer, so setting it on a copied environment
      // still tells the caller.
      if (env.self && env.readsSelf) *env.readsSelf = true;
      if (env.self && !env.lookup->forSymbol(env.self).reaches(t.path, env.frame)) {
        fail(env.frame ? "on frame " + std::to_string(env.frame) + " of \"" + env.self->name + "\""
                       : "in \"" + env.self->name + "\"");
      }
      break;
    case Target::Scope::Level:
      // An empty path means the level itself, which needs no lookup. Frame 0 stands for no
      // particular frame.
      if (env.level && !t.path.empty() && !env.lookup->forSymbol(env.level).reaches(t.path, 0)) {
        fail("in the level \"" + env.level->name + "\"");
      }
      break;
    case Target::Scope::Icon:
      // Item 0 means the item in hand, which is not known until the action runs, so just a fixed
      // number is checked. Without names, item 5 is looked up as "inventory.obj5".
      if (env.level && t.item) {
        std::string icon =
            "inventory." + (env.names ? env.names->family.icon : std::string("obj")) + std::to_string(t.item);
        if (!env.lookup->forSymbol(env.level).reaches(icon, 0))
          env.ctx.fail("no icon \"" + icon + "\" in the level \"" + env.level->name + "\"");
      }
      break;
    case Target::Scope::Named:
      if (env.level) {
        const LevelFamilyNames defaults;
        // The path here is a key into the family names, not a child path; the child it stands for
        // is what must exist. A key without a name gives null and is not checked here.
        const std::string* name = (env.names ? env.names->family : defaults).part(t.path);
        if (name && !env.lookup->forSymbol(env.level).reaches(*name, 0))
          env.ctx.fail("no child \"" + *name + "\" (names:" + t.path + ") in the level \"" + env.level->name +
                       "\"");
      }
      break;
    default:
      break;
  }
}

// Parses the text first and checks reach second, since checkReach needs the scope and path that
// parsing yields.
Target compileTarget(const json& v, const CompileEnv& env) {
  if (!v.is_string()) env.ctx.fail("a target must be a text");
  std::string error;
  Target t = parseTarget(v.get_ref<const std::string&>(), &error);
  if (!error.empty()) env.ctx.fail(error);
  checkReach(t, env);
  return t;
}

// A frame of the target: a number, or a label (checked when the target is self).
void compileFrame(const json& v, Action& a, const CompileEnv& env) {
  // A label leaves a.frame at 0, which is how an Action says that the label counts. It can be
  // checked just when the target is self, with or without being written out, because the labels
  // consulted are those of env.self.
  if (v.is_string()) {
    a.label = v.get<std::string>();
    if (env.lookup && env.self &&
        (!a.hasTarget || (a.target.scope == Target::Scope::Self && a.target.path.empty()))) {
      if (env.readsSelf) *env.readsSelf = true;
      env.ctx.forSymbol(env.self).frame(v);
    }
  } else {
    // Numbers start at 1 so that a given frame cannot be mistaken for the 0 that means "use the
    // label".
    a.frame = wholeNumber(v, env, 1);
    if (env.lookup && env.self && !a.hasTarget) {
      if (env.readsSelf) *env.readsSelf = true;
      env.ctx.forSymbol(env.self).frame(v);
    }
  }
}

// Compiles the pickup list of Offer and HideTaken. It guarantees that the last link of each
// returned path starts with the family's pickup prefix, which the taken-flag check in
// compileAction relies on when it cuts that prefix off.
std::vector<Target> compilePickups(const json& v, const CompileEnv& env) {
  if (!v.is_array()) env.ctx.fail("must be a list of pickup names");
  std::vector<Target> out;
  for (size_t i = 0; i < v.size(); ++i) {
    Target t = compileTarget(v[i], env.at(i));
    // Without the level's names (a check of the action alone) any family is accepted.
    std::string last = lastLink(t.path);
    // Without names the prefix is whatever stands before the first digit: "object12" gives
    // "object" and item 12. A name that starts with a digit gives an empty prefix and is refused.
    std::string prefix =
        env.names ? env.names->family.pickup : last.substr(0, last.find_first_of("0123456789"));
    if (prefix.empty() || last.substr(0, prefix.size()) != prefix || numberAfter(last, prefix.size()) < 1)
      env.at(i).ctx.fail("a pickup is named \"" + (prefix.empty() ? std::string("object") : prefix) +
                         "\" plus its item number");
    out.push_back(std::move(t));
  }
  return out;
}

}  // namespace

// Moves just the error position one key down; the names, symbols, frame and readsSelf pointer stay
// the same.
CompileEnv CompileEnv::at(std::string_view key) const {
  CompileEnv e = *this;
  e.ctx = ctx.at(key);
  return e;
}

// The same step for a list element, so that an error points at the entry by its index.
CompileEnv CompileEnv::at(size_t index) const {
  CompileEnv e = *this;
  e.ctx = ctx.at(index);
  return e;
}

// The environment for actions that run after a delay or a press. The timeline may have moved on by
// then, so the frame is dropped and paths are checked against the symbol as a whole.
CompileEnv CompileEnv::later() const {
  CompileEnv e = *this;
  e.frame = 0;
  return e;
}

// Built once from kOps, in table order, on the first call; the returned reference stays valid for
// later calls.
const std::vector<std::string>& actionNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (auto& o : kOps) v.emplace_back(o.name);
    return v;
  }();
  return names;
}

// Names are checked while parsing. Frame terms also hold a target, so they get the same reach
// check as an action's own target.
Condition compileCondition(const json& v, const CompileEnv& env) {
  if (!v.is_string()) env.ctx.fail("a test must be a text such as \"n5 & !use3\"");
  std::string error;
  Condition c = parseCondition(v.get_ref<const std::string&>(), env.names, &error);
  if (!error.empty()) env.ctx.fail(error);
  for (auto& t : c.terms) {
    if (t.kind == Condition::Kind::Frame) checkReach(t.target, env);
  }
  return c;
}

Action compileAction(const json& in, const CompileEnv& env) {
  // The short form: "stop" becomes {"do": "stop"} and is compiled again as an object.
  if (in.is_string()) return compileAction(json{{"do", in}}, env);
  const json& o = in;
  const json* doName = param::member(o, "do");
  if (!doName || !doName->is_string()) env.ctx.fail("an action is a name or an object with \"do\"");
  const std::string& name = doName->get_ref<const std::string&>();
  auto info = std::find_if(std::begin(kOps), std::end(kOps), [&](const OpInfo& i) { return i.name == name; });
  if (info == std::end(kOps)) env.ctx.fail("unknown action \"" + name + "\"");
  // A misspelt key is refused here instead of being ignored. "do" and "if" are allowed for every
  // operation and so are missing from the table.
  for (auto& [key, value] : o.items()) {
    if (key == "do" || key == "if") continue;
    if (std::find(info->keys.begin(), info->keys.end(), key) == info->keys.end()) {
      env.ctx.fail("unknown key \"" + key + "\" for \"" + name + "\"");
    }
  }
  auto get = [&o](std::string_view key) { return param::member(o, key); };
  Action a;
  a.op = info->op;
  if (auto* c = get("if")) a.when = compileCondition(*c, env.at("if"));

  // A delayed form runs later, as an After around the plain action.
  const json* after = get("after");
  // {"do": "goto", "frame": 2, "after": 500, "if": "n5"} becomes an After of 500 ms whose
  // condition is n5 and whose list holds a plain goto to frame 2.
  if (after && (a.op == Op::Goto || a.op == Op::Play || a.op == Op::Jump || a.op == Op::EndLevel)) {
    json plain = o;
    // Removing "after" ends the recursion, since the inner call would otherwise wrap again.
    // Removing "if" keeps the condition on the wrapper alone, so it belongs to the start of the
    // delay and not to its end.
    plain.erase("after");
    plain.erase("if");
    Action wrapped;
    wrapped.op = Op::After;
    wrapped.when = a.when;
    wrapped.ms = wholeNumber(*after, env.at("after"), 0);
    wrapped.then.push_back(compileAction(plain, env.later()));
    return wrapped;
  }

  // The target must be compiled before the switch, because compileFrame reads a.target and
  // a.hasTarget to decide whether a label or number belongs to self.
  if (auto* t = get("target")) {
    a.target = compileTarget(*t, env.at("target"));
    a.hasTarget = true;
  }
  switch (a.op) {
    case Op::Show:
    case Op::Hide:
      if (!a.hasTarget) env.ctx.fail("needs \"target\"");
      break;
    case Op::Play:
    case Op::Goto:
      if (auto* f = get("frame")) compileFrame(*f, a, env.at("frame"));
      // Play may go on from where it is, but Goto has nowhere to go without a frame.
      if (a.op == Op::Goto && !get("frame")) env.ctx.fail("needs \"frame\"");
      break;
    case Op::Set:
      // The two sides are equal when both keys or neither are given, so exactly one must be
      // present.
      if ((get("flag") != nullptr) == (get("field") != nullptr)) env.ctx.fail("needs \"flag\" or \"field\"");
      if (get("flag")) {
        a.name = flagNamed(o, "flag", env);
      } else {
        a.name = fieldNamed(o, "field", env);
        // Marks the field form, since a.name alone does not show whether it holds a flag or a
        // field.
        a.text = "field";
        const json* value = get("value");
        if (!value || !value->is_number()) env.ctx.fail("needs a number \"value\"");
        a.amount = value->get<double>();
      }
      break;
    case Op::Clear:
      a.name = flagNamed(o, "flag", env);
      break;
    case Op::Add:
      a.name = fieldNamed(o, "field", env);
      // Without "by" the amount keeps its default of 1, so a bare add counts up by one.
      if (auto* by = get("by")) {
        a.amount = param::number(*by, env.at("by").ctx);
      }
      break;
    case Op::Text:
      if (!a.hasTarget) env.ctx.fail("needs \"target\"");
      // A filled a.name marks the field form; for fixed text it stays empty.
      if (get("field")) {
        a.name = fieldNamed(o, "field", env);
      } else {
        a.text = textOf(o, "text", env);
      }
      break;
    case Op::Wire: {
      const std::string& h = textOf(o, "handler", env);
      // Without "event" the optional stays unset, which leaves the choice to the level's pointer
      // event.
      if (auto* event = get("event")) {
        std::string ev = param::text(*event, env.at("event").ctx);
        if (ev != "press" && ev != "click") env.at("event").ctx.fail("must be \"press\" or \"click\"");
        a.event = ev == "click" ? EventType::Click : EventType::MouseDown;
      }
      if (auto* c = get("cursor")) a.cursor = param::boolean(*c, env.at("cursor").ctx);
      auto it =
          std::find_if(std::begin(kHandlers), std::end(kHandlers), [&](auto& p) { return p.first == h; });
      if (it == std::end(kHandlers)) {
        env.at("handler").ctx.fail("unknown handler \"" + h +
                                   "\" (pickup, use, hotspot, jump, back, piece or tap)");
      }
      a.handler = it->second;
      if (a.handler == Action::Handler::Tap) {
        if (!get("on")) env.ctx.fail("a \"tap\" handler needs \"on\": [actions]");
        // The press can come on any later frame, hence the environment without a frame.
        a.then = compileActions(*get("on"), env.at("on").later());
      } else if (get("on")) {
        env.at("on").ctx.fail("only a \"tap\" handler takes \"on\"");
      }
      break;
    }
    case Op::Offer:
    case Op::HideTaken: {
      // A missing "pickups" is passed on as null, so that compilePickups reports it in the same
      // way as a value that is not a list.
      static const json none;
      const json* pickups = get("pickups");
      a.targets = compilePickups(pickups ? *pickups : none, env.at("pickups"));
      for (auto& t : a.targets) {
        if (env.names) {
          const LevelFamilyNames& f = env.names->family;
          // The taken flag shares the pickup's number: with the prefix "object", "object3" leaves
          // "3", which is added to the family's taken prefix. The cut stays within the string
          // because compilePickups has checked the prefix.
          std::string taken = f.takenFlag + lastLink(t.path).substr(f.pickup.size());
          if (env.names->flag(taken) < 0) checkFlag(taken, env.at("pickups"));
        }
      }
      break;
    }
    case Op::View:
      a.label = textOf(o, "back", env);
      if (env.names && !env.names->hasLabel(a.label))
        env.at("back").ctx.fail("unknown view label \"" + a.label + "\"");
      break;
    case Op::Restore: {
      if (!get("tests") || !get("tests")->is_array())
        env.ctx.fail("needs \"tests\": [{\"if\": ..., \"then\": [...]}]");
      const json& tests = *get("tests");
      for (size_t i = 0; i < tests.size(); ++i) {
        CompileEnv te = env.at("tests").at(i);
        te.ctx.allowKeys(tests[i], {"if", "once", "then"});
        Action::Test t;
        if (tests[i].contains("if")) t.when = compileCondition(tests[i]["if"], te.at("if"));
        if (tests[i].contains("once")) {
          t.once = flagNamed(tests[i], "once", te);
        }
        if (!tests[i].contains("then")) te.ctx.fail("needs \"then\": [actions]");
        // These actions run at once when the test holds, so the current frame is kept here, unlike
        // for After, Tween and Tap.
        t.then = compileActions(tests[i]["then"], te.at("then"));
        a.tests.push_back(std::move(t));
      }
      break;
    }
    case Op::Jump:
      a.label = textOf(o, "label", env);
      if (env.names && !env.names->hasLabel(a.label))
        env.at("label").ctx.fail("unknown view label \"" + a.label + "\"");
      break;
    case Op::Hook:
      a.name = textOf(o, "name", env);
      if (env.hooks && !env.hooks->count(a.name)) env.at("name").ctx.fail("unknown hook \"" + a.name + "\"");
      break;
    case Op::ConsumeOnce:
      // The latch is the one extra part; the item is then handled as for the other inventory
      // operations below.
      a.name = flagNamed(o, "latch", env);
      [[fallthrough]];
    case Op::Consume:
    case Op::Retain:
    case Op::ShowIcon:
    case Op::Unstack:
      // Without "item" the number stays 0, the item in hand. A given number must be at least 1 and
      // have an icon in the level.
      if (auto* item = get("item")) {
        a.item = wholeNumber(*item, env.at("item"), 1);
        Target icon{Target::Scope::Icon, {}, a.item};
        checkReach(icon, env.at("item"));
      }
      break;
    case Op::FreeFun:
      if (!get("number")) env.ctx.fail("needs \"number\"");
      a.number = wholeNumber(*get("number"), env.at("number"), 1);
      break;
    case Op::Tween:
      // Walking the table and not the JSON fixes the order: "alpha" and "x" come out as X, then
      // Alpha, however they were written.
      for (auto& [key, prop] : kTweenProps) {
        if (auto* v = get(key)) a.tweens.push_back({prop, param::number(*v, env.at(key).ctx)});
      }
      if (a.tweens.empty())
        env.ctx.fail("needs at least one of \"x\", \"y\", \"scaleX\", \"scaleY\", \"alpha\"");
      if (!get("seconds")) env.ctx.fail("needs \"seconds\"");
      // For a tween, a.amount holds the duration in seconds.
      a.amount = param::number(*get("seconds"), env.at("seconds").ctx);
      if (a.amount < 0 || a.amount > 600) env.at("seconds").ctx.fail("must be 0..600 seconds");
      if (auto* then = get("then")) a.then = compileActions(*then, env.at("then").later());
      break;
    case Op::Page:
      a.label = textOf(o, "label", env);
      // The label belongs to the root, not to the level, so it is not looked up among the level's
      // view labels.
      if (a.label.empty()) env.at("label").ctx.fail("needs a page label");
      break;
    case Op::Push:
      a.name = textOf(o, "list", env);
      if (env.names && !env.names->hasList(a.name))
        env.at("list").ctx.fail("unknown list \"" + a.name + "\"");
      if (!get("value")) env.ctx.fail("needs \"value\"");
      a.amount = param::number(*get("value"), env.at("value").ctx);
      break;
    case Op::OpenLink: {
      a.name = textOf(o, "link", env);
      auto known = std::find(std::begin(kLinkKeys), std::end(kLinkKeys), a.name) != std::end(kLinkKeys);
      if (!known) env.at("link").ctx.fail("unknown link \"" + a.name + "\" (store, developer or social)");
      break;
    }
    case Op::StopInterval:
      a.name = fieldNamed(o, "field", env);
      break;
    case Op::ClosePanel:
      a.name = textOf(o, "panel", env);
      // A panel is named by its path under the level, so the name is checked as a level target.
      checkReach(Target{Target::Scope::Level, a.name, 0}, env.at("panel"));
      break;
    case Op::After:
      if (!get("ms") || !get("then")) env.ctx.fail("needs \"ms\" and \"then\"");
      a.ms = wholeNumber(*get("ms"), env.at("ms"), 0);
      a.then = compileActions(*get("then"), env.at("then").later());
      break;
    // The operations left over take nothing beyond the optional target, condition or delay handled
    // above.
    default:
      break;
  }
  return a;
}

// List entries share the frame they were given, and an error carries the index of its entry. An
// empty list is valid and gives an empty result.
ActionList compileActions(const json& list, const CompileEnv& env) {
  if (!list.is_array()) env.ctx.fail("must be a list of actions");
  ActionList out;
  out.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i) out.push_back(compileAction(list[i], env.at(i)));
  return out;
}

}  // namespace velmora
