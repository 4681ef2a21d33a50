#pragma once
// Scenario scripts: one command a line, `#` starts a comment (outside quoted text), blank lines
// are ignored. Parsing is all up front so that a malformed line stops a run before anything
// has happened; the runner (scenario_runner.h) then plays the commands on a runtime.
//
// The rule that is easy to break: a PATH is either a display path starting at `root` or
// `level`, or a service key like `store:KEY` - the word before the first ':' decides which, so
// `root:frame` is the root's frame and `store:frame` is the stored value "frame".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"
#include "platform/value.h"

namespace velmora {

enum class CompareOp { Eq, Ne, Lt, Le, Gt, Ge };

// Where a PATH starts. Service paths carry the whole key ("ads:banners", "store:level3").
struct ScenarioPath {
  enum class Base { Root, Level, Service };
  Base base = Base::Root;
  std::string rest;  // display paths: the dotted names below the base ("cupboard1.tabcup"), may be empty
  std::string key;   // service paths: the full key
  std::string prop;  // display paths: the part after ':' (a property or a named field), may be empty
};

struct ScenarioCommand {
  enum class Kind {
    Wait,
    Frames,
    Tap,
    Press,
    Move,
    Release,
    KeyBack,
    Deactivate,
    Activate,
    Set,
    Expect,
    Screenshot
  };
  Kind kind = Kind::Wait;
  int line = 0;                // from 1
  std::string text;            // the line as written, trimmed and without its comment
  int64_t count = 0;           // Wait: milliseconds; Frames: display frames
  std::optional<Point> point;  // Press/Move given as X Y
  ScenarioPath path;           // Tap, Press/Move by path, Set, Expect
  CompareOp op = CompareOp::Eq;
  Value value;       // Set and Expect: bool, number, or text (a bare word or a quoted text)
  std::string file;  // Screenshot
};

struct ScenarioError {
  int line = 0;
  std::string text;
  std::string reason;
  // "line N: <text>: <reason>"
  std::string message() const;
};

struct Scenario {
  std::vector<ScenarioCommand> commands;
  std::vector<ScenarioError> errors;  // every malformed line, in order
  bool ok() const { return errors.empty(); }
};

// Longest run a single `wait` or `frames` may ask for: one day.
inline constexpr int64_t kScenarioMaxWaitMs = 86'400'000;
inline constexpr int64_t kScenarioMaxFrames = 2'592'000;

Scenario parseScenario(std::string_view text);

const char* compareOpText(CompareOp op);

}  // namespace velmora
