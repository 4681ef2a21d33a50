#pragma once
// The desktop window: runs the game in a resizable SDL window until the player or the game
// closes it.
//
// The idea: the runtime follows the wall clock. The loop sleeps in SDL_WaitEventTimeout until
// the next display frame, the next timer or the next event, delivers what arrived as input of
// the coming frame, advances the runtime and redraws only when the stage changed, so an idle
// game costs next to nothing. The rule easy to break: input is in stage units through the
// same exact-fit stretch the drawing uses, measured against the window size, not the pixels.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/cairo/renderer.h"
#include "platform/runtime.h"

namespace velmora {

struct WindowOptions {
  std::string title = "Velmora";
  bool fullScreen = false;  // start in desktop full screen
  // Called after each newly drawn frame with the pixels read back from the window (tests).
  std::function<void(const std::vector<uint32_t>& argb, int w, int h)> onPresented;
  // Called at the end of each turn of the loop, saying whether it showed a new picture
  // (benchmarks: no read-back).
  std::function<void(bool presented)> onTurn;
  // A strip under the stage, stripHeight design units tall, showing this tree (the advert
  // banner, laid out in strip units from its top left). Nothing of the game is drawn there,
  // and presses there never reach the game.
  std::shared_ptr<Stage> strip;
  double stripHeight = 0;
  // When set, the loop follows this clock instead of the wall clock and never sleeps: asked
  // at the start of each turn for the time that turn advances the runtime to (a benchmark
  // playing a scenario through the window faster than real time). It may exit the application.
  std::function<int64_t()> clock;
  // Whether time the loop has to spare may go to laying out the texts of libraries read ahead
  // now (unset: whenever there are some). The game says yes only between levels, where
  // entering one is near; while a level is played the work would cost a frame's CPU for
  // pictures that may never come.
  std::function<bool()> mayPrepareAhead;
};

// The opening window size: the design size (designH tall), shrunk (aspect kept) to fit the
// usable area.
struct WindowSize {
  int w, h;
};
WindowSize fitWindowSize(int usableW, int usableH, double designH = Stage::kHeight);
// The window's pixel rows that show the stage, the rest showing the strip.
int stagePixelRows(int pixelH, double stripHeight);

// Returns 0 when the window closed normally, 1 when no window could be opened.
int runWindow(Runtime& rt, Renderer& renderer, const WindowOptions& opts = {});

}  // namespace velmora
