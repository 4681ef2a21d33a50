#pragma once
// The application service of the desktop: exit, keep-awake and full screen for the SDL window.
//
// The game makes its requests before the window exists (the display root's constructor runs
// first), so every request is remembered and applied when the window attaches. On the desktop
// the stage already fills the window; a full-screen request from the game is obeyed only when
// the constructor says so, and the player toggles real full screen with F11 or Alt+Enter.
#include <SDL.h>

#include <optional>

#include "platform/services/application.h"

namespace velmora {

class SdlApplication : public Application {
 public:
  explicit SdlApplication(bool obeyFullScreenRequests = false) : obeyFullScreen_(obeyFullScreenRequests) {}

  void exit() override { exited_ = true; }
  bool exited() const override { return exited_; }
  void keepAwake(bool on) override;
  void setFullScreen(bool on) override;

  bool awake() const { return awake_; }
  // The window calls these while it runs.
  void attach(SDL_Window* window);
  void detach() { window_ = nullptr; }

 private:
  SDL_Window* window_ = nullptr;
  bool exited_ = false;
  bool awake_ = true;  // the window keeps the screen on unless asked otherwise
  bool obeyFullScreen_;
  std::optional<bool> fullScreen_;
};

// Desktop full screen (the window covers its display at the display's own mode).
void setWindowFullScreen(SDL_Window* window, bool on);
bool windowFullScreen(SDL_Window* window);

}  // namespace velmora
