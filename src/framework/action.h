#pragma once
// The small vocabulary in which levels, scene clips, use rules, panel close rules and restore
// tests are written. Content holds them as JSON ({"do": "goto", "target": "heads", "frame": 2});
// the compiler turns them into these values once, the runner carries them out.
//
// The rule that is easy to break: an action reaches the level and the root only through its
// Exec, which is empty of them once the clip has left the stage; the action then does nothing
// to them (design: the detach rule), while steps on the clip itself still run.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/condition.h"
#include "framework/target.h"
#include "platform/tween.h"

namespace velmora {

struct Action;
using ActionList = std::vector<Action>;

struct Action {
  enum class Op {
    Stop,  // stop the target's timeline (default self)
    Play,  // play the target on, from `frame` when given
    Goto,  // send the target to `frame` (a number or `label`) and stop there
    Show,
    Hide,
    Set,           // a level flag true (or a field to `amount`)
    Clear,         // a level flag false
    Add,           // a level field plus `amount`
    Text,          // the target's text to `text` or to the value of field `name`
    Wire,          // the target's press (click for "close") to a handler
    Offer,         // wire each pickup to the level's pickup and hide it when taken
    HideTaken,     // hide each pickup whose taken flag is set
    Room,          // the room frame's standard steps
    View,          // push the back label, wire the back button
    Restore,       // ordered tests; each that holds runs its actions at once
    Jump,          // jump the level to `label`
    Hook,          // a named hook of the level's own code
    Consume,       // take an item out of play
    ConsumeOnce,   // consume under a latch
    Retain,        // hide the icon, keep its slot
    ShowIcon,      // show the icon again without glow
    Unstack,       // one piece off a stacked item; consumed at 0
    FreeFun,       // the level's consuming step `number`
    Interstitial,  // the shell's interstitial request
    After,         // `then` after `ms`
    Score,         // the shell's score operation of this level
    Inc,           // the shell's incFunc
    EndLevel,      // the level's end step: the root to its end page
    ClearGlow,     // every glow of the bar's range
    ZoomOut,       // the zoom room shown now zooms out (zoom_navigation.cpp)
    Tween,         // the target's properties to `tweens` over `amount` seconds, then `then`
    Page,          // stops the level's clock and leaves for the root page `label`
    Push,          // appends `amount` to the level's run-time list `name`
    ClosePanel,    // the close of the level's panel `name`, when it is the open one
    StopInterval,  // clears the interval whose id the level field `name` holds
    OpenLink,      // the shell opens the configured link `name`
  };
  enum class Handler { Pickup, Use, Hotspot, Jump, Back, Piece, Close, Tap };

  Op op = Op::Stop;
  Condition when;  // "if"
  Target target;
  bool hasTarget = false;
  int frame = 0;  // 0: use `label` (or none)
  std::string label;
  std::string name;  // flag, field, latch or hook
  std::string text;
  double amount = 1;
  int64_t ms = 0;
  int item = 0;    // 0: the item in hand
  int number = 0;  // consuming step
  Handler handler = Handler::Tap;
  std::optional<EventType> event;   // Wire: the event answered; none: the level's pointer event
  bool cursor = true;               // Wire: give the control the hand cursor
  std::vector<Target> targets;      // Offer, HideTaken
  std::vector<TweenTarget> tweens;  // Tween
  ActionList then;                  // After, Wire (Tap), Tween
  struct Test {
    Condition when;
    std::string once;  // a first-time latch: set before the test's actions, and the test needs it clear
    ActionList then;
  };
  std::vector<Test> tests;  // Restore
};

// A symbol's frame scripts: frame -> actions.
using FrameScripts = std::map<int, ActionList>;

}  // namespace velmora
