/*
 * Loads walkthrough scenarios and plays one against a live game, a command at a time, slipping in
 * random harmless input before some taps. play hands each command to a scenario runner and calls
 * the caller's check after it and after each mixed-in event; the first fault ends the play. mixIn
 * draws one of five kinds of event, and the tap and drag kinds ask freePoint for a spot that no
 * control answers. The draws share one seeded engine, so adding, removing or reordering a draw
 * changes what a seed replays.
 */
#include "walkthrough_player.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/headless/scenario_runner.h"
#include "platform/headless/scenario_services.h"
#include "platform/stage.h"

namespace velmora::monkey {

namespace {

constexpr Rect kScreen{0, 0, Stage::kWidth, Stage::kHeight};

bool answersPointer(const DisplayObject& o) {
  return o.handCursor() || o.kind() == DisplayObject::Kind::Button || o.hasListeners(EventType::MouseDown) ||
         o.hasListeners(EventType::Click) || o.hasListeners(EventType::MouseUp);
}

// Coordinates are cut to whole numbers for the message, so 412.9 prints as 412; replaying needs
// the seed, not this text.
std::string at(Point p) { return "(" + std::to_string(int(p.x)) + ", " + std::to_string(int(p.y)) + ")"; }

}  // namespace

std::vector<Walkthrough> findWalkthroughs(const std::filesystem::path& folder) {
  static const std::regex kName("level([0-9]+)-walkthrough\\.scn");
  std::vector<Walkthrough> out;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    std::smatch m;
    std::string name = entry.path().filename().string();
    if (!std::regex_match(name, m, kName)) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    out.push_back({std::stoi(m[1]), entry.path(), parseScenario(text.str())});
  }
  // Directory order is unspecified, and the test picks a walkthrough by index, so a fixed order is
  // needed for a seed to replay the same levels. Comparing numbers puts level 10 after level 9,
  // where file names would not.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.level < b.level; });
  return out;
}

WalkthroughPlayer::Outcome WalkthroughPlayer::play(const Walkthrough& w, GameHost& h, int budget,
                                                   const Check& check) {
  Outcome o;
  if (!w.scenario.ok()) {
    o.broken = w.file.string() + ": " + w.scenario.errors.front().message();
    return o;
  }
  ScenarioHost host;
  host.root = [&h] { return std::static_pointer_cast<DisplayObject>(h.root().shared_from_this()); };
  host.level = [&h] { return h.root().currentLevel(); };
  host.service = recordedServiceReader(h.services());
  host.screenshot = [](const std::string&) { return true; };  // pictures are not the monkey's business
  std::ostringstream out, err;
  ScenarioRunner runner(h.rt(), host, out, err);
  for (const ScenarioCommand& c : w.scenario.commands) {
    // Mixed in only before a tap: the lines before it have settled what it acts on.
    if (c.kind == ScenarioCommand::Kind::Tap && pick(3) == 0) {
      for (int i = 0, n = 1 + pick(2); i < n && o.events < budget; ++i) {
        std::string event = mixIn(h);
        // Empty means the event gave up before touching the game, so there is nothing to count or
        // check; the attempt is still used up.
        if (event.empty()) continue;
        ++o.events;
        if (o.broken = check(event); !o.broken.empty()) return o;
      }
    }
    // Tested before a line runs, so a play whose last line takes the last event still counts as
    // complete. With 4 of 5 events used, one mixed-in event reaches the budget and the tap after
    // it is not played: complete stays false and broken stays empty.
    if (o.events >= budget) return o;
    Scenario one;
    one.commands = {c};
    // The runner and its streams serve the whole play; clearing them leaves only this line's
    // output in the messages below.
    out.str("");
    err.str("");
    ScenarioOutcome outcome = runner.run(one);
    ++o.events;
    std::string line = w.file.filename().string() + " line " + std::to_string(c.line) + " \"" + c.text + "\"";
    if (outcome.status == ScenarioOutcome::kStopped) {
      o.broken = line + " could not run: " + err.str();
      return o;
    }
    if (outcome.failed) o.missed.push_back(out.str());
    if (o.broken = check(line); !o.broken.empty()) return o;
  }
  o.complete = true;
  return o;
}

