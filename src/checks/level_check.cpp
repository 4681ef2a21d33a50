#include "checks/level_check.h"

#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>

#include "checks/level_covers.h"
#include "checks/lock_placement.h"
#include "checks/stage_survey.h"
#include "framework/level_scene.h"
#include "levels/game_setup.h"
#include "platform/headless/recording_services.h"
#include "platform/services/settings.h"

namespace velmora::checks {

namespace fs = std::filesystem;

namespace {

// A zoom room's whole state leaves out what a zoom onto one of its hotspots shows: the player
// meets that zoomed, where it is surveyed. The view of hotspot k at factor f shows the room
// image's point p at view/2 + f * (p - hotspot k), as the zoom navigation places the image.
MetHere wholeRoomMeets(const LevelScene& level, const ZoomRoomSpec& room) {
  auto image = level.child(room.image);
  if (!image) return {};
  const ZoomSpec& zoom = level.spec().zoom;
  std::vector<std::pair<Point, double>> views;  // hotspot point, factor
  for (int k = 1; k <= room.hotspots(); ++k) {
    if (auto h = level.child(level.family().hotspot + std::to_string(k)))
      views.push_back({{h->x(), h->y()}, room.factors[static_cast<size_t>(k - 1)]});
  }
  return [image, views, zoom](const DisplayObject& o) {
    if (!image->contains(&o)) return true;
    Point p = image->globalToLocal(o.stageBounds().centre());
    for (auto [at, f] : views) {
      double x = zoom.viewW / 2 + f * (p.x - at.x), y = zoom.viewH / 2 + f * (p.y - at.y);
      if (x >= 0 && y >= 0 && x < zoom.viewW && y < zoom.viewH) return false;
    }
    return true;
  };
}

fs::path scratchDirectory() {
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto p = fs::temp_directory_path() / ("velmora-check-" + std::to_string(rd()));
    if (fs::create_directory(p)) return p;
  }
  throw std::runtime_error("no scratch directory for the content check");
}

// The game headless on recording services, the level shown by its host.
class LevelRun {
 public:
  LevelRun(const fs::path& assetsDir, int number)
      : data_(scratchDirectory()), services_(data_), number_(number) {
    if (fs::exists(assetsDir / "settings.json"))
      settings_.emplace(Settings::load(assetsDir / "settings.json"));
    rt_.services() = services_.services(settings_ ? &*settings_ : nullptr);
    root_ = installGameRoot(rt_, assetsDir);
  }
  ~LevelRun() {
    while (!rt_.stage().children().empty()) rt_.stage().removeChild(rt_.stage().children().back());
    root_.reset();
    std::error_code ec;
    fs::remove_all(data_, ec);
  }

  // A fresh scene of the level, as the level page starts it; null when the level gives none.
  LevelScene* enter() {
    root_->gotoAndStop("levelpage");
    root_->setLev(number_);
    root_->gotoAndStop("addlevel");
    rt_.advanceBy(1000);
    return dynamic_cast<LevelScene*>(root_->currentLevel().get());
  }

  Runtime& rt() { return rt_; }
  Mainclass& root() { return *root_; }

