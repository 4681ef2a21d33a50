// Level 10 from its shipped library: the ring machine's start reaches its goal by ring turns and
// swaps (found by a search over the shipped start and goal, then tapped), a solve whose view was
// left within the solve delay, and the store room's one automatic zoom with its back press.
#include <gtest/gtest.h>

#include <filesystem>

#include "fake_shell.h"
#include "framework/framework_registry.h"
#include "framework/level_scene.h"
#include "level_harness.h"
#include "platform/content_loader.h"
#include "puzzles/register.h"
#include "puzzles/ring_swap_rules.h"
#include "ring_swap_search.h"

namespace velmora::test {

namespace {

namespace rs = ring_swap;

class Level10Test : public LevelHarness {
 public:
  void SetUp() override {
    addPuzzleKinds(registry);
    registry.registerVocabulary(vocabulary);
    auto libs =
        loadLibraries(rt.content(), {std::filesystem::path(VELMORA_ASSETS) / "level10.json"}, vocabulary);
    registry.installClasses(rt.content(), libs);
    show("level10");
    rt.advanceFrames(1);  // frame 1 plays on into room 1
    wait(0);
  }

  std::string label() { return std::string(level->currentLabel()); }
  double roomScale() { return at("baseImage")->scaleX(); }
  void zoomInto(int place) {
    tap("hit" + std::to_string(place));
    wait(1000);
  }
  // Room 1's chart switches the machine on; the passage leads to room 2, whose machine leads to "ops".
  void toTheMachine(bool chart = true) {
    if (chart) {
      zoomInto(2);
      tap("pback_btn");
      wait(500);
    }
    zoomInto(10);
    ASSERT_EQ(label(), "s1");
    zoomInto(14);
    ASSERT_EQ(label(), "ops");
  }
  void toRoom2FromRoom1() {
    zoomInto(10);
    ASSERT_EQ(label(), "s1");
  }

  // Moves from the shipped start to the shipped goal, found by the rings' searches.
  std::vector<RingMove> plan() {
    const auto& p = rt.content().symbol("rotatePzl_lvl3")->params;
    auto start = p.at("start").get<std::vector<int>>();
    auto goalList = p.at("goal").get<std::vector<int>>();
    rs::Board b{};
    for (size_t i = 0; i < start.size(); ++i) b[i + 1] = start[i];
    std::array<int, 4> goal{};
    for (size_t i = 0; i < 4; ++i) goal[i] = goalList[i];
    EXPECT_EQ(rs::checkStart(b, goal), "");
    auto found = solveRings(b, goal);
    if (!found) ADD_FAILURE() << "the shipped start never reaches the shipped goal";
    return found.value_or(std::vector<RingMove>{});
  }
  void play(const std::vector<RingMove>& moves) {
    for (const RingMove& m : moves) {
      if (m.turn) {
        tap("rotatePzl_lvl3.s" + std::to_string(m.ring));
        wait(300);
      } else {
        auto k = static_cast<size_t>(m.ring - 1);
        tap("rotatePzl_lvl3.l" + std::to_string(rs::kGoalPartners[k]));
        tap("rotatePzl_lvl3.l" + std::to_string(rs::kGoalTiles[k]));
      }
    }
  }
};

TEST_F(Level10Test, TheFoundMovesTappedSolveTheRingsAndTheStoreRoomZoomsOnceByItself) {
  toTheMachine();
  auto moves = plan();
  ASSERT_FALSE(moves.empty());
  play(moves);
  wait(300);
  EXPECT_TRUE(flag("vvps"));
  ASSERT_EQ(label(), "s1");
  EXPECT_TRUE(flag("sk"));
  EXPECT_TRUE(at("pbackk_btn")->visible());
  EXPECT_FALSE(at("nxtbtn")->visible());
  EXPECT_FALSE(at("hit14")->visible());
  wait(1000);
  EXPECT_DOUBLE_EQ(roomScale(), 3);
  EXPECT_EQ(std::dynamic_pointer_cast<Clip>(at("baseImage.tbl.vc"))->currentFrame(), 2);

  // One press goes through room 1 to room 2 whole.
  tap("pbackk_btn");
  EXPECT_EQ(label(), "s1");
  EXPECT_DOUBLE_EQ(roomScale(), 1);
  EXPECT_FALSE(at("pbackk_btn")->visible());
  EXPECT_TRUE(at("nxtbtn")->visible());
  EXPECT_TRUE(at("hit14")->visible());
  EXPECT_FALSE(flag("smyback1"));

  // Never again by itself; the machine's place now only zooms, and back zooms out.
  tap("nxtbtn");
  ASSERT_EQ(label(), "bg1");
  toRoom2FromRoom1();
  wait(1000);
  EXPECT_DOUBLE_EQ(roomScale(), 1);
  EXPECT_TRUE(at("nxtbtn")->visible());
  zoomInto(14);
  EXPECT_EQ(label(), "s1");
  EXPECT_DOUBLE_EQ(roomScale(), 10);
  tap("pbackk_btn");
  wait(500);
  EXPECT_DOUBLE_EQ(roomScale(), 1);
  EXPECT_TRUE(at("nxtbtn")->visible());
}

TEST_F(Level10Test, LeavingTheMachineWithinTheSolveDelayStillSolvesItAndTheNextEntryZooms) {
  toTheMachine();
  play(plan());
  tap("pb_btn");  // back to room 2 before the solve comes due
  ASSERT_EQ(label(), "s1");
  wait(300);
  EXPECT_TRUE(flag("vvps"));
  EXPECT_EQ(label(), "s1");
  EXPECT_FALSE(flag("sk"));
  EXPECT_DOUBLE_EQ(roomScale(), 1);
  EXPECT_TRUE(at("nxtbtn")->visible());

  tap("nxtbtn");
  toRoom2FromRoom1();
  EXPECT_TRUE(flag("sk"));
  EXPECT_TRUE(at("pbackk_btn")->visible());
  wait(1000);
  EXPECT_DOUBLE_EQ(roomScale(), 3);
}

TEST_F(Level10Test, WithoutTheChartTheRingsSetRightReportNothing) {
  toTheMachine(false);
  EXPECT_FALSE(flag("ph6"));
  play(plan());
  wait(600);
  EXPECT_FALSE(flag("vvps"));
  EXPECT_EQ(label(), "ops");
  tap("pb_btn");
  EXPECT_EQ(label(), "s1");
  EXPECT_FALSE(at("pbackk_btn")->visible());
}

}  // namespace

}  // namespace velmora::test
