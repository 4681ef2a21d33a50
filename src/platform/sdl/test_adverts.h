#pragma once
// Adverts on the desktop: a local test provider that draws labelled placeholders where a real
// provider's banner and interstitial would show. The banner lives in a strip of its own that
// the window keeps under the stage, so it never covers a control of the game; the
// interstitial covers the whole game on a layer above it until it is tapped.
//
// The rule easy to break: delays are never cancelled, so a pending close or cache belongs to
// the provider's shared state (it may outlive the provider) and a close only closes the
// showing that scheduled it.
#include <memory>
#include <string>

#include "platform/runtime.h"
#include "platform/services/adverts.h"
#include "platform/stage.h"

namespace velmora {

class TestAdverts : public Adverts {
 public:
  static constexpr double kBannerWidth = 320, kBannerHeight = 50;
  static constexpr int64_t kCacheMs = 1000;  // a cached interstitial is ready this much later
  static constexpr int64_t kShowMs = 5000;   // an unanswered interstitial closes by itself

  explicit TestAdverts(Runtime& rt);
  ~TestAdverts() override;

  void showBanner(const std::string& unitId) override;
  bool interstitialReady() const override;
  void showInterstitial() override;
  void cacheInterstitial(const std::string& unitId) override;
  int banners() const override;
  int interstitials() const override;
  int caches() const override;

  bool interstitialShowing() const;
  // The layer over the game that holds the interstitial ("adverts" on the stage).
  DisplayObject::Ptr layer() const;
  // The tree of the strip under the stage, kBannerHeight tall, where the banner shows.
  std::shared_ptr<Stage> strip() const;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace velmora