 private:
  fs::path data_;
  std::optional<Settings> settings_;
  HeadlessServices services_;
  Runtime rt_;
  std::shared_ptr<Mainclass> root_;
  int number_;
};

std::string number(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

std::string frameName(const Clip& clip, int frame) {
  for (auto& [label, f] :
       clip.symbol() ? clip.symbol()->labels : std::vector<std::pair<std::string, int>>{}) {
    if (f == frame) return label;
  }
  return "frame " + std::to_string(frame);
}

int frameCount(const Clip& clip) { return clip.symbol() ? clip.symbol()->frames : 1; }

class LevelWalk {
 public:
  LevelWalk(const fs::path& assetsDir, int number)
      : run_(assetsDir, number),
        name_("level" + std::to_string(number)),
        covers_(coversOf(assetsDir / (name_ + ".json"))) {}

  std::vector<Finding> all() {
    LevelScene* level = run_.enter();
    if (!level)
      return {{name_, "start", name_, Rule::LevelShows,
               "the level host shows no level scene (a load error is above)"}};
    const LevelSpec& spec = level->spec();
    if (level->symbol()) add(locksInTheirItemsPanels(run_.rt().content(), *level->symbol(), spec));
    for (int f = 1; f <= frameCount(*level); ++f) {
      level->gotoAndStop(f);
      run_.rt().advanceFrames(2);
      survey(*level, *level, frameName(*level, f));
      surveyUncovered(*level, frameName(*level, f));
      if (const ZoomRoomSpec* room = spec.zoom.room(level->currentLabel()))
        checkZooms(*level, *room, frameName(*level, f));
    }
    checkInventory(spec);
    for (const PanelSpec& p : spec.panels) checkPanel(p);
    return std::move(findings_);
  }

 private:
  // The room zoomed onto each hotspot as a press on it zooms (settled), then zoomed out again.
  void checkZooms(LevelScene& level, const ZoomRoomSpec& room, const std::string& where) {
    const ZoomSpec& zoom = level.spec().zoom;
    const int roomFrame = level.currentFrame();
    for (int k = 1; k <= room.hotspots(); ++k) {
      auto hotspot = level.child(level.family().hotspot + std::to_string(k));
      if (!hotspot || level.spec().zoom.room(level.currentLabel()) != &room) continue;
      Event e;
      e.type = level.tapEvent();
      e.target = hotspot;
      e.currentTarget = hotspot.get();
      level.phitfun(e);
      run_.rt().advanceBy(static_cast<int64_t>(zoom.inSeconds * 1000) + zoom.settleMs + 100);
      if (level.spec().zoom.room(level.currentLabel()) != &room) {
        // The settle jumped on (a way into another room or view): that frame is surveyed on its
        // own; come back whole for the next hotspot.
        level.gotoAndStop(roomFrame);
        run_.rt().advanceFrames(2);
        continue;
      }
      survey(level, level,
             where + " zoomed on " + hotspot->name() + " (x" + number(room.factors[k - 1]) + ")", true);
      level.zoomOut();
      run_.rt().advanceBy(static_cast<int64_t>(zoom.outSeconds * 1000) + 100);
    }
  }

  // Every item's icon stored in the bar, page by page, as a player who holds them all sees it.
  void checkInventory(const LevelSpec& spec) {
    LevelScene* level = run_.enter();
    if (!level) return;
    for (int item = 1; item <= spec.items; ++item) {
      if (auto icon = level->icon(item)) level->addstorage(*icon, item);
    }
    run_.rt().advanceFrames(2);
    for (int page = 1; page <= 5; ++page) {
      survey(*level, *level, "holding every item, bar page " + std::to_string(page));
      Event e;
      level->movenextInv(e);
      run_.rt().advanceBy(1000);
    }
  }

  void checkPanel(const PanelSpec& p) {
    LevelScene* level = run_.enter();
    if (!level) return;
    auto icon = level->icon(p.item);
    if (!icon) return;
    level->addstorage(*icon, p.item);
    // Selecting the stored icon opens its panel where the panel's condition holds: try the frame
    // the level starts on, then each frame in turn.
    for (int f = 0; f <= frameCount(*level) && !level->panelOpen(); ++f) {
      if (f > 0) {
        level->gotoAndStop(f);
        run_.rt().advanceFrames(2);
      }
      Event e;
      e.type = level->tapEvent();
      e.target = icon;
      e.currentTarget = icon.get();
      level->selectfn(e);
    }
    auto panel = std::dynamic_pointer_cast<Clip>(level->child(p.panel));
    if (!level->panelOpen() || !panel) return;
    run_.rt().advanceBy(static_cast<int64_t>(p.openSeconds * 1000) + 200);
    for (int f = 1; f <= frameCount(*panel); ++f) {
      panel->gotoAndStop(f);
      run_.rt().advanceFrames(2);
      survey(*level, *panel, p.panel + " " + frameName(*panel, f));
    }
  }

  // The frame again with the covers that are up taken away, then put back.
  void surveyUncovered(LevelScene& level, const std::string& where) {
    std::vector<std::shared_ptr<DisplayObject>> up;
    for (const std::string& name : covers_) {
      if (auto c = level.child(name); c && c->visible()) up.push_back(c);
    }
    if (up.empty()) return;
    for (auto& c : up) c->setVisible(false);
    survey(level, level, where + " (uncovered)");
    for (auto& c : up) c->setVisible(true);
  }

  // `zoomed`: a zoom room shown zoomed onto a hotspot; otherwise a zoom room is shown whole.
  void survey(LevelScene& level, const DisplayObject& subject, const std::string& where,
              bool zoomed = false) {
    SurveyScope scope;
    scope.level = name_;
    scope.where = where;
    scope.subject = &subject;
    scope.pathFrom = &level;
    const LevelFamilyNames& names = level.family();
    for (auto b : {level.child(names.blocker), level.child(names.panelBlocker), level.child(names.nextHit),
                   level.child(names.prevHit), run_.root().child("stopPanel"), run_.root().child("ophide"),
                   run_.root().child("loader_mc")}) {
      if (b) scope.blockers.push_back(b.get());
    }
    for (const std::string& name : covers_) {
      if (auto c = level.child(name)) scope.blockers.push_back(c.get());
    }
    const ZoomRoomSpec* room = level.spec().zoom.room(level.currentLabel());
    if (room && !zoomed) scope.metHere = wholeRoomMeets(level, *room);
    add(surveyStage(run_.rt().stage(), scope, text_));
  }

  // The same fault on many frames is one finding: the first state that shows it, and how many
  // more do.
  void add(std::vector<Finding> found) {
    for (Finding& f : found) {
      std::string key = f.object + "\n" + ruleName(f.rule) + "\n" + f.detail;
      if (auto it = seen_.find(key); it != seen_.end()) {
        ++it->second.second;
        Finding& first = findings_[it->second.first];
        auto at = first.where.find(" (and ");
        first.where = first.where.substr(0, at) + " (and " + std::to_string(it->second.second) + " more)";
        continue;
      }
      seen_[key] = {findings_.size(), 0};
      findings_.push_back(std::move(f));
    }
  }

  LevelRun run_;
  std::string name_;
  std::set<std::string> covers_;
  TextLayouts text_;
  std::map<std::string, std::pair<size_t, int>> seen_;
  std::vector<Finding> findings_;
};

// "level12.json" -> 12; 0 for any other name.
int levelNumberOf(const fs::path& file) {
  std::string stem = file.stem().string();
  if (file.extension() != ".json" || stem.rfind("level", 0) != 0 || stem.size() == 5) return 0;
  int n = 0;
  for (char c : stem.substr(5)) {
    if (c < '0' || c > '9' || n > 1000) return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

std::vector<Finding> checkLevel(const fs::path& assetsDir, int number) {
  if (!fs::is_regular_file(assetsDir / ("level" + std::to_string(number) + ".json")))
    return {{"level" + std::to_string(number), "start", "level" + std::to_string(number) + ".json",
             Rule::LevelShows, "no such library in " + assetsDir.string()}};
  try {
    return LevelWalk(assetsDir, number).all();
  } catch (const std::exception& e) {
    // A library the game refuses (BuiltInContentError) or settings it cannot read.
    std::string name = "level" + std::to_string(number);
    return {{name, "start", name + ".json", Rule::LevelShows, e.what()}};
  }
}

int runContentCheck(const std::vector<std::string>& files, std::ostream& out, std::ostream& err) {
  int status = 0;
  for (const std::string& file : files) {
    fs::path path(file);
    int number = levelNumberOf(path);
    if (!number || !fs::is_regular_file(path)) {
      err << "velmora: " << file << " is no level library (levelN.json)\n";
      return 2;
    }
    fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    auto findings = checkLevel(dir, number);
    print(out, findings);
    out << file << ": " << (findings.empty() ? "no findings" : std::to_string(findings.size()) + " findings")
        << "\n";
    if (!findings.empty()) status = 1;
  }
  return status;
}

}  // namespace velmora::checks
