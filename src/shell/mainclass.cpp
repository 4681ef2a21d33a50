/*
 * Drives the game's pages: each frame script stops the timeline, tells the level host whether its
 * page was entered or left, and wires the controls found on that page. Choices, clocks, scores and
 * mute state live in the root and its controllers, so they carry over from page to page. Levels
 * call back through startClock(), scoreFunc() and gotoPage(), and content reaches the same state
 * by name through field() and setField().
 */
#include "shell/mainclass.h"

#include <memory>
#include <string>

#include "platform/runtime.h"
#include "platform/services/services.h"
#include "platform/shape.h"
#include "platform/stage.h"
#include "shell/preloader.h"

namespace velmora {

namespace {

// Two-state controls whose frames are states, not an animation: they rest where they are put.
constexpr const char* kStillSymbols[] = {"soundToggle", "levelButton"};

}  // namespace

SymbolPtr Mainclass::builtInSymbol() {
  // Built once and shared by each root made without a symbol. It has the labels but no page
  // content, so gotoPage() works while child lookups find nothing.
  static const SymbolPtr symbol = [] {
    auto s = std::make_shared<Symbol>();
    s->name = kClassName;
    s->file = "built-in";
    s->frames = 7;
    s->labels = {{"playPage", 3}, {"levelpage", 4}, {"addlevel", 5}, {"escapepage", 6}, {"scorepage", 7}};
    return s;
  }();
  return symbol;
}

// `bgClip_` starts as an empty clip that is not on the stage, so bgClip() has something to return
// before the first built-in level, while currentLevel() gives null.
Mainclass::Mainclass(SymbolPtr symbol)
    : Clip(symbol ? std::move(symbol) : builtInSymbol()),
      bgClip_(std::make_shared<Clip>()),
      music_(*this),
      outbound_(*this),
      options_(*this),
      exitDialog_(*this),
      levelPage_(*this),
      host_(*this) {
  // Frame 2 has no script: the preloader plays the root through it into the main menu.
  addFrameScript(1, [this] {
    stop();
    host_.left();
  });
  addFrameScript(3, [this] { playPageEntered(); });
  addFrameScript(4, [this] { levelPageEntered(); });
  addFrameScript(5, [this] { hostEntered(); });
  addFrameScript(6, [this] { escapePageEntered(); });
  addFrameScript(7, [this] { scorePageEntered(); });
}

void Mainclass::registerIn(ContentSet& content) {
  content.registerClass(kClassName, [](SymbolPtr s) { return std::make_shared<Mainclass>(std::move(s)); });
  content.registerClass(PreloaderClass::kClassName,
                        [](SymbolPtr s) { return std::make_shared<PreloaderClass>(std::move(s)); });
  for (const char* name : kStillSymbols) {
    content.registerClass(name, [](SymbolPtr s) {
      auto clip = std::make_shared<Clip>(std::move(s));
      // The script is stored in the clip itself. Capturing the shared pointer would make the clip
      // own itself and never be freed; the raw pointer is valid for as long as the script exists.
      Clip* raw = clip.get();
      clip->addFrameScript(1, [raw] { raw->stop(); });
      return clip;
    });
  }
}

DisplayObject::Ptr Mainclass::currentLevel() const {
  // `bgClip_` keeps the last built-in scene after its page is left, so being on the stage is what
  // makes it current. Packages never set it, so during level 12 this is null.
  return bgClip_ && bgClip_->onStage() ? bgClip_ : nullptr;
}

// --- helpers ---------------------------------------------------------------------------------------

Services* Mainclass::services() const {
  Runtime* rt = runtime();
  return rt ? &rt->services() : nullptr;
}

std::function<void()> Mainclass::guard(std::function<void()> task) {
  // In a constructor this pointer would still be empty and the task would never run, so wrap tasks
  // only once a shared pointer owns the root.
  std::weak_ptr<DisplayObject> alive = weak_from_this();
  return [alive, task = std::move(task)] {
    if (alive.lock()) task();
  };
}

void Mainclass::later(int64_t ms, std::function<void()> task) {
  // Without a runtime the task is dropped, not kept for later.
  if (Runtime* rt = runtime()) rt->scheduler().delay(ms, guard(std::move(task)));
}

void Mainclass::showChild(std::string_view name, bool shown) const {
  if (auto c = child(name)) c->setVisible(shown);
}

// --- start-up ----------------------------------------------------------------------------------------

void Mainclass::addedToStage() {
  // The flag limits start-up to the first time, so putting the root on the stage again does not
  // overwrite progress with what the store holds.
  if (!startedUp_) startUp();
  Clip::addedToStage();
}

void Mainclass::startUp() {
  startedUp_ = true;
  Services* s = services();
  settings_ = readShellSettings(s ? s->settings : nullptr);
  outbound_.showBanner();
  showChild("stopPanel", false);
  if (s && s->app) {
    s->app->keepAwake(true);
    s->app->setFullScreen(true);
    s->app->keepAwake(true);
  }
  // Registered on the stage, not on a page control, so the back key works whichever page is shown.
  if (Stage* st = stage()) st->on(EventType::KeyDown, &exitDialog_, &ExitDialog::handleKeys);
  // Without a store the records keep their defaults: no scores, and `selectCnt` at 21, which opens
  // each level.
  if (s && s->store) restoreProgress(clocks_.records(), *s->store);
}

// --- pages ----------------------------------------------------------------------------------------------

void Mainclass::gotoPage(std::string_view label) { gotoAndStop(label); }

void Mainclass::playPageEntered() {
  stop();
  host_.left();
  if (auto play = child("play_btn")) {
    play->setHandCursor(true);
    play->on(EventType::MouseDown, this, &Mainclass::playfun);
  }
  showChild("stopPanel", false);
  auto sound1 = pageChild<Clip>("sound1");
  music_.mainMenuEntered(sound1.get());
  // These sit on the root, not on a page control, so they stay in force through the level pages
  // until the score page calls removeEventFun().
  on(EventType::Activate, &music_, &Music::onActivate);
  on(EventType::Deactivate, &music_, &Music::onDeactivate);
  if (auto rate = child("Rate_mc")) {
    rate->setHandCursor(true);
    rate->on(EventType::Click, &outbound_, &Outbound::ratefun2);
  }
  if (sound1) {
    sound1->setHandCursor(true);
    sound1->on(EventType::Click, &music_, &Music::muteFunc1);
  }
}

void Mainclass::playfun(Event&) {
  // Forgets the level chosen before, so an earlier level 5 no longer forces the level page to page
  // 5.
  lev_ = kInitialLevel;
  gotoPage("levelpage");
}

void Mainclass::levelPageEntered() {
  stop();
  host_.left();
  levelPage_.entered();
}

void Mainclass::hostEntered() {
  stop();
  // The level itself arrives at least 10 ms later, so the controls wired below are ready before it
  // appears.
  host_.entered();
  options_.hostEntered();
  showChild("options", true);
  showChild("stopPanel", false);
  if (auto o = child("options")) {
    o->setHandCursor(true);
    o->on(EventType::Click, &options_, &OptionsPanel::optionsFunc);
  }
}

void Mainclass::escapePageEntered() {
  stop();
  host_.left();
  if (auto next = child("nextbtnn")) next->on(EventType::MouseDown, this, &Mainclass::nextfunc);
  if (auto score = pageChild<TextField>("levelscore_txt")) {
    // `lev_` can be set by name to any whole number. Level 30 would make at() throw and 0 would
    // read the unused slot, so both show a score of 0.
    int64_t value = isLevelNumber(lev_) ? clocks_.records().at(lev_).gameScore : 0;
    score->setText(std::to_string(value));
  }
  if (auto rate = child("Rate_mc")) rate->on(EventType::Click, &outbound_, &Outbound::ratefun2);
  if (auto more = child("more_btn")) more->on(EventType::Click, &outbound_, &Outbound::decorefun);
}

void Mainclass::nextfunc(Event&) { gotoPage("levelpage"); }

void Mainclass::scorePageEntered() {
  stop();
  host_.left();
  // Kept as a member because field() answers `overallScore`, `overallTime`, `mint` and `sec` from
  // it; those names show the totals as of the last visit here.
  totals_ = totalsOf(clocks_.records());
  MinSec time = minSecOf(totals_.overallTime);
  if (auto t = pageChild<TextField>("totaltime_mc")) t->setText(time.joined());
  if (auto t = pageChild<TextField>("totalscore_mc")) t->setText(std::to_string(totals_.overallScore));
  if (auto again = child("Again_btn")) again->on(EventType::MouseDown, this, &Mainclass::againfunc);
  removeEventFun();
  if (auto rate = child("Rate_mc")) rate->on(EventType::Click, &outbound_, &Outbound::ratefun2);
  if (auto more = child("more_btn")) more->on(EventType::Click, &outbound_, &Outbound::decorefun);
}

void Mainclass::againfunc(Event&) {
  // Without a store the records stay as they are and just the page changes.
  if (Services* s = services(); s && s->store) restoreScoresAndSeconds(clocks_.records(), *s->store);
  gotoPage("playPage");
}

void Mainclass::removeEventFun() {
  off(EventType::Activate, &music_, &Music::onActivate);
  off(EventType::Deactivate, &music_, &Music::onDeactivate);
  outbound_.rateFun();
}

// --- clocks and scores
// --------------------------------------------------------------------------------------

void Mainclass::startClock(int level) {
  Runtime* rt = runtime();
  // The options panel can hold the start back; no interval is then made here.
  if (!rt || options_.holdClockStart(level)) return;
  clocks_.start(rt->scheduler(), level);
}

void Mainclass::stopClock(int level) {
  if (Runtime* rt = runtime()) clocks_.stop(rt->scheduler(), level);
}

void Mainclass::scoreFunc(int level) {
  Runtime* rt = runtime();
  if (!rt) return;
  clocks_.score(rt->scheduler(), level);
  // The score must be computed before it is recorded. Levels 1 to 10 are scored but not recorded
  // here, so for them incFunc() has to be called separately.
  if (level >= 11 && isLevelNumber(level)) incFunc();
}

void Mainclass::incFunc() {
  // Progress is recorded for the chosen level `lev_`, not for a level passed in.
  if (Services* s = services(); s && s->store) recordProgress(clocks_.records(), *s->store, lev_);
}

// --- members by name
// --------------------------------------------------------------------------------------------

std::optional<Value> Mainclass::field(std::string_view name) const {
  if (name == "lev") return static_cast<double>(lev_);
  if (name == "cc") return static_cast<double>(levelPage_.cc);
  if (name == "aa") return levelPage_.aa;
  if (name == "soundVar") return music_.muted();
  if (name == "pauseSoundVar") return music_.pauseSoundVar();
  if (name == "overallScore") return static_cast<double>(totals_.overallScore);
  if (name == "overallTime") return static_cast<double>(totals_.overallTime);
  if (name == "mint") return minSecOf(totals_.overallTime).min;
  // Plain `sec` is the text of the total time, while `sec3` has a level number and is answered by
  // the records below.
  if (name == "sec") return minSecOf(totals_.overallTime).sec;
  if (auto v = clocks_.records().field(name)) return v;
  return Clip::field(name);
}

bool Mainclass::setField(std::string_view name, const Value& value) {
  auto whole = [&](int& out) {
    if (!isNumber(value)) return false;
    double d = std::get<double>(value);
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. The
    // bounds keep the cast to int defined; 12.9 becomes 12. Nothing here checks for a real level
    // or page, so readers of `lev` must.
    if (!(d > -1e9 && d < 1e9)) return false;
    out = static_cast<int>(d);
    return true;
  };
  if (name == "lev") return whole(lev_);
  if (name == "cc") return whole(levelPage_.cc);
  if (name == "aa") {
    if (!isNumber(value)) return false;
    levelPage_.aa = std::get<double>(value);
    return true;
  }
  if (name == "soundVar" || name == "pauseSoundVar") {
    if (!isBool(value) && !isNumber(value)) return false;
    // Both names write the one mute state, and a number counts as muted unless it is 0.
    music_.setMuted(toNumber(value) != 0);
    return true;
  }
  // Asking field() first settles who owns the name: `tId3` belongs to the records, so setting it
  // fails here and does not fall through to the clip.
  if (clocks_.records().field(name)) return clocks_.records().setField(name, value);
  return Clip::setField(name, value);
}

}  // namespace velmora
