#pragma once
// The parameters of one level on the framework, read from the level symbol's behaviour
// {"kind": "level", ...}: its names, navigation, start rule, clock, panels, use rules, consuming
// steps, stacked items and end. Every level 2 to 11 is this one engine plus such a spec; level 1
// adds its variant through further keys, each defaulting to the later levels' way:
//   "names": {...}, "pointer": "click"        family names and the controls' event (level_family_names.h)
//   "rooms": {"bg1": {"other": "bg2", "arrow": "nextBg", "hotspots": ["bg1_hit1"], "start": true}}
//                                             with "jumps" naming each room hotspot's view
//   "startGame": {"call": "direct", "slotGlow": "every"}
//   "panels": {"keepSelection": true, "closeRule": [...], "list": [{..., "onOpen": [...]}]}
//   "lists": {"pusharray": [3, 1, 4]}         run-time lists read by widgets (listEntry), "push" extends them
//   "onTake": [actions]                       run by each pickup after its taken flag, before storing
//   "zoom": {"rooms": {"bg1": {"factors": [...]}}}  rooms explored by zooming (zoom_spec.h)
//
// The rule that is easy to break: a LevelSpec is immutable once read and shared by every scene
// made from the symbol; per-play state belongs to the LevelScene, never here.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/action.h"
#include "framework/action_compiler.h"
#include "framework/level_names.h"
#include "framework/zoom_spec.h"
#include "platform/symbol.h"

namespace velmora {

struct PanelSpec {
  enum class Mode { Grow, Slide };
  std::string panel;  // "panel1_mc"
  std::string close;  // "close1"
  int item = 0;
  Condition when;  // extra condition for opening, such as the view on show
  Mode mode = Mode::Grow;
  double openX = 549.9, openY = 303.85, parkX = 580, parkY = 1500;
  double scaleX = 0.935, scaleY = 0.935;
  double openSeconds = 1, closeSeconds = 0.5;
  bool keepSelection = false;  // opening and closing leave the selection as it is
  ActionList onOpen;           // runs on the panel once it is wired, with its item in hand
  // Runs on the panel, with the panel's item in hand; null for none. The level's one close rule
  // is shared by every panel it holds for alike.
  std::shared_ptr<const ActionList> closeRule;
};

// A level with several rooms: each room's entry pushes the other room for its arrow, wires its
// hotspots to their fixed jumps and drops the selection; the start room also runs the start.
struct RoomSpec {
  std::string other;  // the label the room's arrow leads to
  std::string arrow;  // the room's arrow button
  std::vector<std::string> hotspots;
  bool start = false;
};

struct RuleSpec {
  int number = 0;  // 1-based, names the use flag
  std::vector<int> items, targets;
  Condition guard;
  ActionList effects;  // flag first, then the authored effects in their order
};

struct ConsumerSpec {
  std::string flag;  // the solved flag; empty: the latch alone guards (zoom levels)
  std::string latch;
  std::vector<int> items;
};

struct StackSpec {
  int item = 0;
  std::string prefix;     // pieces are named prefix plus a number
  std::string pieceFlag;  // piece N sets pieceFlag plus N
  std::string counter, complete, text;
  std::vector<int> pieces;  // the piece numbers; the stack is complete once the count reaches their number
};

struct LevelSpec {
  static constexpr int kMaxItems = 99;
  int number = 0;
  int items = 0;
  int glow = 0;  // icons and slots 1..glow lose their glow
  LevelNames names;
  std::vector<std::string> zoomarr;                       // index = room hotspot number; entry 0 unused
  std::map<std::string, std::string, std::less<>> jumps;  // "hita1" -> "s6"
  std::map<std::string, RoomSpec, std::less<>> rooms;     // by room label; empty: one room
  ZoomSpec zoom;                                          // rooms explored by zooming (zoom_spec.h)
  std::map<std::string, std::vector<double>, std::less<>> lists;
  ActionList startBlocker;
  bool ophideEveryStart = false;
  bool startDirect = false;         // the room runs the start itself, not after a 0 ms delay
  bool slotGlowEveryStart = false;  // every start clears the slots' glow (not the icons')
  std::string roomImage;            // when set, startGame saves its scale in sx and sy
  int clock = 0;
  std::vector<PanelSpec> panels;
  std::vector<RuleSpec> rules;
  std::vector<ConsumerSpec> consumers;  // freefun1 onward
  std::vector<StackSpec> stacks;
  bool restoreAlpha = false;  // stagefix sets the icon's alpha to 1 until a rule has fired
  ActionList onTake;          // run by every pickup as it is taken, before its icon is stored
  std::string endPage = "escapepage";
  FrameScripts scripts;  // the level's own frame scripts

  const PanelSpec* panelForItem(int item) const;
  const StackSpec* stackForPiece(std::string_view pieceName) const;
  const StackSpec* stackForItem(int item) const;
  // The number N of a consuming step named "freefun<N>", or 0 when the level has no such step.
  int consumerStep(std::string_view name) const;
};

using LevelSpecPtr = std::shared_ptr<const LevelSpec>;

// Checks of the level's other symbols (its widgets and scene clips) against its names, made
// with the level's own lists: `check(i, spec)` for i below `count`, with faults reported after
// the level's own and in the order of i.
struct SubtreeChecks {
  size_t count = 0;
  std::function<void(size_t, const LevelSpec&)> check;
};

// Reads and checks a level symbol's spec; `ctx` is the behaviour entry. With `check` the names
// and child paths are checked too (load time), and the subtree's checks made.
LevelSpecPtr readLevelSpec(const Symbol& level, const ValidationContext& ctx,
                           const std::set<std::string, std::less<>>* hooks, bool check,
                           const SubtreeChecks* subtree = nullptr);
// The LevelSpec of a loaded symbol, read once and kept while the symbol lives.
LevelSpecPtr levelSpecOf(const SymbolPtr& level);

// A context for an entry of a loaded symbol: "file: symbols.NAME.key: ...".
ValidationContext symbolContext(const Symbol& s, std::string_view key, const SymbolLookup* lookup = nullptr,
                                const BehaviourVocabulary* vocabulary = nullptr);
// The key under which a frame's actions were written: the label of that frame, else its number.
std::string frameKey(const Symbol& s, int frame);

}  // namespace velmora
