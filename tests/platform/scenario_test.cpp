/*
 * Checks scenario scripts from text to outcome. parseScenario turns lines into commands and
 * errors; runScenario plays the commands against a Runtime and returns a status with a tally,
 * while ScenarioRunner plays the same script in steps with the caller moving the clock. The
 * playing tests share Room, which owns a small stage, the host callbacks and the two output
 * streams. Failed checks and the tally go to out and play continues; malformed lines and commands
 * that cannot run go to err and stop the play.
 */
#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/scenario.h"
#include "platform/headless/scenario_runner.h"
#include "test_tree.h"

using namespace velmora;
using namespace velmora::test;
using K = ScenarioCommand::Kind;

namespace {

// The expectations here do not end the test, so a line that gave no command yields a default one
// instead of indexing an empty list.
ScenarioCommand parseOne(const std::string& line) {
  auto s = parseScenario(line);
  EXPECT_TRUE(s.ok()) << line << ": " << (s.errors.empty() ? "" : s.errors[0].reason);
  EXPECT_EQ(s.commands.size(), 1u) << line;
  return s.commands.empty() ? ScenarioCommand{} : s.commands[0];
}

TEST(Scenario, ParsesEveryCommand) {
  struct Case {
    std::string line;
    K kind;
    // Left null where the kind alone says everything; the loop tests it before calling.
    std::function<void(const ScenarioCommand&)> check;
  };
  const Case cases[] = {
      {"wait 250", K::Wait, [](auto& c) { EXPECT_EQ(c.count, 250); }},
      {"  frames 3   # let it settle", K::Frames,
       [](auto& c) {
         EXPECT_EQ(c.count, 3);
         // The kept text has lost the leading blanks and the comment. Failure messages print this
         // text.
         EXPECT_EQ(c.text, "frames 3");
       }},
      {"tap level.cupboard1.tabcup", K::Tap,
       [](auto& c) {
         EXPECT_EQ(c.path.base, ScenarioPath::Base::Level);
         EXPECT_EQ(c.path.rest, "cupboard1.tabcup");
       }},
      {"press 10 20.5", K::Press,
       [](auto& c) {
         // Guards the dereferences below: a failed ASSERT returns from this lambda only, and the
         // loop goes on to the next case.
         ASSERT_TRUE(c.point);
         EXPECT_EQ(c.point->x, 10);
         EXPECT_EQ(c.point->y, 20.5);
       }},
      {"press root.door", K::Press,
       [](auto& c) {
         EXPECT_FALSE(c.point);
         EXPECT_EQ(c.path.rest, "door");
       }},
      {"move root", K::Move, [](auto& c) { EXPECT_EQ(c.path.rest, ""); }},
      {"release", K::Release, nullptr},
      {"key back", K::KeyBack, nullptr},
      {"activate", K::Activate, nullptr},
      {"deactivate", K::Deactivate, nullptr},
      {"set level:free 1", K::Set,
       [](auto& c) {
         EXPECT_EQ(c.path.prop, "free");
         EXPECT_EQ(c.value, Value(1.0));
       }},
      {"set root.note:text \"two words\"", K::Set, [](auto& c) { EXPECT_EQ(c.value, Value("two words")); }},
      {"expect root:frame >= 2", K::Expect,
       [](auto& c) {
         EXPECT_EQ(c.op, CompareOp::Ge);
         EXPECT_EQ(c.path.prop, "frame");
       }},
      {"expect store:level3 == true", K::Expect,
       [](auto& c) {
         EXPECT_EQ(c.path.base, ScenarioPath::Base::Service);
         // A service path keeps its whole name, colon included, in key, where an object path would
         // split off a property into prop.
         EXPECT_EQ(c.path.key, "store:level3");
         EXPECT_EQ(c.value, Value(true));
       }},
      {R"(expect root.sign:text == "say \"hi\" # not a comment")", K::Expect,
       [](auto& c) { EXPECT_EQ(c.value, Value(R"(say "hi" # not a comment)")); }},
      {"expect urls:last != https://example.com/a", K::Expect,
       [](auto& c) { EXPECT_EQ(c.value, Value("https://example.com/a")); }},
      {"expect root:label == \"true\"", K::Expect, [](auto& c) { EXPECT_EQ(c.value, Value("true")); }},
      {"screenshot out.png", K::Screenshot, [](auto& c) { EXPECT_EQ(c.file, "out.png"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    auto cmd = parseOne(c.line);
    EXPECT_EQ(cmd.kind, c.kind);
    if (c.check) c.check(cmd);
  }
}

TEST(Scenario, RejectsMalformedLinesWithReasons) {
  struct Case {
    std::string line, reason;
  };
  // Reasons are compared in full, so rewording a message means changing it here too. The limit on
  // waits is a day, 86,400,000 ms, which 99999999999 exceeds.
  const Case cases[] = {
      {"jump 3", "unknown command 'jump'"},
      {"wait", "missing arguments: wait MS"},
      {"wait -5", "'-5' is not a whole non-negative number"},
      {"wait 1.5", "'1.5' is not a whole non-negative number"},
      {"wait 99999999999", "'99999999999' is more than a day"},
      {"frames 2 3", "unexpected '3' (frames N)"},
      {"tap cupboard", "a path starts at root or level"},
      {"tap root:frame", "a pointer step takes an object, not a property"},
      {"tap root..a", "an empty name in the path"},
      {"tap level.", "an empty name in the path"},
      {"press 10 y", "X and Y must be numbers (press PATH or press X Y)"},
      {"key home", "the only key is back"},
      {"release now", "unexpected 'now' (release)"},
      {"set root 3", "set needs PATH:FIELD"},
      {"set store:x 3", "a path starts at root or level"},
      {"expect root:frame = 1", "'=' is not one of == != < <= > >="},
      {"expect root:frame ==", "missing arguments: expect PATH[:PROP] OP VALUE"},
      {"expect root:frame == 1 2", "unexpected '2' (expect PATH[:PROP] OP VALUE)"},
      {"expect root:text == \"open", "unterminated quoted text"},
      {"expect root:text == \"a\"b", "text after a closing quote"},
      {"expect root:text == a\"b", "a quote inside a word"},
      {"expect ads:clicks == 1", "unknown service key ads:clicks"},
      {"expect store: == 1", "a service key needs a name after ':'"},
      {"expect nowhere:x == 1", "a path starts at root or level, or names a service key"},
      {"expect root:a:b == 1", "more than one ':' in the path"},
      {"expect root: == 1", "a property name is missing after ':'"},
  };
  for (const auto& c : cases) {
    auto s = parseScenario(c.line);
    ASSERT_EQ(s.errors.size(), 1u) << c.line;
    EXPECT_EQ(s.errors[0].reason, c.reason) << c.line;
    EXPECT_TRUE(s.commands.empty()) << c.line;
  }
}

TEST(Scenario, ErrorsNameTheLineAndItsTextWithoutTheComment) {
  auto s = parseScenario("wait 1\n\n# only a comment\n  bogus 2   # why\nframes 1");
  ASSERT_EQ(s.errors.size(), 1u);
  EXPECT_EQ(s.errors[0].message(), "line 4: bogus 2: unknown command 'bogus'");
  ASSERT_EQ(s.commands.size(), 2u);
  EXPECT_EQ(s.commands[0].line, 1);
  EXPECT_EQ(s.commands[1].line, 5);
}

// A root with a door (a button) and, above it, a blocker that hides nothing unless asked.
struct Room {
  StagedRuntime staged;
  std::shared_ptr<Button> door = std::make_shared<Button>();
  // Not on the stage until a test adds it to the root.
  std::shared_ptr<Clip> blocker = solidClip("blocker", 50, 50, 300);
  // Null unless a test sets it, and then paths starting at level do not resolve.
  DisplayObject::Ptr level;
  // The transparent std::less<> lets find() take the string_view key without building a string.
  std::map<std::string, Value, std::less<>> recorded;
  std::ostringstream out, err;
  std::function<ScreenshotResult(const std::string&)> screenshot;

  // The door needs the shape: an object showing nothing on the stage cannot be tapped. Its field
  // clicks, counted by a listener, is what the tests read to see where a click landed.
  Room() {
    door->setName("door");
    door->setX(100), door->setY(100);
    Art a;
    a.w = 100, a.h = 100;
    door->addChild(std::make_shared<Shape>(a));
    staged.root->addChild(door);
    countClicks(door);
    countClicks(blocker);
  }
  static void countClicks(const DisplayObject::Ptr& o) {
    // The object holds its listener, so capturing a shared pointer to it would form a cycle and
    // neither would be freed.
    std::weak_ptr<DisplayObject> weak = o;
    o->addListener(EventType::Click, {nullptr, "count"}, [weak](Event&) {
      if (auto p = weak.lock()) p->setField("clicks", p->number("clicks") + 1);
    });
  }
  // The callbacks hold this Room's address, so it must outlive the host and stay where it is. The
  // root, level and service values are looked up at each call, but screenshot is copied here and
  // has to be set before host() is called.
  ScenarioHost host() {
    ScenarioHost host;
    host.root = [this] { return staged.root; };
    host.level = [this] { return level; };
    host.service = [this](std::string_view key) -> std::optional<Value> {
      auto it = recorded.find(key);
      // No value is different from an empty or zero one: the runner reports it as "got nothing".
      if (it == recorded.end()) return std::nullopt;
      return it->second;
    };
    host.screenshot = screenshot;
    return host;
  }
  // Both streams keep growing if a test runs more than one script in the same Room.
  ScenarioOutcome run(const std::string& text) { return runScenario(text, staged.rt, host(), out, err); }
};

TEST(Scenario, FailuresPrintTheLineAndWhatWasThereThenTheTally) {
  Room f;
  f.recorded["ads:banners"] = 2.0;
  auto r = f.run(
      "expect root:x == 0\n"
      "expect root:x == 5   # off by five\n"
      "expect root.gone:onstage == true\n"
      "expect ads:banners == 2\n"
      "expect sound:playing == 1\n"
      "expect root.door:label == \"\"\n");
  EXPECT_EQ(f.out.str(),
            "FAIL line 2: expect root:x == 5 (got 0)\n"
            "FAIL line 3: expect root.gone:onstage == true (got nothing)\n"
            "FAIL line 5: expect sound:playing == 1 (got nothing)\n"
            "FAIL line 6: expect root.door:label == \"\" (got nothing)\n"
            "2 passed, 4 failed\n");
  EXPECT_EQ(f.err.str(), "");
  EXPECT_EQ(r.status, ScenarioOutcome::kFailed);
  EXPECT_EQ(r.passed, 2);
}

TEST(Scenario, AllPassingExitsZero) {
  Room f;
  // A path without a property asks whether it resolves: the root does, while the missing child and
  // the null level do not.
  auto r = f.run("expect root == true\nexpect root.gone == false\nexpect level == false\n");
  EXPECT_EQ(f.out.str(), "3 passed, 0 failed\n");
  EXPECT_EQ(r.status, ScenarioOutcome::kPassed);
}

TEST(Scenario, MalformedLineStopsBeforeAnythingRuns) {
  Room f;
  auto r = f.run("set root:x 5\nframes 2\nwait 1x\n");
  EXPECT_EQ(r.status, ScenarioOutcome::kStopped);
  EXPECT_EQ(f.err.str(), "line 3: wait 1x: '1x' is not a whole non-negative number\n");
  EXPECT_EQ(f.out.str(), "");
  EXPECT_EQ(f.staged.root->x(), 0);
  EXPECT_EQ(f.staged.rt.frameCount(), 0u);
}

TEST(Scenario, CommandsThatCannotRunStopNamingTheLine) {
  struct Case {
    std::string step, reason;
    // Runs before the script, to bring the stage into the state that makes the step impossible;
    // null if the plain Room already does.
    std::function<void(Room&)> prepare;
  };
  // Failing to resolve differs from resolving to something unusable. With no level set, level.door
  // is not found; with a level that was never added to the root, the path resolves but the object
  // is not on the stage.
  const Case cases[] = {
      {"tap root.nothere", "the path does not resolve", nullptr},
      {"press level.door", "the path does not resolve", nullptr},
      {"tap root.door", "the object is hidden", [](auto& f) { f.staged.root->setVisible(false); }},
      {"move root.door", "the object is off the stage", [](auto& f) { f.door->setX(5000); }},
      {"tap root.door", "the object shows nothing on the stage", [](auto& f) { f.door->setScaleX(0); }},
      {"tap level", "the object is not on the stage", [](auto& f) { f.level = solidClip("level"); }},
      {"set root.nothere:x 1", "the path does not resolve", nullptr},
      {"set root:x high", "x takes a number", nullptr},
      {"set root:frame 9", "frame 9 is not within 1..1", nullptr},
      {"set root:frame levelpage", "the clip has no label 'levelpage'", nullptr},
      {"set root.door:frame 1", "the object has no timeline", nullptr},
      {"set root:onstage false", "onstage cannot be set", nullptr},
  };
  for (const auto& c : cases) {
    Room f;
    if (c.prepare) c.prepare(f);
    auto r = f.run("frames 1\n" + c.step + "\nframes 1\n");
    EXPECT_EQ(r.status, ScenarioOutcome::kStopped) << c.step;
    EXPECT_EQ(f.err.str(), "line 2: " + c.step + ": " + c.reason + "\n");
    EXPECT_EQ(f.out.str(), "") << c.step;
    // One frame shows that the line before the step was played and the line after it was not.
    EXPECT_EQ(f.staged.rt.frameCount(), 1u) << c.step;
  }
}

// A tap aims at a place, not at an object, so whatever lies on top there gets the click even
// though the script named the door.
TEST(Scenario, TapGoesThroughHitTestingSoABlockerOnTopTakesIt) {
  struct Case {
    bool blockerShown;
    double doorClicks, blockerClicks;
  };
  for (auto c : {Case{true, 0, 1}, Case{false, 1, 0}}) {
    Room f;
    // Added after the door, so it lies above it.
    f.staged.root->addChild(f.blocker);
    f.blocker->setVisible(c.blockerShown);
    // The tap is delivered by the coming frame, so without "frames 1" neither count would change.
    auto r = f.run("tap root.door\nframes 1\n");
    EXPECT_EQ(r.status, ScenarioOutcome::kPassed) << f.err.str();
    EXPECT_EQ(f.door->number("clicks"), c.doorClicks);
    EXPECT_EQ(f.blocker->number("clicks"), c.blockerClicks);
  }
}

TEST(Scenario, InputWaitsForTheComingFrame) {
  Room f;
  // The clicks field is set first because an unset one reads as nothing, not 0. The waits end at
  // 10 and 40 ms, on either side of the first frame, so only the second sees the click. Press,
  // move and release all fall before one frame and still arrive in order, which is why the release
  // away from the door makes no click.
  auto r = f.run(
      "set root.door:clicks 0\n"
      "tap root.door\n"
      "expect root.door:clicks == 0\n"
      "wait 10\n"  // the first frame falls at 33 ms
      "expect root.door:clicks == 0\n"
      "wait 30\n"
      "expect root.door:clicks == 1\n"
      "press root.door\n"
      "move 0 0\n"
      "release\n"
      "frames 1\n"
      "expect root.door:clicks == 1\n"  // released elsewhere: no click
      "press root.door\n"
      "release\n"
      "frames 1\n"
      "expect root.door:clicks == 2\n");
  EXPECT_EQ(f.out.str(), "5 passed, 0 failed\n");
  EXPECT_EQ(r.status, ScenarioOutcome::kPassed);
}

TEST(Scenario, SetWritesPropertiesAndFieldsAtOnce) {
  Room f;
  auto note = std::make_shared<TextField>(100, 20);
  note->setName("note");
  f.staged.root->addChild(note);
  // No frame is run, so each value must be readable straight after its set. A name that is no
  // property, such as free, becomes a field. Rotation reads back as the equivalent angle, 320 -
  // 360 = -40.
  auto r = f.run(
      "set root.door:x 40\n"
      "set root.door:visible false\n"
      "set root.note:text \"two words\"\n"
      "set root:free 3\n"
      "expect root.door:x == 40\n"
      "expect root.door:visible == false\n"
      "expect root.note:text == \"two words\"\n"
      "expect root:free == 3\n"
      "set root:rotation 320\n"
      "expect root:rotation == -40\n");
  EXPECT_EQ(f.out.str(), "5 passed, 0 failed\n");
  EXPECT_EQ(r.status, ScenarioOutcome::kPassed);
}

TEST(Scenario, ComparesByTheKindOfTheExpectedValue) {
  struct Case {
    std::string stored, expectation;
    bool holds;
  };
  // The expected side picks the comparison. Against a number, true counts as 1 and the text "12"
  // as 12, so "12" > 9 holds although it would not in text order. Against a boolean, 1 is true and
  // 0 false, but the text open is not true. Against a text, the number 12 becomes "12" and order
  // is alphabetical.
  const Case cases[] = {
      {"3", "== 3", true},           {"3", "< 4", true},
      {"3", ">= 3.5", false},        {"true", "== 1", true},
      {"true", "== true", true},     {"true", "!= false", true},
      {"1", "== true", true},        {"0", "== false", true},
      {"open", "== open", true},     {"open", "== \"open\"", true},
      {"open", "!= shut", true},     {"open", "== true", false},
      {"12", "== \"12\"", true},     {"\"12\"", "== 12", true},
      {"\"12\"", "> 9", true},       {"abc", "< abd", true},
      {"true", "== \"true\"", true},
  };
  for (const auto& c : cases) {
    Room f;
    auto r = f.run("set root:v " + c.stored + "\nexpect root:v " + c.expectation + "\n");
    EXPECT_EQ(r.passed, c.holds ? 1 : 0) << c.stored << " " << c.expectation << ": " << f.out.str();
  }
}

// A caller moving the clock itself, one display frame a step as a window does, plays what run()
// plays: a click that a timer answers between frames, waits ending between frames, `frames 0`.
TEST(Scenario, SteppedPlayMatchesARunWhateverTheSteps) {
  // The click lands in the frame at 33 ms and its timer fires about 20 ms later, near 53. So x is
  // still 100 when the first wait ends at 50 and 120 when the next ends at 57. After the second
  // tap the last check comes 1 ms after the click's frame, too early for that timer, so x stays
  // 120 while clicks is already 2.
  const std::string text =
      "tap root.door\n"
      "wait 50\n"
      "expect root.door:clicks == 1\n"
      "expect root.door:x == 100\n"
      "wait 7\n"
      "expect root.door:x == 120\n"
      "frames 0\n"
      "frames 2\n"
      "tap root.door\n"
      "frames 1\n"
      "wait 1\n"
      "expect root.door:clicks == 2\n"
      "expect root.door:x == 120\n";
  auto prepare = [](Room& f) {
    f.door->addListener(EventType::Click, {nullptr, "move"}, [&f](Event&) {
      f.staged.rt.scheduler().delay(20, [&f] { f.door->setX(f.door->x() + 20); });
    });
  };
  Room whole;
  prepare(whole);
  ScenarioOutcome ran = whole.run(text);

  Room stepped;
  prepare(stepped);
  Scenario scenario = parseScenario(text);
  ScenarioRunner runner(stepped.staged.rt, stepped.host(), stepped.out, stepped.err);
  ASSERT_TRUE(runner.begin(scenario));
  // begin() accepts the script but plays nothing, so there is no current command yet.
  EXPECT_EQ(runner.current(), nullptr);
  std::vector<std::string> waits;
  // Each call plays commands until one needs time to pass and returns the time it waits for, or
  // nothing at the end. A wait that is not over yet is returned again, so its text may be recorded
  // more than once.
  while (auto until = runner.playUntilWait()) {
    waits.push_back(runner.current()->text);
    Runtime& rt = stepped.staged.rt;
    // Stops at the next frame or the end of the wait, whichever is sooner. Going past the end
    // would play the following commands later than run() does.
    rt.advanceTo(std::min(*until, Runtime::frameTime(rt.frameCount() + 1)));
  }
  EXPECT_EQ(ran.status, ScenarioOutcome::kPassed) << whole.out.str() << whole.err.str();
  EXPECT_EQ(runner.outcome().status, ran.status);
  EXPECT_EQ(runner.outcome().passed, ran.passed);
  EXPECT_EQ(stepped.out.str(), whole.out.str());
  EXPECT_EQ(stepped.staged.rt.now(), whole.staged.rt.now());
  EXPECT_EQ(stepped.staged.rt.frameCount(), whole.staged.rt.frameCount());
  // 50 ms are two steps (33, 50), 7 one, two frames two, one frame one, 1 ms one.
  EXPECT_EQ(waits, (std::vector<std::string>{"wait 50", "wait 50", "wait 7", "frames 2", "frames 2",
                                             "frames 1", "wait 1"}));
  EXPECT_FALSE(runner.playUntilWait());
}

TEST(Scenario, SteppedPlayStopsAndRefusesAsRunDoes) {
  Room f;
  Scenario malformed = parseScenario("wait 1x\n");
  ScenarioRunner runner(f.staged.rt, f.host(), f.out, f.err);
  // A refused script leaves the runner with nothing to play and a stopped outcome, and the same
  // runner can then begin another.
  EXPECT_FALSE(runner.begin(malformed));
  EXPECT_FALSE(runner.playUntilWait());
  EXPECT_EQ(runner.outcome().status, ScenarioOutcome::kStopped);

  Scenario stops = parseScenario("wait 5\ntap root.nothere\nwait 5\n");
  ASSERT_TRUE(runner.begin(stops));
  // The result is a time on the runtime's clock, not a remaining length; they agree here because
  // the clock is still at 0.
  EXPECT_EQ(runner.playUntilWait(), 5);
  f.staged.rt.advanceTo(5);
  EXPECT_FALSE(runner.playUntilWait());
  EXPECT_EQ(runner.outcome().status, ScenarioOutcome::kStopped);
  // After a stop, current() stays on the command that could not run.
  EXPECT_EQ(runner.current()->line, 2);
  EXPECT_EQ(f.err.str(),
            "line 1: wait 1x: '1x' is not a whole non-negative number\n"
            "line 2: tap root.nothere: the path does not resolve\n");
  EXPECT_EQ(f.out.str(), "");
}

TEST(Scenario, ScreenshotWithoutARendererFailsTheLine) {
  Room f;
  // Room leaves the screenshot callback empty. That counts as a failed line and not as a stop, so
  // the tally is still printed.
  auto r = f.run("screenshot out.png\n");
  EXPECT_EQ(f.out.str(),
            "FAIL line 1: screenshot out.png (no screenshots in this build)\n0 passed, 1 failed\n");
  EXPECT_EQ(r.status, ScenarioOutcome::kFailed);
}

// Pictures written in the background: each outcome is waited for before anything later is
// reported, so the lines come out in the scenario's order whenever the files are done.
TEST(Scenario, ScreenshotsWrittenLaterAreReportedInOrder) {
  struct Case {
    std::string script, out, err;
    ScenarioOutcome::Status status;
    size_t shots;
  };
  // A picture that is written adds nothing to the passed count; only one that is not written is
  // tallied, as a failure. In the second case the failed picture must be reported even though the
  // next line stops the play, and a stop prints no tally.
  const Case cases[] = {
      {"screenshot bad.png\nscreenshot good.png\nexpect root:x == 5\nscreenshot bad.png\n",
       "FAIL line 1: screenshot bad.png (not written)\nFAIL line 3: expect root:x == 5 (got 0)\n"
       "FAIL line 4: screenshot bad.png (not written)\n0 passed, 3 failed\n",
       "", ScenarioOutcome::kFailed, 3},
      {"screenshot bad.png\ntap root.gone\n", "FAIL line 1: screenshot bad.png (not written)\n",
       "line 2: tap root.gone: the path does not resolve\n", ScenarioOutcome::kStopped, 1},
      {"screenshot good.png\nexpect root:x == 0\n", "1 passed, 0 failed\n", "", ScenarioOutcome::kPassed, 1},
  };
  for (const auto& c : cases) {
    Room f;
    std::vector<std::string> done;
    f.screenshot = [&done](const std::string& file) -> ScreenshotResult {
      // A deferred task runs when its future is waited on, not before. A name therefore reaches
      // done only if the runner waited for that picture, and a dropped future would leave the
      // count short.
      return std::async(std::launch::deferred, [&done, file] {
        done.push_back(file);
        return file == "good.png";
      });
    };
    auto r = f.run(c.script);
    EXPECT_EQ(f.out.str(), c.out) << c.script;
    EXPECT_EQ(f.err.str(), c.err) << c.script;
    EXPECT_EQ(r.status, c.status) << c.script;
    EXPECT_EQ(done.size(), c.shots) << "every picture waited for: " << c.script;
  }
}

}  // namespace
