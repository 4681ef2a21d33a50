#pragma once
// The display root: a seven-frame timeline of pages (1 the preloader, 2 a pass-through frame,
// 3 "playPage", 4 "levelpage", 5 "addlevel", 6 "escapepage", 7 "scorepage") and the state that
// outlives a level: the chosen level `lev`, the clocks and scores, the mute state, `bgClip`.
// Each page's frame script stops the root there and wires that page's controls again; the
// controllers below hold each page's own logic.
//
// The rule that is easy to break: a page's controls exist only while the root shows that page,
// so everything looks them up by instance name when it acts (null once the page is left) and
// never keeps one across a page change. The current level is read through currentLevel().
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/clip.h"
#include "platform/symbol.h"
#include "shell/exit_dialog.h"
#include "shell/level_clocks.h"
#include "shell/level_host.h"
#include "shell/level_page.h"
#include "shell/music.h"
#include "shell/options_panel.h"
#include "shell/outbound.h"
#include "shell/progress_store.h"
#include "shell/shell_services.h"
#include "shell/shell_settings.h"

namespace velmora {

struct Services;

class Mainclass : public Clip, public ShellServices {
 public:
  static constexpr const char* kClassName = "Mainclass";
  static constexpr int kInitialLevel = 12;

  // Without a symbol from the content, the root uses its built-in page timeline (no pages).
  explicit Mainclass(SymbolPtr symbol = nullptr);

  // The page timeline the root has when no library defines one.
  static SymbolPtr builtInSymbol();
  // Registers the root and the shell's other classes so that content can name them.
  static void registerIn(ContentSet& content);

  // The built-in level scene while the level host shows it, else null.
  DisplayObject::Ptr currentLevel() const;

  // --- what levels may ask (ShellServices) ---------------------------------------------------
  DisplayObject::Ptr bgClip() const override { return bgClip_; }
  void startClock(int level) override;
  void stopClock(int level) override;
  void scoreFunc(int level) override;
  void incFunc() override;
  void interAdFun() override { outbound_.interAdFun(); }
  void gotoPage(std::string_view label) override;
  void openLink(std::string_view key) override { outbound_.openLink(key); }
  // `timerFuncN`: one tick of level N's clock.
  void timerFunc(int level) { clocks_.tick(level); }

  // --- root members by name (`lev`, `selectCnt`, `timeCount3`, `soundVar`, ...) --------------
  std::optional<Value> field(std::string_view name) const override;
  bool setField(std::string_view name, const Value& value) override;

  // --- for the page controllers ----------------------------------------------------------------
  int lev() const { return lev_; }
  void setLev(int level) { lev_ = level; }
  void setBgClip(DisplayObject::Ptr level) { bgClip_ = std::move(level); }
  LevelClocks& clocks() { return clocks_; }
  const ShellSettings& settings() const { return settings_; }
  Music& music() { return music_; }
  Outbound& outbound() { return outbound_; }
  OptionsPanel& optionsPanel() { return options_; }
  ExitDialog& exitDialog() { return exitDialog_; }
  LevelHost& levelHost() { return host_; }
  LevelPage& levelPage() { return levelPage_; }
  // The services while the root is on the stage, else null.
  Services* services() const;
  // Runs `task` after `ms` unless the root is gone by then.
  void later(int64_t ms, std::function<void()> task);
  // `task` wrapped so that it does nothing once the root is gone (tween completions).
  std::function<void()> guard(std::function<void()> task);
  // Shows or hides a root child of the current page, if the page has it.
  void showChild(std::string_view name, bool shown) const;
  template <class T>
  std::shared_ptr<T> pageChild(std::string_view name) const {
    return std::dynamic_pointer_cast<T>(child(name));
  }

  // Handlers of the page controls, each taking the pointer event.
  void playfun(Event&);
  void nextfunc(Event&);
  void againfunc(Event&);

 protected:
  void addedToStage() override;

 private:
  void startUp();
  void playPageEntered();
  void levelPageEntered();
  void hostEntered();
  void escapePageEntered();
  void scorePageEntered();
  // `removeEventFun`: no activation handling until the next main menu, then the store page.
  void removeEventFun();

  bool startedUp_ = false;
  int lev_ = kInitialLevel;
  DisplayObject::Ptr bgClip_;
  LevelClocks clocks_;
  ShellSettings settings_;
  Totals totals_;
  Music music_;
  Outbound outbound_;
  OptionsPanel options_;
  ExitDialog exitDialog_;
  LevelPage levelPage_;
  LevelHost host_;
};

}  // namespace velmora
