#pragma once
// The zoom navigation's data, the level key "zoom": per room frame (by label) the room image,
// its zoom-out button, the zoom factor of each hotspot hit1..hitK and the extras attached to a
// hotspot's press or settle, plus the options of a room whose back button also leaves it.
//   "zoom": {"rooms": {"bg1": {"factors": [8, 8, 3], "onSettle": {"3": [{"do": "jump", ...}]}}}}
// Defaults: "view" [1147, 659], "inSeconds" 1, "settleMs" 1000, "outSeconds" 0.5, a room's
// "image" "baseImage" and "back" "pback_btn".
//
// The rule that is easy to break: a factor is an absolute scale of the room image, not a
// multiple of the scale saved at the room's entry.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/action.h"

namespace velmora {

struct CompileEnv;
struct LevelSpec;
struct Symbol;

struct ZoomRoomSpec {
  std::string image = "baseImage";
  std::string back = "pback_btn";
  std::vector<double> factors;               // hotspot k's factor at index k - 1
  std::map<int, ActionList> onPress;         // run as the level when hotspot k is pressed
  std::map<int, ActionList> onSettle;        // run when its zoom-in has settled
  ActionList whenWhole;                      // a back press while the room is whole
  std::vector<std::string> hideWhileZoomed;  // controls shown only while the room is whole
  struct Auto {
    Condition when;
    std::string once;  // the flag that makes it happen once per level
    int hotspot = 1;
    double factor = 1;
    ActionList back;  // a back press while automatically zoomed
  };
  std::optional<Auto> autoZoom;

  int hotspots() const { return static_cast<int>(factors.size()); }
};

struct ZoomSpec {
  double viewW = 1147, viewH = 659;
  double inSeconds = 1, outSeconds = 0.5;
  int settleMs = 1000;
  std::map<std::string, ZoomRoomSpec, std::less<>> rooms;  // by room label; empty: no zoom

  const ZoomRoomSpec* room(std::string_view label) const {
    auto it = rooms.find(label);
    return it == rooms.end() ? nullptr : &it->second;
  }
  // The factor at which hotspot k of the room `label` shows the room image; 0 when none.
  double factor(std::string_view label, int k) const {
    const ZoomRoomSpec* r = room(label);
    return r && k >= 1 && k <= r->hotspots() ? r->factors[static_cast<size_t>(k - 1)] : 0;
  }
};

// Reads and checks the level key "zoom" into `spec.zoom`; the level's names and labels are read.
void readZoom(const nlohmann::json& v, const CompileEnv& env, const Symbol& level, LevelSpec& spec);

}  // namespace velmora
