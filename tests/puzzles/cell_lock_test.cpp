/*
 * Opens cell locks by tapping them in a loaded level, and checks when a lock solves and what the
 * level receives. Two parameterised tests run for each row of kLocks; the single tests below them
 * cover behaviour of particular locks. Lock reads the cell count, answer, gate and effects from
 * the same content the game uses, so the tests hold no answers of their own. The usual order is to
 * build the world, then the Lock, wait out the wiring delay, set cells and gate, make the solving
 * tap, and wait out the solve delay before reading flags, log and frames.
 */
#include "puzzles/cell_lock.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "puzzle_world.h"
#include "puzzles/puzzle_params.h"

using namespace velmora;
using velmora::test::PuzzleWorld;

namespace {

// The cls string serves twice: it finds the symbol's parameters in the content, and it names the
// generated test. It must therefore be unique in the table and hold only letters, digits and
// underscores, as GoogleTest requires of such names.
struct LockCase {
  const char* cls;
  const char* library;
  const char* level;
  const char* path;  // from the level
};

// Every zoom-level lock, where its level's artwork holds it.
const LockCase kLocks[] = {
    {"numPzl1_lvl6", "level8", "level8", "panel3_mc.obj5.numPzl1_lvl6"},
    {"numPzl2_lvl6", "level8", "level8", "baseImage.numPzl2_lvl6"},
    {"numPzl3_lvl6", "level8", "level8", "baseImage.numPzl3_lvl6"},
    {"numPzl4_lvl6", "level8", "level8", "baseImage.numPzl4_lvl6"},
    {"numPzl1_lvl2", "level9", "level9", "panel4_mc.object4.numPzl1_lvl2"},
    {"numPzl2_lvl2", "level9", "level9", "baseImage.numPzl2_lvl2"},
    {"numPzl1_lvl3", "level10", "level10", "baseImage.numPzl1_lvl3"},
    {"numPzl2_lvl3", "level10", "level10", "baseImage.numPzl2_lvl3"},
    {"numPzl3_lvl3", "level10", "level10", "panel2_mc.object3.numPzl3_lvl3"},
    {"numPzl4_lvl3", "level10", "level10", "baseImage.numPzl4_lvl3"},
    {"numPzl5_lvl3", "level10", "level10", "baseImage.numPzl5_lvl3"},
    {"numPzl1_lvl4", "level11", "level11", "baseImage.numPzl1_lvl4"},
    {"numPzl2_lvl4", "level11", "level11", "baseImage.numPzl2_lvl4"},
    {"numPzl3_lvl4", "level11", "level11", "baseImage.numPzl3_lvl4"},
    {"numPzl4_lvl4", "level11", "level11", "panel4_mc.obj8.numPzl4_lvl4"},
    {"numPzl5_lvl4", "level11", "level11", "baseImage.numPzl5_lvl4"},
    {"numPzl6_lvl4", "level11", "level11", "baseImage.numPzl6_lvl4"},
    {"numPzl7_lvl4", "level11", "level11", "baseImage.numPzl7_lvl4"},
    {"numPzl8_lvl4", "level11", "level11", "panel9_mc.obj12.numPzl8_lvl4"},
    {"numPzl9_lvl4", "level11", "level11", "baseImage.numPzl9_lvl4"},
    {"puzzleb1", "level2", "level2", "puzzleb1"},
    {"puzzleb2", "level2", "level2", "puzzleb2"},
    {"puzzleb3", "level2", "level2", "puzzleb3"},
    {"puzzleb4", "level2", "level2", "puzzleb4"},
    {"puzzlec1", "level3", "level3", "puzzlec1"},
    {"colorpuz", "level3", "level3", "colorpuz"},
    {"roomnopuz", "level3", "level3", "roomnopuz"},
    {"ssnnopuz", "level3", "level3", "ssnnopuz"},
    {"puzzled1", "level4", "level4", "panel1_mc.tabletbox.puzzled1"},
    {"puzzled2", "level4", "level4", "puzzled2"},
    {"puzzled3", "level4", "level4", "puzzled3"},
    {"puzzled4", "level4", "level4", "puzzled4"},
    {"puzzled5", "level4", "level4", "puzzled5"},
    {"puzzlee1", "level5", "level5", "panel4_mc.toolbox.puzzlee1"},
    {"puzzlee2", "level5", "level5", "puzzlee2"},
    {"puzzlef1", "level6", "level6", "puzzlef1"},
    {"puzzlef2", "level6", "level6", "puzzlef2"},
    {"puzzlef3", "level6", "level6", "puzzlef3"},
    {"puzzlef4", "level6", "level6", "puzzlef4"},
    {"puzzlef5", "level6", "level6", "puzzlef5"},
    {"puzzleg1", "level7", "level7", "puzzleg1"},
    {"puzzleg2", "level7", "level7", "puzzleg2"},
    {"puzzleg3", "level7", "level7", "puzzleg3"},
    {"puzzleg4", "level7", "level7", "puzzleg4"},
    {"puzzleg5", "level7", "level7", "puzzleg5"},
    {"puzzleg6", "level7", "level7", "puzzleg6"},
};

// The lock as its content describes it.
struct Lock {
  // Held by reference, so the world must outlive the Lock. In the tests it is declared first.
  PuzzleWorld& world;
  std::string path;
  // The number of cells, and the number of frames a cell steps through before it is back at its
  // first.
  int n, k;
  // Target frames, stored from index 0 while cells are numbered from 1: cell i has its target in
  // answer[i - 1].
  std::vector<int> answer;
  // Name prefixes of the clips that take the taps and of the clips that show the state. They may
  // be the same clips.
  std::string control, cell;
  SolveEffects row;

