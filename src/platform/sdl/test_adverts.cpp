/*
 * Draws placeholder adverts and times them on the runtime's scheduler. Caching makes an
 * interstitial ready after a delay; showing it uses that up and puts it on a layer above the game,
 * until a tap or a timer closes it. The banner goes into a separate strip tree. The callbacks hold
 * the shared State only weakly, so a delay that falls due after the provider is gone does nothing.
 */
#include "platform/sdl/test_adverts.h"

#include "platform/clip.h"
#include "platform/shape.h"

namespace velmora {

struct TestAdverts::State {
  Runtime* rt = nullptr;
  std::shared_ptr<Clip> layer = std::make_shared<Clip>();
  std::shared_ptr<Stage> strip = std::make_shared<Stage>(nullptr);
  DisplayObject::Ptr banner, interstitial;
  bool ready = false;
  uint64_t showing = 0;  // the number of the interstitial on screen, 0 when none
  uint64_t shown = 0;
  int banners = 0, interstitials = 0, caches = 0;

  // The layer stays above everything the game puts on the stage.
  void raise() {
    Stage& stage = rt->stage();
    // The parent is tested first, so back() is read only when the layer is itself a child of the
    // stage and the list cannot be empty.
    if (layer->parent() != &stage || stage.children().back() != layer) stage.addChild(layer);
  }

  void close(uint64_t which) {
    // Say showing 1 is tapped away after 2 s and showing 2 opens at 4 s. The timer of 1 falls due
    // at 5 s, finds 2 on screen and leaves it alone; 2 closes at 9 s by its own timer.
    if (showing == 0 || showing != which) return;
    showing = 0;
    interstitial->removeFromParent();
  }
};

namespace {

// A placeholder takes the presses over its whole area, as a real advert view would.
DisplayObject::Ptr placeholder(const char* name, double x, double y, std::initializer_list<Art> arts) {
  auto box = std::make_shared<Button>();
  box->setName(name);
  box->setX(x);
  box->setY(y);
  for (const Art& a : arts) {
    auto shape = std::make_shared<Shape>(a);
    // Centres each shape on the first one, which therefore sits at 0, 0 and must be the largest.
    shape->setX((arts.begin()->w - a.w) / 2);
    shape->setY((arts.begin()->h - a.h) / 2);
    box->addChild(shape);
  }
  return box;
}

Art bannerArt() {
  Art a;
  a.w = TestAdverts::kBannerWidth, a.h = TestAdverts::kBannerHeight;
  a.fill = 0xFFF2E6B8, a.stroke = 0xFF8A7A3C, a.strokeWidth = 2;
  a.caption = "Advert banner", a.captionSize = 16, a.captionColour = 0xFF4A3F12;
  return a;
}

Art backdropArt() {
  Art a;
  a.w = Stage::kWidth, a.h = Stage::kHeight;
  a.fill = 0xD0202028;
  return a;
}

Art cardArt() {
  Art a;
  a.w = 520, a.h = 300, a.radius = 16;
  a.fill = 0xFFF7F3E8, a.stroke = 0xFF8A7A3C, a.strokeWidth = 3;
  a.caption = "Advert \u2014 tap to close", a.captionSize = 30, a.captionColour = 0xFF2B2B2B;
  return a;
}

}  // namespace

TestAdverts::TestAdverts(Runtime& rt) : state_(std::make_shared<State>()) {
  state_->rt = &rt;
  state_->layer->setName("adverts");
  state_->banner = placeholder("banner", (Stage::kWidth - kBannerWidth) / 2, 0, {bannerArt()});
  state_->interstitial = placeholder("interstitial", 0, 0, {backdropArt(), cardArt()});
  // The state owns the interstitial and its listener, so a shared pointer captured here would form
  // a cycle and keep all of them alive.
  std::weak_ptr<State> weak = state_;
  state_->interstitial->addListener(EventType::MouseDown, {state_.get(), "close"}, [weak](Event&) {
    if (auto s = weak.lock()) s->close(s->showing);
  });
}

TestAdverts::~TestAdverts() {
  state_->layer->removeFromParent();
  state_->rt = nullptr;
}

void TestAdverts::showBanner(const std::string&) {
  ++state_->banners;
  if (!state_->banner->parent()) state_->strip->addChild(state_->banner);
}

bool TestAdverts::interstitialReady() const { return state_->ready; }

void TestAdverts::showInterstitial() {
  State& s = *state_;
  ++s.interstitials;
  // The request has been counted by now, even if nothing shows.
  if (!s.ready || s.showing) return;
  s.ready = false;
  // Numbers start at 1, which leaves 0 free to mean none.
  s.showing = ++s.shown;
  s.raise();
  s.layer->addChild(s.interstitial);
  std::weak_ptr<State> weak = state_;
  s.rt->scheduler().delay(kShowMs, [weak, which = s.showing] {
    if (auto alive = weak.lock()) alive->close(which);
  });
}

void TestAdverts::cacheInterstitial(const std::string&) {
  ++state_->caches;
  std::weak_ptr<State> weak = state_;
  state_->rt->scheduler().delay(kCacheMs, [weak] {
    // Readiness is a flag, not a count: two caches that finish before a showing still allow only
    // one.
    if (auto alive = weak.lock()) alive->ready = true;
  });
}

int TestAdverts::banners() const { return state_->banners; }
int TestAdverts::interstitials() const { return state_->interstitials; }
int TestAdverts::caches() const { return state_->caches; }
bool TestAdverts::interstitialShowing() const { return state_->showing != 0; }
DisplayObject::Ptr TestAdverts::layer() const { return state_->layer; }
std::shared_ptr<Stage> TestAdverts::strip() const { return state_->strip; }

}  // namespace velmora
