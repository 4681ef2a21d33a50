/*
 * Passes advert and link requests to the platform services, with ids and addresses taken from the
 * root's settings. Each request is dropped when its service is absent, and every link goes through
 * open, which also drops an empty address.
 */
#include "shell/outbound.h"

#include "platform/services/services.h"
#include "shell/mainclass.h"

namespace velmora {

void Outbound::showBanner() {
  if (auto* s = root_.services(); s && s->ads) s->ads->showBanner(root_.settings().bannerID);
}

void Outbound::interAdFun() {
  auto* s = root_.services();
  if (!s || !s->ads) return;
  if (s->ads->interstitialReady()) {
    s->ads->showInterstitial();
  } else {
    s->ads->cacheInterstitial(root_.settings().fullID);
  }
}

void Outbound::open(const std::string& url) {
  if (url.empty()) return;
  if (auto* s = root_.services(); s && s->urls) s->urls->open(url);
}

void Outbound::rateFun() { open(root_.settings().storePage); }

void Outbound::decorefun(Event&) { open(root_.settings().developerPage); }

void Outbound::openLink(std::string_view key) {
  const ShellSettings& s = root_.settings();
  if (key == "store") open(s.storePage);
  if (key == "developer") open(s.developerPage);
  if (key == "social") open(s.socialPage);
}

void Outbound::walkthrough(int level) {
  // The level number is the array index itself, with slots 0 to 21, so the range check must come
  // before the lookup: 22 would read past the end.
  if (isLevelNumber(level)) open(root_.settings().walkthrough[static_cast<size_t>(level)]);
}

}  // namespace velmora