  // The json at() calls throw if cells, states or answer is missing, so a lock without them fails
  // here and not later with a misleading result.
  Lock(PuzzleWorld& w, const LockCase& c) : world(w), path(c.path) {
    const auto& p = w.rt.content().symbol(c.cls)->params;
    n = p.at("cells"), k = p.at("states");
    answer = p.at("answer").get<std::vector<int>>();
    cell = p.value("cell", "s");
    // Read after cell, because cell is the default. With neither key present both become "s", and
    // a tap on s1 steps s1 itself.
    control = p.value("control", cell);
    row = puzzle_params::readRow(p);
  }
  std::string controlPath(int i) const { return path + "." + control + std::to_string(i); }
  std::string cellPath(int i) const { return path + "." + cell + std::to_string(i); }
  int cellFrame(int i) const { return world.frameOf(cellPath(i)); }
  void tap(int i) { world.tap(controlPath(i)); }
  // Taps until cell i shows frame f.
  void setCell(int i, int f) {
    // The guard stops after k taps, one full turn, so a cell that no longer reacts cannot hang the
    // test. With k = 4, going from frame 3 to frame 1 takes two taps. A cell already on f gets no
    // tap at all, which matters because a lock solves only at a tap.
    for (int guard = 0; cellFrame(i) != f && guard < k; ++guard) tap(i);
  }
  // The move-on effect has happened: the level on the jump's view, or the child on its frame.
  bool movedOn() const {
    // A jump is recognised by the level's label. For the other kind, the target is a path from the
    // level to a clip, and its frame is compared.
    if (row.moveOn.kind == MoveOn::Kind::Jump) return world.level->currentLabel() == row.moveOn.target;
    return world.frameOf(row.moveOn.target) == row.moveOn.frame;
  }
  // Used for negative checks, so one sign is enough: a solved flag, an entry in the level's log,
  // or the move-on. The log must have been empty before the step under test.
  bool anySolvedEffect() const {
    for (auto& f : row.solved) {
      if (world.level->flag(f)) return true;
    }
    return !world.level->log.empty() || movedOn();
  }
  // Sets all the gate fields together, then empties the log, so that later comparisons see only
  // what the lock itself causes.
  void setGate(bool on) {
    for (auto& g : row.gate) world.level->setField(g, on);
    world.level->log.clear();
  }
};

class CellLocks : public testing::TestWithParam<LockCase> {};

// First shows that a tap before wiring, a standing answer with the gate unset, and setting the
// gate without a tap all do nothing. Then it makes the solving tap and checks the delay, the
// effects and their order.
TEST_P(CellLocks, OpensOnlyAtATapThatLeavesTheAnswerWithTheGateSet) {
  PuzzleWorld world({GetParam().library}, GetParam().level);
  Lock lock(world, GetParam());
  // Stops here if the path leads nowhere, since the steps below all need the lock's clips.
  ASSERT_TRUE(world.at(lock.path)) << lock.path;

  lock.tap(1);  // within the first 300 ms: not wired yet
  EXPECT_EQ(lock.cellFrame(1), 1);
  world.wait(CellLock::kWiringMs);

  for (int i = 1; i <= lock.n; ++i) {
    if (i == lock.n && lock.row.gate.empty()) break;  // the last cell solves a gateless lock
    lock.setCell(i, lock.answer[static_cast<size_t>(i - 1)]);
  }
  int last = lock.n;
  if (!lock.row.gate.empty()) {
    // 400 ms is longer than the 300 ms between a solving tap and its effects, so a wrongly started
    // solve would have shown by the check.
    world.wait(400);
    EXPECT_FALSE(lock.anySolvedEffect()) << "solved with the gate unset";
    lock.setGate(true);
    world.wait(400);
    EXPECT_FALSE(lock.anySolvedEffect()) << "solved without a tap";
    // One cell through all its states: only the K-th tap leaves every cell on target again.
    for (int t = 1; t < lock.k; ++t) lock.tap(last);
    EXPECT_FALSE(lock.anySolvedEffect());
    // With k = 4 and a target of 3, the taps before this one showed 4, 1 and 2. This one shows 3
    // again, and is the first tap that leaves the full answer with the gate set.
    lock.tap(last);
  } else {
    lock.setCell(last, lock.answer[static_cast<size_t>(last - 1)]);
  }
  // Solved: no control reacts any more, and the level moves on 300 ms after the tap.
  int before = lock.cellFrame(1);
  lock.tap(1);
  EXPECT_EQ(lock.cellFrame(1), before);
  // With a delay of 300 ms this waits 150, which together with the time spent in taps is still too
  // early. The 200 ms that follow take the total past the delay.
  world.wait(CellLock::kSolveMs - 150);  // the taps took two frames each
  EXPECT_FALSE(lock.anySolvedEffect());
  world.wait(200);

  for (auto& f : lock.row.solved) EXPECT_TRUE(world.level->flag(f)) << f;
  // Builds the exact log. Solved flags a and b with consume step c would give set:a, set:b,
  // step:c, so a repeated or extra effect fails the comparison as well as a wrong order.
  std::vector<std::string> expected;
  for (auto& f : lock.row.solved) expected.push_back("set:" + f);
  if (!lock.row.consume.empty()) expected.push_back("step:" + lock.row.consume);
  EXPECT_EQ(world.level->log, expected);  // the flag first, then the consume step
  if (!lock.row.consume.empty()) {
    EXPECT_EQ(world.level->consumed[lock.row.consume], 1);
  }
  EXPECT_TRUE(lock.movedOn());
  // The streamed front() is evaluated only when the expectation fails, so it is not called on an
  // empty list.
  EXPECT_TRUE(world.level->strays.empty()) << world.level->strays.front();
}

// The solve completes against the level it was solved in, though the lock has left with its
// view: the flags, then the consume step, then a jump of the level (a send may find its clip
// gone, and then reaches nothing).
TEST_P(CellLocks, LeavingWithinTheSolveDelayStillSolvesAgainstTheLevel) {
  PuzzleWorld world({GetParam().library}, GetParam().level);
  Lock lock(world, GetParam());
  world.wait(CellLock::kWiringMs);
  // Leaves the last cell for the branches below, so that the solve starts as late as possible
  // before the view changes.
  for (int i = 1; i < lock.n; ++i) lock.setCell(i, lock.answer[static_cast<size_t>(i - 1)]);
  if (lock.row.gate.empty()) {
    lock.setCell(lock.n, lock.answer.back());  // this tap solves
  } else {
    lock.setCell(lock.n, lock.answer.back());
    lock.setGate(true);
    // The last cell is already on target, but setting the gate opens nothing by itself. A full
    // turn of k taps brings it back to the target, and the last of them solves.
    for (int t = 0; t < lock.k; ++t) lock.tap(lock.n);
  }
  world.go("s1");  // the room frame goes, and the lock with it
  // Outlasts the solve delay, which began before the view changed.
  world.wait(500);
  for (auto& f : lock.row.solved) EXPECT_TRUE(world.level->flag(f)) << f;
  std::vector<std::string> expected;
  for (auto& f : lock.row.solved) expected.push_back("set:" + f);
  if (!lock.row.consume.empty()) expected.push_back("step:" + lock.row.consume);
  EXPECT_EQ(world.level->log, expected);
  // The jump is expected only if all its condition flags are set. They are read after the solve,
  // so flags set by this solve count too, and an empty list means the jump is unconditional.
  bool when = true;
  for (auto& f : lock.row.moveOn.when) when = when && world.level->flag(f);
  if (lock.row.moveOn.kind == MoveOn::Kind::Jump) {
    EXPECT_EQ(lock.movedOn(), when);
  }
}

// Tests are named after cls, so a failure shows which lock broke.
INSTANTIATE_TEST_SUITE_P(AllLevels, CellLocks, testing::ValuesIn(kLocks),
                         [](const testing::TestParamInfo<LockCase>& p) { return std::string(p.param.cls); });

// Here the tapped clips (s) and the showing clips (a) differ. A tap on s2 must step a2 alone,
// leaving its neighbour a1 and the tapped clip on frame 1.
TEST(CellLock, SeparateIndicatorsStepAndControlsKeepTheirFrames) {
  PuzzleWorld world({"level8"}, "level8");
  world.wait(CellLock::kWiringMs);
  world.tap("baseImage.numPzl2_lvl6.s2");
  EXPECT_EQ(world.frameOf("baseImage.numPzl2_lvl6.a2"), 2);
  EXPECT_EQ(world.frameOf("baseImage.numPzl2_lvl6.a1"), 1);
  EXPECT_EQ(world.frameOf("baseImage.numPzl2_lvl6.s2"), 1);
}

// Starting on frame 1, ten taps must end on frame 1 again.
TEST(CellLock, KTapsBringACellBack) {
  PuzzleWorld world({"level8"}, "level8");
  world.wait(CellLock::kWiringMs);
  for (int t = 0; t < 10; ++t) world.tap("baseImage.numPzl3_lvl6.s1");
  EXPECT_EQ(world.frameOf("baseImage.numPzl3_lvl6.s1"), 1);
}

// Finds a row by its cls. The result refers into the static table, so it stays valid, and an
// unknown name throws so that a typing error fails the test that made it.
const LockCase& member(std::string_view cls) {
  for (const auto& c : kLocks) {
    if (cls == c.cls) return c;
  }
  throw std::logic_error("no member " + std::string(cls));
}

TEST(CellLock, SwatchesOfTheColourLockPointButOnlyItsButtonsStepThem) {
  PuzzleWorld world({"level3"}, "level3");
  Lock lock(world, member("colorpuz"));
  world.wait(CellLock::kWiringMs);
  EXPECT_TRUE(world.at("colorpuz.s1")->handCursor());
  world.tap("colorpuz.s1");
  EXPECT_EQ(lock.cellFrame(1), 1);
  world.tap("colorpuz.z1");
  EXPECT_EQ(lock.cellFrame(1), 2);
  EXPECT_EQ(world.frameOf("colorpuz.z1"), 1);
  // Set before the cells, so that the tap completing the answer below can already solve.
  lock.setGate(true);
  for (int i = 1; i <= lock.n; ++i) lock.setCell(i, lock.answer[static_cast<size_t>(i - 1)]);
  // A hand cursor still present means that no solve has started, because setCell makes no tap for
  // a cell already on its frame. A full turn of cell 1 then supplies the missing tap.
  if (world.at("colorpuz.z1")->handCursor()) {  // the first cell's target may stand already
    for (int t = 0; t < lock.k; ++t) lock.tap(1);
  }
  // Checked before the wait: the controls lose their cursor at the solving tap, not when the
  // effects arrive.
  EXPECT_FALSE(world.at("colorpuz.z1")->handCursor());
  world.wait(CellLock::kSolveMs);
  EXPECT_TRUE(world.level->flag("openarrow"));
  EXPECT_EQ(world.level->consumed["freefun2"], 1);
}

// This solve sends a clip to a frame and leaves the level in its view, so the solved lock stays on
// stage and can still be tapped.
TEST(CellLock, RoomNumberLockStaysInertAndPlaysTheScreenOnce) {
  PuzzleWorld world({"level3"}, "level3");
  Lock lock(world, member("roomnopuz"));
  lock.setGate(true);
  world.wait(CellLock::kWiringMs);
  for (int i = 1; i <= lock.n; ++i) lock.setCell(i, lock.answer[static_cast<size_t>(i - 1)]);
  world.wait(CellLock::kSolveMs);
  ASSERT_EQ(world.frameOf("ssno_mc"), 2);
  EXPECT_EQ(world.level->currentLabel(), "room");
  // Moved off frame 2 by hand, so that a second solve would be seen as a return to 2.
  world.clip("ssno_mc")->gotoAndStop(6);  // the screen has played on
  // If the taps still worked, this full turn would end on the answer and solve again.
  for (int t = 0; t < lock.k; ++t) lock.tap(2);
  world.wait(CellLock::kSolveMs);
  EXPECT_TRUE(world.at("roomnopuz")->visible());
  EXPECT_EQ(lock.cellFrame(2), lock.answer[1]);
  EXPECT_EQ(world.frameOf("ssno_mc"), 6);
}

// Waits one second without a tap, to show that the lock's own timeline does not run on from frame
// 1.
TEST(CellLock, SymbolLockHoldsItsOwnFirstFrame) {
  PuzzleWorld world({"level6"}, "level6");
  world.wait(1000);
  EXPECT_EQ(world.frameOf("puzzlef4"), 1);
}

TEST(CellLock, SwitchesWaitForAllFourWiresAndTargetOneCountsUntapped) {
  PuzzleWorld world({"level4"}, "level4");
  Lock lock(world, member("puzzled1"));
  // The test relies on this: cell 1 starts on its target, so it can be left untapped.
  ASSERT_EQ(lock.answer[0], 1);
  // Three of the four gate fields. The last, ph6, is held back until the first attempt has failed.
  for (const char* f : {"ph3", "ph4", "ph5"}) world.level->setField(f, true);
  world.wait(CellLock::kWiringMs);
  for (int i = 2; i <= lock.n; ++i) lock.setCell(i, lock.answer[static_cast<size_t>(i - 1)]);
  lock.tap(lock.n), lock.tap(lock.n);  // a switch toggles: two taps and it is back
  EXPECT_EQ(lock.cellFrame(lock.n), lock.answer.back());
  world.wait(CellLock::kSolveMs);
  EXPECT_FALSE(world.level->flag("openswitch"));
  world.level->setField("ph6", true);
  lock.tap(lock.n), lock.tap(lock.n);  // cell 1 never tapped: its frame 1 is on target
  world.wait(CellLock::kSolveMs);
  EXPECT_TRUE(world.level->flag("openswitch"));
  EXPECT_EQ(world.frameOf("panel1_mc.tabletbox"), 3);
  // The move to frame 3 takes the lock away with the box's earlier artwork, so its path no longer
  // finds anything.
  EXPECT_FALSE(world.at("panel1_mc.tabletbox.puzzled1"));
}

TEST(CellLock, TwentySixTapsBringALetterWheelBack) {
  PuzzleWorld world({"level7"}, "level7");
  world.wait(CellLock::kWiringMs);
  // Tap 1 shows frame 2, tap 25 shows frame 26, and tap 26 wraps to frame 1.
  for (int t = 1; t <= 26; ++t) {
    world.tap("puzzleg4.z3");
    EXPECT_EQ(world.frameOf("puzzleg4.z3"), t == 26 ? 1 : t + 1);
  }
}

TEST(CellLock, LaterLockOfLevel11WaitsForTheEarlierOnesFlag) {
  PuzzleWorld world({"level11"}, "level11");
  // Counted from zero, these rows are numPzl7_lvl4 and numPzl9_lvl4. Inserting or moving rows
  // above them in kLocks changes which locks are tested.
  Lock later(world, kLocks[17]), earlier(world, kLocks[19]);
  world.wait(CellLock::kWiringMs);
  for (int i = 1; i <= later.n; ++i) later.setCell(i, later.answer[static_cast<size_t>(i - 1)]);
  world.wait(400);
  EXPECT_FALSE(world.level->flag("ph28"));
  // The first lock's gate stays as it was; only solving this second lock sets aa1, which the first
  // one waits for.
  earlier.setGate(true);
  for (int i = 1; i <= earlier.n; ++i) earlier.setCell(i, earlier.answer[static_cast<size_t>(i - 1)]);
  world.wait(400);
  ASSERT_TRUE(world.level->flag("aa1"));
  world.wait(400);
  EXPECT_FALSE(world.level->flag("ph28"));  // the standing combination opens nothing by itself
  // A full turn of cell 1 ends on the same answer, this time with the flag set, so its last tap
  // solves.
  for (int t = 0; t < later.k; ++t) later.tap(1);
  world.wait(400);
  EXPECT_TRUE(world.level->flag("ph28"));
  EXPECT_EQ(world.frameOf("baseImage.fbx"), 2);
}

}  // namespace
