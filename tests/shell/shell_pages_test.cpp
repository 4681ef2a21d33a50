// The shell's pages against the faults decided for them: the options panel and the clock it
// holds, the exit dialog's fade, late package completions, and hosts without a level.
#include <gtest/gtest.h>

#include <deque>

#include "platform/net/digest.h"
#include "platform/runtime.h"
#include "platform/services/json_store.h"
#include "shell_test_host.h"

namespace velmora {
namespace {

using test::HostOptions;
using test::ShellTestHost;

// Drives the whole shell through a test host: taps, keys and waits go in, and page labels, clocks,
// scene children and opened links are read back. Package bytes come from the host's own downloader
// or from one that holds its answers, so a test can choose whether they arrive before or after the
// player leaves. Many tests wait past the moment when a stale timer, fade or download would act,
// then check that it changed nothing.
constexpr const char* kUrl14 = "https://packages.test/level14.vpk";
constexpr const char* kUrl15 = "https://packages.test/level15.vpk";

std::vector<uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

// The digests are taken from the same sample bytes that HoldingDownloader serves, so its answers
// pass the check. The downloader is a plain pointer that is not owned here: tests declare it
// before the host so that it outlives it.
HostOptions withPackages(Downloader* downloader = nullptr) {
  std::string p14 = test::samplePackage(14), p15 = test::samplePackage(15);
  HostOptions o;
  o.packages = {{14, {kUrl14, sha256Hex(p14)}}, {15, {kUrl15, sha256Hex(p15)}}};
  o.downloader = downloader;
  return o;
}

// Holds every completion until the test releases it.
class HoldingDownloader : public Downloader {
 public:
  void fetch(const std::string& url, uint64_t generation, Done done) override {
    DownloadResult r;
    r.ok = true;
    r.body = bytesOf(test::samplePackage(url == kUrl14 ? 14 : 15));
    // The answer carries the generation of its own request, however late it is released.
    r.generation = generation;
    held.push_back({std::move(r), std::move(done)});
  }
  void poll() override {}
  bool busy() const override { return !held.empty(); }
  void releaseAll() {
    // The queue is moved out before any completion runs, so a completion that fetches again adds
    // to the new queue and waits for the next release instead of changing the one being walked.
    auto due = std::move(held);
    held.clear();
    for (auto& [r, done] : due) done(r);
  }
  std::deque<std::pair<DownloadResult, Done>> held;
};

int64_t seconds(ShellTestHost& h, int level) { return h.root().clocks().records().at(level).timeCount; }
bool ticking(ShellTestHost& h, int level) { return h.root().clocks().running(h.rt().scheduler(), level); }

TEST(OptionsPanel, HoldsTheClockWhileOpenAndCloseRestartsOneInterval) {
  ShellTestHost h;
  h.enterLevel(3);
  h.wait(3000);
  EXPECT_EQ(seconds(h, 3), 3);
  // The count with one clock running is the baseline. If closing the panel added an interval
  // instead of restarting the one, four rounds would raise this number, and the last 4 seconds
  // would count as more than 4.
  size_t intervals = h.rt().scheduler().activeIntervals();
  for (int round = 0; round < 4; ++round) {
    h.tap("options");
    h.wait(5000);
    EXPECT_EQ(seconds(h, 3), 3) << "round " << round;
    h.tap("optionsPanel.closeOp");
  }
  EXPECT_EQ(h.rt().scheduler().activeIntervals(), intervals);
  int64_t before = seconds(h, 3);
  h.wait(4000);
  EXPECT_EQ(seconds(h, 3), before + 4);
}

TEST(OptionsPanel, CloseStartsNoClockForAPackageThatNeverLoaded) {
  ShellTestHost h(withPackages());  // the recording downloader answers nothing: every fetch fails
  h.enterLevel(14);
  h.frames(3);
  // The visible loader proves that the package is still missing when the panel is opened and
  // closed.
  ASSERT_TRUE(h.root().child("loader_mc")->visible());
  h.tap("options");
  h.tap("optionsPanel.closeOp");
  h.wait(5000);
  EXPECT_FALSE(ticking(h, 14));
  EXPECT_EQ(seconds(h, 14), 0);
  // The way out still works, and the next level exit records nothing for level 14.
  h.tap("options");
  h.tap("optionsPanel.levelSelectBtn");
  EXPECT_EQ(h.root().currentLabel(), "levelpage");
  h.enterLevel(3);
  h.wait(1000);
  h.tap(h.root().currentLevel()->child("exit_btn"));
  // A level's exit also records the seconds of other levels, so a clock wrongly started for level
  // 14 would show up here.
  EXPECT_FALSE(h.services().store.flushedValue("timeCount14"));
}

TEST(OptionsPanel, APackageThatLoadsWhileOpenStartsItsClockOnClose) {
  HoldingDownloader d;
  ShellTestHost h(withPackages(&d));
  h.enterLevel(14);
  h.tap("options");
  d.releaseAll();
  h.wait(3000);
  EXPECT_TRUE(h.root().find("cont_mc.level14"));
  // The scene has arrived, but the open panel still holds the clock. Closing the panel starts it,
  // so the 3 seconds before that are not counted and the result is 2.
  EXPECT_FALSE(ticking(h, 14));
  h.tap("optionsPanel.closeOp");
  h.wait(2000);
  EXPECT_EQ(seconds(h, 14), 2);
}

TEST(OptionsPanel, LeavingParksThePanelAndEndsItsSlide) {
  ShellTestHost h;
  h.enterLevel(3);
  auto panel = h.root().child("optionsPanel");
  h.tap("options");
  // The slide must still be under way here, or the next tap would not test leaving in the middle
  // of it.
  ASSERT_TRUE(h.rt().tweens().running(panel.get()));
  h.tap("optionsPanel.menuBtn");
  // Time enough for a slide that had not been ended to move the panel away from its parked place
  // at -900.
  h.wait(1000);
  EXPECT_EQ(panel->y(), -900);
  EXPECT_EQ(h.root().currentLabel(), "playPage");
  EXPECT_FALSE(ticking(h, 3));  // the level's clock stays stopped
}

TEST(ExitDialog, BackKeyDuringTheFadeShowsTheDialogForGood) {
  ShellTestHost h;
  h.skipPreloader();
  auto dialog = h.root().child("gamesClose_mc");
  h.key(Key::Back);
  EXPECT_TRUE(dialog->visible());
  EXPECT_EQ(dialog->y(), 381);
  h.tap("gamesClose_mc.no_btn");
  h.wait(300);  // the fade is under way
  h.key(Key::Back);
  // A fade left alone is over within 800 ms, so by now an uncancelled one would have hidden the
  // dialog and parked it at 1500.
  h.wait(1500);
  EXPECT_TRUE(dialog->visible());
  EXPECT_EQ(dialog->alpha(), 1);
  EXPECT_EQ(dialog->y(), 381);
  EXPECT_EQ(h.root().exitDialog().state(), ExitDialog::State::Shown);
  // A fade left alone still ends hidden and parked.
  h.tap("gamesClose_mc.no_btn");
  h.wait(800);
  EXPECT_FALSE(dialog->visible());
  EXPECT_EQ(dialog->y(), 1500);
}

TEST(LevelHost, LateDownloadAfterLeavingIsDropped) {
  HoldingDownloader d;
  ShellTestHost h(withPackages(&d));
  h.enterLevel(14);
  // Entering the level has already sent its request, so the answer is pending when the page
  // changes.
  ASSERT_EQ(d.held.size(), 1u);
  h.root().gotoPage("levelpage");
  d.releaseAll();
  h.frames(2);
  EXPECT_FALSE(ticking(h, 14));
  // Nor may it land in the host of another level chosen meanwhile.
  h.enterLevel(14);
  h.root().gotoPage("levelpage");
  h.enterLevel(15);
  ASSERT_EQ(d.held.size(), 2u);
  std::swap(d.held.front(), d.held.back());  // level 15's answer comes last
  // Level 15's completion now runs first and the stale one for level 14 second, so a late answer
  // that was let in would land beside or over the right scene.
  d.releaseAll();
  h.frames(2);
  EXPECT_FALSE(h.root().find("cont_mc.level14"));
  EXPECT_TRUE(h.root().find("cont_mc.level15"));
  EXPECT_FALSE(ticking(h, 14));
  EXPECT_TRUE(ticking(h, 15));
}

TEST(LevelHost, PackageOneByteOffItsDigestIsNeverShown) {
  ShellTestHost h(withPackages());
  std::string bytes = test::samplePackage(14);
  // Flipping one bit keeps the length the same, so comparing sizes would not notice the change.
  bytes[bytes.size() / 2] ^= 1;
  // The answer must be in place before the level is entered, because entering starts the fetch.
  h.services().downloader.respond(kUrl14, bytesOf(bytes));
  h.enterLevel(14);
  h.wait(2000);
  EXPECT_TRUE(h.root().child("loader_mc")->visible());
  EXPECT_TRUE(h.root().child("cont_mc")->children().empty());
  EXPECT_FALSE(ticking(h, 14));
  h.tap("options");
  h.tap("optionsPanel.menuBtn");
  EXPECT_EQ(h.root().currentLabel(), "playPage");
}

TEST(LevelHost, PackageShowsWithItsOwnClockAndKeepsBgClip) {
  HoldingDownloader d;
  ShellTestHost h(withPackages(&d));
  h.enterLevel(3);
  auto scene3 = h.root().bgClip();
  h.root().gotoPage("levelpage");
  h.enterLevel(14);
  EXPECT_TRUE(h.root().child("loader_mc")->visible());
  d.releaseAll();
  // No frame is advanced after the release: the completion itself hides the loader and adds the
  // scene.
  EXPECT_FALSE(h.root().child("loader_mc")->visible());
  EXPECT_TRUE(h.root().find("cont_mc.level14"));
  h.wait(2000);
  EXPECT_EQ(seconds(h, 14), 2);
  // A package scene does not take over bgClip, which still points at the scene of level 3, the
  // last built-in level entered.
  EXPECT_EQ(h.root().bgClip(), scene3);
  h.tap("options");
  h.tap("optionsPanel.walk_mc");
  EXPECT_EQ(h.services().urls.last(), "https://example.com/walkthrough/level14");
  // Entering again fetches again and shows a fresh scene of the same package.
  auto first = h.root().find("cont_mc.level14");
  h.tap("optionsPanel.levelSelectBtn");
  h.enterLevel(14);
  ASSERT_EQ(d.held.size(), 1u);
  d.releaseAll();
  auto second = h.root().find("cont_mc.level14");
  EXPECT_TRUE(second);
  EXPECT_NE(second, first);
}

TEST(LevelHost, EachEntryCreatesAFreshSceneAndAnUnknownLevelLeavesTheHostEmpty) {
  ShellTestHost h({.missingLevels = {9}});
  h.enterLevel(3);
  auto first = h.root().bgClip();
  h.root().gotoPage("levelpage");
  h.enterLevel(3);
  EXPECT_NE(h.root().bgClip(), first);
  EXPECT_EQ(h.root().currentLevel(), h.root().bgClip());
  h.root().gotoPage("levelpage");
  h.enterLevel(9);
  h.wait(2000);
  EXPECT_EQ(h.root().currentLabel(), "addlevel");
  // A level with no scene still reaches its page, but with an empty host and no loader, and the
  // options panel must remain a way out.
  EXPECT_TRUE(h.root().child("cont_mc")->children().empty());
  EXPECT_FALSE(h.root().child("loader_mc")->visible());
  EXPECT_EQ(h.root().currentLevel(), nullptr);
  h.tap("options");
  h.tap("optionsPanel.levelSelectBtn");
  EXPECT_EQ(h.root().currentLabel(), "levelpage");
}

TEST(LevelHost, AStartFuncOfAnEntryAlreadyLeftDoesNothing) {
  ShellTestHost h;
  h.skipPreloader();
  h.root().setLev(3);
  h.root().gotoPage("addlevel");
  h.root().gotoPage("levelpage");
  h.root().gotoPage("addlevel");  // two entries within the 10 ms
  // Both entries' delayed starts have fired by now. One child means that the start belonging to
  // the first entry saw that its page had been left.
  h.wait(20);
  EXPECT_EQ(h.root().child("cont_mc")->children().size(), 1u);
}

TEST(LevelPage, AMoveThatEndsAfterThePageWasLeftArmsNothing) {
  ShellTestHost h;
  h.skipPreloader();
  h.root().gotoPage("levelpage");
  h.tap("prevlevel");
  h.root().gotoPage("playPage");
  h.root().gotoPage("levelpage");  // a fresh strip, at the page the move was heading for
  h.tap("prevlevel");              // a new move: both arrows dead for 1 s
  h.wait(500);                     // the first move's completion falls due meanwhile
  EXPECT_FALSE(h.root().child("prevlevel")->hasListeners(EventType::MouseDown));
  h.wait(600);
  // By now 1100 ms have passed since the second move began, so its own end has given the arrow its
  // listener back.
  EXPECT_TRUE(h.root().child("prevlevel")->hasListeners(EventType::MouseDown));
  EXPECT_EQ(h.root().levelPage().cc, 2);
}

TEST(Shell, ADetachedRootAndAnEmptyTimelineDoNothing) {
  // Each call below needs something this object lacks, so each has to return quietly instead of
  // following a null pointer.
  Mainclass bare;  // no stage, no runtime, no pages
  bare.startClock(3);
  bare.scoreFunc(11);
  bare.incFunc();
  bare.interAdFun();
  bare.gotoPage("addlevel");
  EXPECT_EQ(bare.currentLevel(), nullptr);
  Runtime rt;
  auto root = std::make_shared<Mainclass>();
  rt.setDisplayRoot(root);
  // The root now has a runtime but no page contents, so each page's entry code must cope with
  // missing children.
  for (const char* label : {"playPage", "levelpage", "addlevel", "escapepage", "scorepage"}) {
    root->gotoPage(label);
    rt.advanceBy(100);
  }
  rt.queueInput({InputEvent::Kind::Key, {}, Key::Back});
  rt.advanceFrames(2);
  // The label follows gotoPage even without page contents, and Back, with no dialog to show,
  // leaves it alone.
  EXPECT_EQ(root->currentLabel(), "scorepage");
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

TEST(LevelPage, AStoredCountOfThreeOpensThreeButtons) {
  test::ScratchDir dir;
  {
    // The inner scope ends this store before the host opens the same directory, so the host starts
    // from what was flushed to disk.
    JsonStore store(dir.path(), "Velmora");
    store.set("selectCnt", 3.0);
    ASSERT_TRUE(store.flush());
  }
  test::ShellTestHost h({.dataDir = dir.path()});
  h.skipPreloader();
  h.tap("play_btn");
  auto strip = h.root().find("coml.comlevel");
  for (int n = 1; n <= 21; ++n) {
    auto button = std::dynamic_pointer_cast<Clip>(strip->child("levl" + std::to_string(n)));
    // An open level shows frame 2 and listens for presses, a locked one shows frame 1 and does
    // not. With a count of 3, levl3 is the last open button and levl4 the first locked one.
    EXPECT_EQ(button->currentFrame(), n <= 3 ? 2 : 1) << "levl" << n;
    EXPECT_EQ(button->hasListeners(EventType::MouseDown), n <= 3) << "levl" << n;
  }
}

// A level's link action reaches the configured page of its key; an unknown key opens nothing.
TEST(Outbound, LinksOpenTheirConfiguredPages) {
  test::ShellTestHost h;
  const std::pair<const char*, const char*> links[] = {{"store", "https://example.com/store"},
                                                       {"developer", "https://example.com/developer"},
                                                       {"social", "https://example.com/social"}};
  for (auto& [key, url] : links) {
    h.root().openLink(key);
    EXPECT_EQ(h.services().urls.last(), url) << key;
  }
  // Counting the opened pages catches an extra opening whatever its address, even a repeat of the
  // last one.
  int opened = h.services().urls.count();
  h.root().openLink("nowhere");
  EXPECT_EQ(h.services().urls.count(), opened);
}

}  // namespace
}  // namespace velmora
