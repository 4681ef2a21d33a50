/*
 * Checks the services used when the program runs without a real platform. The downloader keeps
 * each fetch until poll(), which runs the callbacks with the reply registered for that address, or
 * with a failure. The advert recorder counts calls and tracks whether an advert is ready.
 * HeadlessServices must hand out a pointer for each service checked here, with the store writing
 * into the directory it was given.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/headless/recording_services.h"

using velmora::DownloadResult;
using velmora::FakeDownloader;

TEST(FakeDownloader, DeliversOnlyInPollWithGenerationAndFetchesFromCallbacksWait) {
  FakeDownloader d;
  d.respond("https://x/a", {1, 2, 3});
  d.failWith("https://x/b", "refused");
  std::vector<DownloadResult> got;
  // The callback fetches again while poll() is delivering. That result has to wait for the next
  // poll(), so got holds 2 entries after the first and 3 after the second.
  d.fetch("https://x/a", 7, [&](DownloadResult r) {
    got.push_back(r);
    d.fetch("https://x/c", 8, [&](DownloadResult again) { got.push_back(again); });
  });
  d.fetch("https://x/b", 7, [&](DownloadResult r) { got.push_back(r); });
  EXPECT_TRUE(got.empty());
  EXPECT_TRUE(d.busy());

  d.poll();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_TRUE(got[0].ok);
  EXPECT_EQ(got[0].body, (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(got[0].generation, 7u);
  EXPECT_FALSE(got[1].ok);
  EXPECT_EQ(got[1].error, "refused");
  EXPECT_TRUE(d.busy());  // the fetch made inside a callback

  d.poll();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_FALSE(got[2].ok);  // nothing registered for it
  EXPECT_EQ(got[2].generation, 8u);
  EXPECT_FALSE(d.busy());
}

TEST(RecordingAdverts, InterstitialReadyOnceCachedAndUsedUpByShow) {
  velmora::RecordingAdverts ads;
  EXPECT_FALSE(ads.interstitialReady());
  ads.cacheInterstitial("unit");
  EXPECT_TRUE(ads.interstitialReady());
  ads.showInterstitial();
  EXPECT_FALSE(ads.interstitialReady());
  EXPECT_EQ(ads.caches(), 1);
  EXPECT_EQ(ads.interstitials(), 1);
}

TEST(HeadlessServices, FillsEveryServiceAndUsesTheDataDirectory) {
  const auto dir = std::filesystem::path(testing::TempDir()) / "velmora-headless-services";
  // A store file left by an earlier run would let the exists() check pass even if flush() wrote
  // nothing.
  std::filesystem::remove_all(dir);
  velmora::HeadlessServices h(dir, 42);
  const velmora::Services s = h.services();
  for (const void* p : {static_cast<const void*>(s.store), static_cast<const void*>(s.sound),
                        static_cast<const void*>(s.urls), static_cast<const void*>(s.ads),
                        static_cast<const void*>(s.random), static_cast<const void*>(s.app),
                        static_cast<const void*>(s.load), static_cast<const void*>(s.downloader)}) {
    EXPECT_NE(p, nullptr);
  }
  s.store->set("k", true);
  ASSERT_TRUE(s.store->flush());
  EXPECT_TRUE(std::filesystem::exists(dir / "Velmora.json"));
  // Equal seeds give equal sequences, so this must compare the first draw of both.
  velmora::Random same(42);
  EXPECT_EQ(s.random->next(), same.next());
  std::filesystem::remove_all(dir);
}
