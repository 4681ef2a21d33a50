#pragma once
// A behaviour kind made in code (a puzzle widget family): its checks, its factory, and the
// names its parameters take from the level that places it, which the registry checks against
// every such level.
//
// The rule that is easy to break: list every level name a widget reaches at run time here; a
// name left out is a typo that loads and then silently does nothing.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/behaviour_vocabulary.h"
#include "platform/symbol.h"

namespace velmora {

// One name that a widget's parameters take from its level, with the parameter that holds it.
struct LevelNameUse {
  enum class Kind { Field, List, Step, Label, Path };
  Kind kind = Kind::Field;
  std::string key;  // "consume", "moveOn.jump", ...
  std::string name;
};

struct WidgetKind {
  // Checks the parameters on their own; `ctx` is the behaviour entry.
  Validator validate;
  // The level flags the parameters name, checked against each level that places the widget.
  std::function<std::vector<std::string>(const nlohmann::json& params)> flags;
  // The other level names (fields, lists, consuming steps, view labels, child paths).
  std::function<std::vector<LevelNameUse>(const nlohmann::json& params)> levelNames;
  std::function<DisplayObject::Ptr(SymbolPtr symbol)> create;
};

}  // namespace velmora
