#pragma once
// Adverts: a banner and an interstitial that must be cached before it can show.
#include <string>

namespace velmora {

class Adverts {
 public:
  virtual ~Adverts() = default;
  virtual void showBanner(const std::string& unitId) = 0;
  virtual bool interstitialReady() const = 0;
  virtual void showInterstitial() = 0;
  virtual void cacheInterstitial(const std::string& unitId) = 0;
  // What was asked so far (the recording fake counts; a real provider counts too).
  virtual int banners() const = 0;
  virtual int interstitials() const = 0;
  virtual int caches() const = 0;
};

}  // namespace velmora