std::string WalkthroughPlayer::mixIn(GameHost& h) {
  switch (pick(5)) {
    case 0:
      return tapElsewhere(h);
    case 1:
      return dragElsewhere(h);
    case 2:
      return backKeyAnsweredNo(h);
    case 3:
      return optionsRoundTrip(h);
    default:
      return activation(h);
  }
}

// A point on the screen where nothing from the hit object up to the root answers the pointer.
bool WalkthroughPlayer::freePoint(GameHost& h, Point* p) {
  for (int attempt = 0; attempt < 20; ++attempt) {
    // Braces fix the order of the two draws, x before y; as function arguments their order would
    // be left to the compiler, and a seed could give other points.
    Point q{std::uniform_real_distribution<double>(0, Stage::kWidth)(rng_),
            std::uniform_real_distribution<double>(0, Stage::kHeight)(rng_)};
    bool free = true;
    for (auto o = h.rt().hoverTarget(q); o && free;
         o = o->parent() ? o->parent()->shared_from_this() : nullptr) {
      // Ancestors count because a press on a plain child can be answered by a listener above it.
      // The stage is left out, since a stage-wide release listener would otherwise rule out every
      // point that hits something.
      if (o->kind() != DisplayObject::Kind::Stage && answersPointer(*o)) free = false;
    }
    if (free && kScreen.contains(q)) {
      *p = q;
      return true;
    }
  }
  return false;
}

std::string WalkthroughPlayer::tapElsewhere(GameHost& h) {
  Point p;
  if (!freePoint(h, &p)) return {};
  h.tapAt(p);
  return "tap elsewhere " + at(p);
}

std::string WalkthroughPlayer::dragElsewhere(GameHost& h) {
  Point p;
  if (!freePoint(h, &p)) return {};
  std::string what = "drag elsewhere from " + at(p);
  h.rt().queueInput({InputEvent::Kind::Press, p});
  h.frames(1);
  for (int i = 0, n = 1 + pick(3); i < n; ++i) {
    Point q;
    // Stopping early still reaches the release below, at the last point sent, so the press is not
    // left held.
    if (!freePoint(h, &q)) break;
    p = q;
    h.rt().queueInput({InputEvent::Kind::Move, p});
    h.frames(1);
  }
  h.rt().queueInput({InputEvent::Kind::Release, p});
  h.frames(1);
  return what + " to " + at(p);
}

std::string WalkthroughPlayer::backKeyAnsweredNo(GameHost& h) {
  h.key(Key::Back);
  auto dialog = h.root().child("gamesClose_mc");
  if (!dialog || !dialog->visible()) return "back key";
  h.tap(dialog->child("no_btn"));
  h.wait(1000);  // the dialog fades out before the page takes presses again
  return "back key, no";
}

std::string WalkthroughPlayer::optionsRoundTrip(GameHost& h) {
  Mainclass& root = h.root();
  auto options = root.child("options");
  if (root.currentLabel() != "addlevel" || !options || !options->visible() || !options->onStage()) return {};
  h.tap(options);
  h.wait(600);
  auto panel = root.child("optionsPanel");
  // Even without a panel the button was tapped, so the function goes on to return a description
  // and the event gets checked.
  if (panel) h.tap(panel->child("closeOp"));
  h.wait(700);
  return "options round trip";
}

std::string WalkthroughPlayer::activation(GameHost& h) {
  h.rt().queueInput({InputEvent::Kind::Deactivate});
  int frames = 1 + pick(5);
  h.frames(frames);
  // Activate follows without fail, because the walkthrough's next line needs a game that is active
  // again.
  h.rt().queueInput({InputEvent::Kind::Activate});
  h.frames(1);
  return "deactivate for " + std::to_string(frames) + " frames, activate";
}

}  // namespace velmora::monkey
