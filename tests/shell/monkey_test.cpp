// Seeded random play over the shell's pages: taps (mostly on the controls of the page shown),
// drags, back keys, activation changes and waits. After every event the invariants must hold;
// a failure names the seed and the step, so `--gtest_filter` and the seed replay it.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "monkey_events.h"
#include "page_invariants.h"
#include "platform/net/digest.h"
#include "platform/runtime.h"
#include "platform/services/json_store.h"
#include "platform/stage.h"
#include "shell_test_host.h"

namespace velmora {
namespace {

constexpr int kSeeds = 20;
// Lists parents before their children. An invisible object cuts off its whole subtree, so controls
// on hidden pages are not picked; a control nested in another is listed as well.
void collectTargets(const DisplayObject::Ptr& o, std::vector<DisplayObject::Ptr>& out) {
  if (!o->visible()) return;
  bool control = o->kind() == DisplayObject::Kind::Button || o->hasListeners(EventType::MouseDown) ||
                 o->hasListeners(EventType::Click);
  if (control) out.push_back(o);
  for (auto& c : o->children()) collectTargets(c, out);
}

// Draws every choice from the one generator, so the seed fixes the whole play. An added, removed
// or reordered draw changes all later steps of each seed, and a recorded failure then no longer
// replays.
class Monkey {
 public:
  Monkey(uint64_t seed, test::ShellTestHost& host) : rng_(seed), h_(host) {}

  void step() {
    // Out of 100: 55 taps, 10 drags, 6 keys, 6 activation changes, 18 short waits and 5 long ones.
    int kind = pick(100);
    Runtime& rt = h_.rt();
    if (kind < 55) {
      // `target` stores the point it returns, so the release hits the same spot. Both events are
      // queued before a frame runs.
      rt.queueInput({InputEvent::Kind::Press, target()});
      rt.queueInput({InputEvent::Kind::Release, lastPoint_});
      h_.frames(1 + pick(3));
    } else if (kind < 65) {
      rt.queueInput({InputEvent::Kind::Press, target()});
      // One to four moves, each with its own frame, then a release somewhere unrelated to the
      // press.
      for (int i = 0, n = 1 + pick(4); i < n; ++i) {
        rt.queueInput({InputEvent::Kind::Move, randomPoint()});
        h_.frames(1);
      }
      rt.queueInput({InputEvent::Kind::Release, randomPoint()});
      h_.frames(1);
    } else if (kind < 71) {
      h_.key(pick(10) == 0 ? Key::Other : Key::Back);
    } else if (kind < 77) {
      rt.queueInput({pick(2) ? InputEvent::Kind::Activate : InputEvent::Kind::Deactivate});
      h_.frames(1);
    } else if (kind < 95) {
      h_.wait(pick(400));
    } else {
      h_.wait(1000 + pick(4000));
    }
  }

 private:
  // The distribution includes both ends, so the result runs from 0 to n - 1 and n must be at least
  // 1.
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  Point randomPoint() {
    // Reaches 20 units past each edge, so input off the stage is tried too. Braces evaluate left
    // to right, which keeps x the first draw.
    return {std::uniform_real_distribution<double>(-20, Stage::kWidth + 20)(rng_),
            std::uniform_real_distribution<double>(-20, Stage::kHeight + 20)(rng_)};
  }
  Point target() {
    std::vector<DisplayObject::Ptr> controls;
    collectTargets(h_.root().shared_from_this(), controls);
    // With no control on show the second draw is skipped; otherwise one tap in four goes to a
    // random point.
    if (controls.empty() || pick(4) == 0) return lastPoint_ = randomPoint();
    Rect b = controls[static_cast<size_t>(pick(static_cast<int>(controls.size())))]->stageBounds();
    return lastPoint_ = b.centre();
  }

  std::mt19937_64 rng_;
  test::ShellTestHost& h_;
  Point lastPoint_;
};

// Empty when the invariants hold, else what broke.
std::string brokenInvariant(test::ShellTestHost& h) {
  Mainclass& root = h.root();
  if (std::string why = test::rootPagesBroken(root); !why.empty()) return why;

  std::ifstream in(h.dataDir() / "Velmora.json", std::ios::binary);
  // A store that has not been written yet is no failure; one that exists must parse after every
  // event.
  if (in) {
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string why;
    if (!parseStore(bytes.str(), &why)) return "store unreadable: " + why;
  }
  if (h.services().sound.playing() > 1) return "more than one music loop";
  // Allows at most one running interval per level, so clocks started again without being stopped
  // show up once they pass that count.
  if (h.rt().scheduler().activeIntervals() > static_cast<size_t>(kLevelCount))
    return "stacked clock intervals";
  if (h.rt().stage().listenerCount(EventType::EnterFrame) > 1) return "per-frame listeners left on the stage";
  return {};
}

class ShellMonkey : public testing::TestWithParam<int> {};

TEST_P(ShellMonkey, InvariantsHoldOverRandomPlay) {
  const uint64_t seed = static_cast<uint64_t>(GetParam());
  std::string good = test::samplePackage(14), bad = test::samplePackage(15);
  // Flips one bit of the served bytes, while the digest given for level 15 is that of the intact
  // package. Its download must therefore fail the check, whereas level 14's passes.
  bad[bad.size() / 3] ^= 1;
  test::HostOptions o;
  o.packages = {{14, {"https://packages.test/14", sha256Hex(good)}},
                {15, {"https://packages.test/15", sha256Hex(test::samplePackage(15))}}};
  o.missingLevels = {9};
  o.seed = seed;
  test::ShellTestHost h(std::move(o));
  h.services().downloader.respond("https://packages.test/14", {good.begin(), good.end()});
  h.services().downloader.respond("https://packages.test/15", {bad.begin(), bad.end()});
  Monkey monkey(seed, h);
  for (int step = 0, events = test::monkeyEvents(); step < events; ++step) {
    monkey.step();
    std::string why = brokenInvariant(h);
    ASSERT_TRUE(why.empty()) << "seed " << seed << " step " << step << ": " << why << " (page "
                             << h.root().currentLabel() << ")";
  }
}

// The upper end of Range is excluded, so the seeds run from 1 to 20.
INSTANTIATE_TEST_SUITE_P(Seeds, ShellMonkey, testing::Range(1, kSeeds + 1), test::seedName);

}  // namespace
}  // namespace velmora
