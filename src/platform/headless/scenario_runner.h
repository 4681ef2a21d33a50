#pragma once
// Plays a parsed scenario on a runtime and reports on two streams: failed expectations and
// the closing "N passed, M failed" on `out`, a stop ("line N: <text>: <reason>") on `err`.
//
// The idea: input commands only queue events, which the runtime delivers as the input phase of
// the coming frame; time moves only on `wait` and `frames`. `expect` and `set` act at once on the
// state as it is, so a `tap` must be followed by `frames 1` (or a wait of a frame) before its
// effect can be expected. Pointer targets are resolved when the command runs, and the press
// then goes through real hit testing at delivery: whatever lies on top takes it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/display_object.h"
#include "platform/headless/scenario.h"
#include "platform/value.h"

namespace velmora {

class Runtime;

// What became of a screenshot: known at once, or a file still being written in the background.
class ScreenshotResult {
 public:
  ScreenshotResult(bool written) : written_(written) {}                    // NOLINT: a plain outcome converts
  ScreenshotResult(std::future<bool> later) : later_(std::move(later)) {}  // NOLINT: so does a pending one
  // Waits for the write when it is still under way.
  bool written() {
    if (later_.valid()) written_ = later_.get();
    return written_;
  }

 private:
  bool written_ = false;
  std::future<bool> later_;
};

// What a scenario reaches outside the runtime itself.
struct ScenarioHost {
  std::function<DisplayObject::Ptr()> root;   // the display root
  std::function<DisplayObject::Ptr()> level;  // the root's current built-in level, may be null
  // Recorded services: "store:KEY", "ads:banners", "ads:interstitials", "ads:caches",
  // "urls:count", "urls:last", "sound:playing", "sound:starts", "app:exited".
  std::function<std::optional<Value>(std::string_view key)> service;
  // Writes the current frame as PNG; when empty, a `screenshot` line fails.
  std::function<ScreenshotResult(const std::string& file)> screenshot;
};

struct ScenarioOutcome {
  enum Status { kPassed = 0, kFailed = 1, kStopped = 2 };
  int passed = 0;  // expectations that held
  int failed = 0;  // expectations that did not, and screenshots that were not written
  Status status = kPassed;
};

class ScenarioRunner {
 public:
  ScenarioRunner(Runtime& rt, ScenarioHost host, std::ostream& out, std::ostream& err);

  // Runs the commands in order. A malformed scenario runs nothing. A command that cannot run
  // (a pointer step or `set` on a path that does not resolve, an object that is hidden or off
  // the stage, a value a property refuses) stops the run with kStopped and no closing line.
  ScenarioOutcome run(const Scenario& scenario);

  // The same play for a caller that moves the clock itself (a window's loop, one display frame
  // a turn). begin() takes the scenario, which must outlive the play; false when it is
  // malformed (reported as run() does). Each playUntilWait() runs the commands that take no
  // time and returns when the `wait` or `frames` being played ends, for the caller to advance
  // the runtime towards; nothing once the scenario is over (its closing line written) or
  // stopped. Advancing to that time in any number of steps plays what run() plays.
  bool begin(const Scenario& scenario);
  std::optional<int64_t> playUntilWait();
  const ScenarioOutcome& outcome() const { return outcome_; }
  // The command begun last (the `wait` or `frames` while its time passes), null before any.
  const ScenarioCommand* current() const { return current_; }

 private:
  // Returns why the command cannot run, or an empty text.
  std::string step(const ScenarioCommand& c);
  std::string pointAt(const ScenarioCommand& c, Point& at);
  void expect(const ScenarioCommand& c);
  // Waits for the screenshots still being written and reports those that were not, so that
  // every line is reported in the scenario's order whenever the files are written.
  void settle();
  DisplayObject::Ptr resolve(const ScenarioPath& p) const;

  Runtime& rt_;
  ScenarioHost host_;
  std::ostream& out_;
  std::ostream& err_;
  Point pointer_;  // where the last press or move went; a release happens there
  ScenarioOutcome outcome_;
  std::vector<std::pair<const ScenarioCommand*, ScreenshotResult>> pending_;
  const Scenario* playing_ = nullptr;
  std::size_t next_ = 0;  // the next command to begin
  int64_t until_ = 0;     // the end of the `wait` or `frames` being played
  const ScenarioCommand* current_ = nullptr;
};

// Parses and runs a scenario text; malformed lines are each reported on `err`.
ScenarioOutcome runScenario(std::string_view text, Runtime& rt, const ScenarioHost& host, std::ostream& out,
                            std::ostream& err);

}  // namespace velmora
