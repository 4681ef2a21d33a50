/*
 * Steps through a parsed scenario on a runtime, turning pointer and key lines into queued input
 * and reading or changing display objects on the spot. run() alternates playUntilWait(), which
 * executes commands until time has to pass, with advancing the runtime to the moment it returns.
 * begin() has to come first: it resets the counts and sets playing_, which goes back to null when
 * the play ends or stops. Screenshots gather in pending_, and settle() collects them before a
 * later failure or the closing line is printed.
 */
#include "platform/headless/scenario_runner.h"

#include <ostream>

#include "platform/headless/scenario_props.h"
#include "platform/runtime.h"

namespace velmora {

ScenarioRunner::ScenarioRunner(Runtime& rt, ScenarioHost host, std::ostream& out, std::ostream& err)
    : rt_(rt), host_(std::move(host)), out_(out), err_(err) {}

ScenarioOutcome ScenarioRunner::run(const Scenario& scenario) {
  if (begin(scenario)) {
    while (auto until = playUntilWait()) rt_.advanceTo(*until);
  }
  return outcome_;
}

bool ScenarioRunner::begin(const Scenario& scenario) {
  outcome_ = {};
  pending_.clear();
  playing_ = nullptr, next_ = 0, current_ = nullptr;
  if (!scenario.ok()) {
    for (const auto& e : scenario.errors) err_ << e.message() << "\n";
    outcome_.status = ScenarioOutcome::kStopped;
    return false;
  }
  playing_ = &scenario;
  // Makes the play's loop condition hold at once, so the first command runs before any time
  // passes.
  until_ = rt_.now();
  return true;
}

std::optional<int64_t> ScenarioRunner::playUntilWait() {
  using K = ScenarioCommand::Kind;
  if (!playing_) return std::nullopt;
  // Past times count as reached: `frames 0`, or a frame count met by the wait before it.
  while (rt_.now() >= until_) {
    if (next_ == playing_->commands.size()) {
      playing_ = nullptr;
      settle();
      out_ << outcome_.passed << " passed, " << outcome_.failed << " failed\n";
      outcome_.status = outcome_.failed ? ScenarioOutcome::kFailed : ScenarioOutcome::kPassed;
      return std::nullopt;
    }
    const ScenarioCommand& c = playing_->commands[next_++];
    current_ = &c;
    if (c.kind == K::Wait) {
      // At time 1000 `wait 50` sets 1050 and ends the loop, while `wait 0` leaves 1000 and the
      // next command follows at once.
      until_ = rt_.now() + c.count;
    } else if (c.kind == K::Frames) {
      // Counted from the frames already played: after 10 frames, `frames 3` lasts until the time
      // of frame 13.
      until_ = Runtime::frameTime(rt_.frameCount() + static_cast<uint64_t>(c.count));
    } else if (std::string reason = step(c); !reason.empty()) {
      playing_ = nullptr;
      settle();
      err_ << ScenarioError{c.line, c.text, reason}.message() << "\n";
      outcome_.status = ScenarioOutcome::kStopped;
      return std::nullopt;
    }
  }
  return until_;
}

DisplayObject::Ptr ScenarioRunner::resolve(const ScenarioPath& p) const {
  const auto& base = p.base == ScenarioPath::Base::Root ? host_.root : host_.level;
  if (p.base == ScenarioPath::Base::Service || !base) return nullptr;
  DisplayObject::Ptr top = base();
  if (!top || p.rest.empty()) return top;
  return top->find(p.rest);
}

// The centre of what the object shows on the stage, for a pointer step aimed at it.
std::string ScenarioRunner::pointAt(const ScenarioCommand& c, Point& at) {
  if (c.point) {
    at = *c.point;
    return {};
  }
  auto o = resolve(c.path);
  if (!o) return "the path does not resolve";
  if (!o->onStage()) return "the object is not on the stage";
  // A hidden ancestor hides the object too, so the flag is checked on the object and up through
  // its parents.
  for (const DisplayObject* a = o.get(); a; a = a->parent()) {
    if (!a->visible()) return "the object is hidden";
  }
  Rect bounds = o->stageBounds();
  if (bounds.empty()) return "the object shows nothing on the stage";
  at = bounds.centre();
  // The centre decides: an object partly in view is refused when its middle lies outside.
  if (!Rect{0, 0, Stage::kWidth, Stage::kHeight}.contains(at)) return "the object is off the stage";
  return {};
}

void ScenarioRunner::expect(const ScenarioCommand& c) {
  // Stays empty when there is no reader, object or property, and an empty result fails whichever
  // operator is used, `!=` included.
  std::optional<Value> got;
  if (c.path.base == ScenarioPath::Base::Service) {
    if (host_.service) got = host_.service(c.path.key);
  } else {
    auto o = resolve(c.path);
    if (c.path.prop.empty()) {
      got = o != nullptr;  // a bare object path tells whether the object is there
    } else if (o) {
      got = readProperty(*o, c.path.prop);
    }
  }
  if (got && compareValues(*got, c.op, c.value)) {
    ++outcome_.passed;
    return;
  }
  settle();
  ++outcome_.failed;
  out_ << "FAIL line " << c.line << ": " << c.text << " (got " << (got ? formatValue(*got) : "nothing")
       << ")\n";
}

std::string ScenarioRunner::step(const ScenarioCommand& c) {
  using K = ScenarioCommand::Kind;
  using E = InputEvent::Kind;
  switch (c.kind) {
    case K::Wait:
    case K::Frames:
      return {};  // time is moved by whoever plays (playUntilWait)
    case K::Tap:
    case K::Press:
    case K::Move: {
      Point at;
      if (std::string why = pointAt(c, at); !why.empty()) return why;
      pointer_ = at;
      rt_.queueInput({c.kind == K::Move ? E::Move : E::Press, at});
      if (c.kind == K::Tap) rt_.queueInput({E::Release, at});
      return {};
    }
    case K::Release:
      rt_.queueInput({E::Release, pointer_});
      return {};
    case K::KeyBack:
      rt_.queueInput({E::Key, {}, Key::Back});
      return {};
    case K::Deactivate:
      rt_.queueInput({E::Deactivate, {}});
      return {};
    case K::Activate:
      rt_.queueInput({E::Activate, {}});
      return {};
    case K::Set: {
      auto o = resolve(c.path);
      if (!o) return "the path does not resolve";
      return writeProperty(*o, c.path.prop, c.value);
    }
    case K::Expect:
      expect(c);
      return {};
    case K::Screenshot:
      if (!host_.screenshot) {
        settle();
        ++outcome_.failed;
        out_ << "FAIL line " << c.line << ": " << c.text << " (no screenshots in this build)\n";
      } else {
        // The stored pointer leads into the scenario's command list, one reason the scenario must
        // outlive the play.
        pending_.emplace_back(&c, host_.screenshot(c.file));
      }
      return {};
  }
  return {};
}

// Takes the pending screenshots in command order, blocking on each unfinished one, and empties the
// list so that a failure is counted once.
void ScenarioRunner::settle() {
  for (auto& [c, result] : pending_) {
    if (result.written()) continue;
    ++outcome_.failed;
    out_ << "FAIL line " << c->line << ": " << c->text << " (not written)\n";
  }
  pending_.clear();
}

ScenarioOutcome runScenario(std::string_view text, Runtime& rt, const ScenarioHost& host, std::ostream& out,
                            std::ostream& err) {
  // The parsed scenario is a temporary that lives to the end of this expression, so the pointers
  // the runner keeps into it hold throughout run().
  return ScenarioRunner(rt, host, out, err).run(parseScenario(text));
}

}  // namespace velmora
