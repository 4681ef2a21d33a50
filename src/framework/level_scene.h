#pragma once
// The scene of one built-in level on the framework: one engine that a LevelSpec configures (its
// family names and pointer event, one room or several, its panels and rules); a level with a
// variant of its own derives from it and replaces the steps it does differently. Its frames are the room and
// the views; its fields are the level's whole state: the flags by name (stored densely), the declared fields,
// the inventory bar, the selection, the open panel and the back stack.
//
// The rule that is easy to break: everything outside the scene (the root's blockers, the clock,
// the score, the page change) is reached through shellOf() at the moment of the call, so that
// a delayed step of a scene that has left the stage changes the scene's own state and nothing
// else (design: the detach rule).
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/level_spec.h"
#include "platform/clip.h"
#include "platform/lifetime_epoch.h"
#include "platform/tween.h"
#include "puzzles/widget_host.h"

namespace velmora {

class LevelScene;
class ShellServices;

// Bespoke code of one level, called by the action {"do": "hook", "name": ...}.
using LevelHook = std::function<void(LevelScene& level, Clip& self)>;
using LevelHooks = std::map<std::string, LevelHook, std::less<>>;

class LevelScene : public Clip, public PuzzleLevel, public LifetimeEpoch<LevelScene> {
 public:
  static constexpr int kSlots = 30;
  static constexpr double kParkedX = 0.45, kParkedY = -428.6;
  static constexpr double kArrowOff = 0.5, kArrowOffFar = 0.58;

  LevelScene(SymbolPtr symbol, LevelSpecPtr spec, std::shared_ptr<const LevelHooks> hooks = nullptr);
  ~LevelScene() override = default;

  const LevelSpec& spec() const { return *spec_; }

  // --- state ----------------------------------------------------------------------------------
  bool flag(std::string_view name) const;
  void setFlag(std::string_view name, bool on);
  void setNumber(std::string_view name, double v);
  std::optional<Value> field(std::string_view name) const override;
  bool setField(std::string_view name, const Value& value) override;
  const std::vector<std::string>& backArray() const { return backArray_; }
  const std::vector<std::string>& nextArray() const { return nextArray_; }
  DisplayObject::Ptr selected() const { return dummy_; }
  bool panelOpen() const { return panelvar1_; }

  // --- children -------------------------------------------------------------------------------
  DisplayObject::Ptr inventory() const;
  DisplayObject::Ptr icon(int item) const;
  DisplayObject::Ptr slot(int k) const;
  // Every slot at once, index k for slot k (index 0 stays null): what slot(k) gives for each k,
  // good while the inventory's children stay as they are.
  using Slots = std::vector<DisplayObject*>;
  Slots slots() const;

  // --- navigation -----------------------------------------------------------------------------
  void roomScript();
  void viewScript(const std::string& backLabel);
  void startGame();
  void jump(std::string_view label);
  void hitfun(Event& e);
  void hitafun(Event& e);
  void backfun(Event& e);
  // Rooms: the arrow to the other room, and which navigation buttons a frame shows.
  void nextFunc(Event& e);
  void btnAppearance(std::string_view label);
  // The family names and the pointer event of this level's controls.
  const LevelFamilyNames& family() const { return spec_->names.family; }
  EventType tapEvent() const { return spec_->names.family.tap; }

  // --- zoom navigation (zoom_navigation.cpp) -------------------------------------------------
  // A zoom room's press on hotspot N (zoom-in), its back button, and the zoom-out that scene
  // clips call too (the action zoomOut).
  void phitfun(Event& e);
  void pbackfun(Event& e);
  void zoomOut();

  // --- inventory bar ----------------------------------------------------------------------------
  void addfun(Event& e);
  void piecefun(Event& e);
  void addstorage(DisplayObject& icon, int item);
  int getfreespace();
  void placeobj(DisplayObject& icon);
  void moveInv();
  void checkout();
  void movenextInv(Event& e);
  void moveprevInv(Event& e);

  // --- selection and use ------------------------------------------------------------------------
  void selectfn(Event& e);
  virtual void hitfunction(Event& e);
  void stagefix();
  void clearGlow();
  // Whether the item's icon holds its slot in the bar.
  bool holds(int item) const;
  // Consuming an item whose icon holds no slot changes nothing.
  void consume(int item);
  void retain(int item);
  // Shows the icon again, without glow; nothing unless the item holds its slot.
  void showIcon(int item);
  void unstack(int item);
  void freefun(int step);
  // The widgets' way to the consuming steps: "freefun1" and onward.
  bool callStep(std::string_view name) override;
  std::optional<double> listEntry(std::string_view list, size_t index) const override;
  // Appends to a run-time list (one of the level's declared lists); an unknown list changes nothing.
  void push(std::string_view list, double value);

