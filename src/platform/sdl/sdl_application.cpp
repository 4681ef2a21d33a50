/*
 * Keeps the latest screen saver and full-screen requests and passes them to SDL whenever a window
 * is attached.
 */
#include "platform/sdl/sdl_application.h"

namespace velmora {

void setWindowFullScreen(SDL_Window* window, bool on) {
  if (window) SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool windowFullScreen(SDL_Window* window) {
  return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlApplication::keepAwake(bool on) {
  awake_ = on;
  if (!window_) return;
  if (on) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

void SdlApplication::setFullScreen(bool on) {
  // A refused request is not stored either, so attach has nothing to replay.
  if (!obeyFullScreen_) return;
  fullScreen_ = on;
  setWindowFullScreen(window_, on);
}

void SdlApplication::attach(SDL_Window* window) {
  window_ = window;
  keepAwake(awake_);
  // Unset means no request was accepted, and the window keeps its opening mode.
  if (fullScreen_) setWindowFullScreen(window_, *fullScreen_);
}

}  // namespace velmora
