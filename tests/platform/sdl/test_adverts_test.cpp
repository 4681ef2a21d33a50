/*
 * Runs TestAdverts against a real Runtime and moves its clock to see banners and interstitials
 * come and go. A banner lives in a separate strip, while an interstitial is an overlay in the
 * provider's layer on the stage. An interstitial must be cached, then become ready after kCacheMs,
 * before it can show; it closes on a tap or after kShowMs.
 */
#include "platform/sdl/test_adverts.h"

#include <gtest/gtest.h>

#include "platform/clip.h"

using namespace velmora;

namespace {

// Both halves of the tap are queued first, and the single frame then delivers them in order.
void tap(Runtime& rt, Point p) {
  rt.queueInput({InputEvent::Kind::Press, p});
  rt.queueInput({InputEvent::Kind::Release, p});
  rt.advanceFrames(1);
}

}  // namespace

TEST(TestAdverts, BannerFillsItsStripOffTheGame) {
  Runtime rt;
  TestAdverts ads(rt);
  ads.showBanner("banner-unit");
  auto root = std::make_shared<Clip>();
  rt.setDisplayRoot(root);  // the root arrives after the banner, as at start-up
  // The banner was requested first, yet the provider's own layer must not be mistaken for the
  // game's root.
  EXPECT_EQ(rt.stage().displayRoot(), root.get());
  EXPECT_FALSE(ads.layer()->child("banner")) << "nothing of the banner lies on the stage";
  auto banner = ads.strip()->child("banner");
  ASSERT_TRUE(banner);
  Rect r = banner->stageBounds();
  EXPECT_DOUBLE_EQ(r.w, 320);
  EXPECT_DOUBLE_EQ(r.h, TestAdverts::kBannerHeight);
  EXPECT_DOUBLE_EQ(r.centre().x, Stage::kWidth / 2);
  EXPECT_DOUBLE_EQ(r.y, 0);
  EXPECT_EQ(ads.strip()->targetAt(r.centre()), banner);
  // A repeated request is counted, but the strip still holds one banner.
  ads.showBanner("banner-unit");
  EXPECT_EQ(ads.strip()->children().size(), 1u);
  EXPECT_EQ(ads.banners(), 2);
}

TEST(TestAdverts, InterstitialIsReadyOneSecondAfterCaching) {
  Runtime rt;
  TestAdverts ads(rt);
  ads.showInterstitial();
  EXPECT_FALSE(ads.interstitialShowing()) << "nothing cached yet";
  ads.cacheInterstitial("full-unit");
  rt.advanceTo(TestAdverts::kCacheMs - 1);
  EXPECT_FALSE(ads.interstitialReady());
  rt.advanceTo(TestAdverts::kCacheMs);
  EXPECT_TRUE(ads.interstitialReady());
  ads.showInterstitial();
  EXPECT_TRUE(ads.interstitialShowing());
  EXPECT_FALSE(ads.interstitialReady()) << "a shown interstitial is used up";
  // The early call that showed nothing counts as well, so the total is 2.
  EXPECT_EQ(ads.interstitials(), 2);
  EXPECT_EQ(ads.caches(), 1);
}

TEST(TestAdverts, InterstitialCoversTheGameUntilTapped) {
  Runtime rt;
  auto root = std::make_shared<Clip>();
  rt.setDisplayRoot(root);
  TestAdverts ads(rt);
  ads.cacheInterstitial("full-unit");
  rt.advanceBy(TestAdverts::kCacheMs);
  ads.showInterstitial();
  auto overlay = ads.layer()->child("interstitial");
  ASSERT_TRUE(overlay);
  EXPECT_EQ(rt.hoverTarget({10, 10}), overlay) << "the overlay takes presses everywhere";
  tap(rt, {10, 10});
  EXPECT_FALSE(ads.interstitialShowing());
  // The local pointer keeps the overlay alive after it closes, so its state can still be asked.
  EXPECT_FALSE(overlay->onStage());
}

TEST(TestAdverts, AnUnansweredInterstitialClosesAfterFiveSeconds) {
  Runtime rt;
  TestAdverts ads(rt);
  ads.cacheInterstitial("full-unit");
  rt.advanceBy(TestAdverts::kCacheMs);
  ads.showInterstitial();
  rt.advanceBy(TestAdverts::kShowMs - 1);
  EXPECT_TRUE(ads.interstitialShowing());
  rt.advanceBy(1);
  EXPECT_FALSE(ads.interstitialShowing());
}

TEST(TestAdverts, AnOldCloseLeavesALaterShowingUp) {
  Runtime rt;
  TestAdverts ads(rt);
  ads.cacheInterstitial("full-unit");
  rt.advanceBy(TestAdverts::kCacheMs);
  ads.showInterstitial();
  // The first close stays due kShowMs after the first showing. The second showing starts more than
  // kCacheMs later, so stopping 100 ms short of its own close lies beyond the old one, which must
  // not end it.
  tap(rt, {500, 300});  // the first showing closes early; its 5 s close is still pending
  ads.cacheInterstitial("full-unit");
  rt.advanceBy(TestAdverts::kCacheMs);
  ads.showInterstitial();
  int64_t second = rt.now();
  rt.advanceTo(second + TestAdverts::kShowMs - 100);  // past the first showing's close
  EXPECT_TRUE(ads.interstitialShowing());
  rt.advanceTo(second + TestAdverts::kShowMs);
  EXPECT_FALSE(ads.interstitialShowing());
}

TEST(TestAdverts, PendingDelaysOutliveTheProvider) {
  Runtime rt;
  {
    TestAdverts ads(rt);
    ads.cacheInterstitial("full-unit");
    ads.showBanner("banner-unit");
  }
  // Destroying the provider takes its layer off the stage. The runtime outlives it and still holds
  // the delay, which must not touch the dead object when it runs.
  EXPECT_TRUE(rt.stage().children().empty());
  rt.advanceBy(TestAdverts::kCacheMs * 2);  // the cache's delay falls due on nothing
}
