#pragma once
// Turns the JSON of actions into Action values, checking them as it goes.
//
// The rule that is easy to break: every problem goes through env.ctx.fail() so that the message
// names the file and the entry; the same compiler serves the load-time checks (with the level's
// names and the symbols' frames) and the runtime (which compiles checked content again).
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/action.h"
#include "framework/level_names.h"
#include "platform/behaviour_vocabulary.h"

namespace velmora {

struct CompileEnv {
  ValidationContext ctx;
  const LevelNames* names = nullptr;                          // null: flag and field names are not checked
  const std::set<std::string, std::less<>>* hooks = nullptr;  // null: hook names are not checked
  // A context that can look symbols up (the loader's); null: child paths are not checked.
  const ValidationContext* lookup = nullptr;
  const Symbol* self = nullptr;   // the symbol whose script this is
  int frame = 0;                  // the frame it runs on; 0: any frame
  const Symbol* level = nullptr;  // the level's symbol, for "level:" and "icon:" paths
  // When set, becomes true once a check looks at `self` (its children or frames); a list whose
  // compile never did compiles and checks alike for any other self.
  bool* readsSelf = nullptr;

  CompileEnv at(std::string_view key) const;
  CompileEnv at(size_t index) const;
  // Nested lists run later (after a delay, on a tap): their paths are not tied to this frame.
  CompileEnv later() const;
};

ActionList compileActions(const nlohmann::json& list, const CompileEnv& env);
Action compileAction(const nlohmann::json& action, const CompileEnv& env);
Condition compileCondition(const nlohmann::json& text, const CompileEnv& env);
// The names of every action the compiler knows, for the vocabulary.
const std::vector<std::string>& actionNames();

}  // namespace velmora
