/*
 * Parses the text form of a target, prints it back and finds the display object it means.
 * parseTarget runs without a level and checks only the form; resolve does the lookup against the
 * Exec of the running script, so one parsed Target can serve many runs. A starting point that is
 * missing then gives null instead of an error.
 */
#include "framework/target.h"

#include "framework/level_scene.h"
#include "framework/names.h"
#include "platform/clip.h"

namespace velmora {

// `error` is written only on failure and not cleared on success, so pass in an empty string. A
// Target comes back either way; the message alone tells whether it is usable.
Target parseTarget(std::string_view text, std::string* error) {
  Target t;
  size_t colon = text.find(':');
  std::string_view scope = colon == std::string_view::npos ? std::string_view() : text.substr(0, colon);
  std::string_view rest = colon == std::string_view::npos ? text : text.substr(colon + 1);
  if (colon == std::string_view::npos) {
    if (text == "icon") {
      t.scope = Target::Scope::Icon;
      return t;
    }
    if (text == "target") {
      t.scope = Target::Scope::Tapped;
      return t;
    }
  } else if (scope == "level") {
    t.scope = Target::Scope::Level;
  } else if (scope == "root") {
    t.scope = Target::Scope::Root;
  } else if (scope == "names") {
    t.scope = Target::Scope::Named;
    t.path = std::string(rest);
    // Default names are enough to test that the key exists; the name that the actual level uses is
    // looked up in resolve.
    if (!LevelFamilyNames{}.part(rest)) {
      std::string keys;
      for (const FamilyKey& k : familyKeys()) {
        if (k.single) keys += (keys.empty() ? "" : ", ") + std::string(k.key);
      }
      *error = "\"names:\" needs the key of a single part (" + keys + "), not \"" + std::string(rest) + "\"";
    }
    return t;
  } else if (scope == "icon") {
    t.scope = Target::Scope::Icon;
    t.item = numberAfter(rest, 0);
    // 0 must be refused here because a Target with item 0 means the item in hand, which is written
    // as plain "icon".
    if (t.item <= 0) *error = "\"icon:\" needs an item number, not \"" + std::string(rest) + "\"";
    return t;
  } else {
    *error = "unknown start \"" + std::string(scope) + ":\" (use level:, root:, names: or icon:)";
    return t;
  }
  if (rest.empty()) {
    // "level:" and "root:" may stand without a path and mean the level or root itself; for the
    // clip's own scope an empty text is an error.
    if (t.scope == Target::Scope::Self) *error = "an empty path";
    return t;
  }
  if (rest.find("..") != std::string_view::npos || rest.front() == '.' || rest.back() == '.') {
    *error = "a malformed path \"" + std::string(rest) + "\"";
  }
  t.path = std::string(rest);
  return t;
}

// Gives back the form parseTarget accepts, so icon item 0 prints as "icon" and item 5 as "icon:5".
std::string describe(const Target& t) {
  switch (t.scope) {
    case Target::Scope::Self:
      return t.path;
    case Target::Scope::Level:
      return "level:" + t.path;
    case Target::Scope::Root:
      return "root:" + t.path;
    case Target::Scope::Icon:
      return t.item ? "icon:" + std::to_string(t.item) : "icon";
    case Target::Scope::Tapped:
      return "target";
    case Target::Scope::Named:
      return "names:" + t.path;
  }
  return {};
}

DisplayObject* resolve(const Target& t, const Exec& e) {
  DisplayObject* base = nullptr;
  switch (t.scope) {
    case Target::Scope::Self:
      base = e.self;
      break;
    case Target::Scope::Level:
      base = e.level;
      break;
    case Target::Scope::Root:
      // From a detached clip there is no root: the step does nothing.
      base = e.self ? e.self->root() : nullptr;
      break;
    case Target::Scope::Icon:
      // A number in the target wins over the item in hand: "icon:5" asks for 5 whatever e.item
      // holds.
      return e.level ? e.level->icon(t.item ? t.item : e.item).get() : nullptr;
    case Target::Scope::Tapped:
      return e.tapped;
    case Target::Scope::Named: {
      const std::string* name = e.level ? e.level->family().part(t.path) : nullptr;
      return name ? e.level->reach(*name) : nullptr;
    }
  }
  // "level:a.b" starts at the level and reaches along "a.b"; with no path the starting point is
  // the answer.
  if (!base || t.path.empty()) return base;
  return base->reach(t.path);
}

}  // namespace velmora