  // --- panels -----------------------------------------------------------------------------------
  void closefun(Event& e);
  // The close of the panel `panel` (instance name); nothing unless it is the open one.
  void closePanel(std::string_view panel);

  // --- end and hooks ----------------------------------------------------------------------------
  void tweeningFunc();
  void runHook(std::string_view name, Clip& self);

 protected:
  // Between setting the taken flag of a pickup and storing its icon.
  virtual void beforeStore(int item) { (void)item; }
  void runAsLevel(const ActionList& list, int item, DisplayObject* self = nullptr,
                  DisplayObject* tapped = nullptr);

 private:
  struct Arrow {
    bool next;
  };
  static constexpr Arrow kNext{true}, kPrev{false};

  ShellServices* shell() const;
  // The dense index of a declared flag or field, -1 for an unknown name: the level data's names,
  // hashed once for this scene (conditions ask by name at every test).
  int flagIndex(std::string_view name) const;
  int fieldIndex(std::string_view name) const;
  void runScript(int frame);
  void setArrow(const Arrow& a, bool on, double offAlpha = kArrowOff);
  // Whether slot k holds an item, index k (index 0 unused).
  using Taken = std::array<bool, kSlots + 1>;
  void arrowTests(const Taken& t, int page);
  bool taken(int k) const;
  static bool taken(const Slots& s, int k);
  void moveSlot(int k, double x, double y);
  void layoutFromHome(int firstSlot, int offset);
  void openPanel(const PanelSpec& p, DisplayObject& icon);
  void closePanel(const PanelSpec& p);
  void finishClose(const PanelSpec& p, const DisplayObject::Ptr& panel);
  void startLater();
  const ZoomRoomSpec* zoomRoom() const;
  void zoomRoomScript(const ZoomRoomSpec& r);
  void zoomTo(const ZoomRoomSpec& r, int hotspot, double factor, Tweener::Done done = {});
  void showZoomControls(const ZoomRoomSpec& r, bool whole);
  std::optional<Value> zoomField(std::string_view name) const;

  // The inventory, its slots and its icons by number (index k for member k), as the level's and
  // the inventory's child lists stood when they were looked up: the bar's steps ask for them
  // again and again, by names made of numbers.
  struct Members {
    uint64_t levelStamp = 0, inventoryStamp = 0;
    DisplayObject* inventory = nullptr;
    std::vector<DisplayObject*> slots, icons;
  };
  const Members& members() const;
  static DisplayObject::Ptr held(DisplayObject* o) { return o ? o->shared_from_this() : nullptr; }

  LevelSpecPtr spec_;
  mutable Members members_;
  std::shared_ptr<const LevelHooks> hooks_;
  std::unordered_map<std::string_view, int> flagIndex_, fieldIndex_;  // keys: the level data's own names
  std::vector<uint8_t> flags_;
  std::vector<double> fields_;
  std::vector<std::string> backArray_, nextArray_;
  std::map<std::string, std::vector<double>, std::less<>> lists_;
  DisplayObject::Ptr dummy_;
  const PanelSpec* openPanel_ = nullptr;  // the panel open or closing, until its close ends
  std::array<double, kSlots + 1> xpos_{}, ypos_{};
  bool gameStart_ = false, panelvar1_ = false, fix_ = false;
  bool inVar_[6] = {};
  int str1_ = 0, space_ = 0, scount1_ = 0, scount2_ = 0, scount3_ = 0;
  double sx_ = 1, sy_ = 1;
  // The zoom room shown now: zoomed (from a press until its zoom-out completes), zoomed by the
  // room itself, the last hotspot and factor; `entry` counts room entries, so that a settle or a
  // zoom-out completion of a room since left touches nothing of the room shown now; `move`
  // counts zoom moves, so that a settle after a later zoom-out leaves the back button hidden.
  struct ZoomState {
    bool zoomed = false, autoZoomed = false;
    int pzhbg1 = 0;
    double pnumm = 0;
    unsigned entry = 0, move = 0;
  } zoom_;
};

// The level a clip acts on: itself when it is one, else the shell's bgClip; null when detached.
LevelScene* levelFor(DisplayObject& o);
// The shell's bgClip as a level, for a clip that is never a level itself; null when detached.
LevelScene* shownLevel(const DisplayObject& o);

}  // namespace velmora
