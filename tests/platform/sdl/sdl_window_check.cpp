// Opens the real window on a small tree and reports what reached it: its own frame read back
// from the window ("PIXELS OK"), a press on the red button ("PRESS OK"), the back key
// ("BACK OK"), and after the window was resized its new frame and another press
// ("RESIZED PIXELS OK", "RESIZED PRESS OK"). window_test.sh drives it with real X input; it
// exits once everything arrived, or with status 1 after a bounded time.

#include <cstdio>
#include <cstdlib>

#include "held_graphics.h"
#include "platform/clip.h"
#include "platform/sdl/sdl_application.h"
#include "platform/sdl/window_app.h"
#include "platform/shape.h"

using namespace velmora;

namespace {

constexpr double kButtonW = 500, kButtonH = 340;

bool red(uint32_t argb) {
  unsigned r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  return r > 200 && g < 60 && b < 60;
}

void say(const char* line) {
  std::puts(line);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  int64_t limitMs = argc > 1 ? std::atoll(argv[1]) : 20000;
  test::holdGraphicsLibraries();
  Runtime rt;
  SdlApplication app;
  rt.services().app = &app;

  auto root = std::make_shared<Clip>();
  Art backdrop;
  backdrop.w = Stage::kWidth, backdrop.h = Stage::kHeight, backdrop.fill = 0xFF3050A0;
  root->addChild(std::make_shared<Shape>(backdrop));
  auto button = std::make_shared<Clip>();
  button->setName("button");
  button->setX((Stage::kWidth - kButtonW) / 2);
  button->setY((Stage::kHeight - kButtonH) / 2);
  button->setHandCursor(true);
  Art face;
  face.w = kButtonW, face.h = kButtonH, face.fill = 0xFFFF0000;
  button->addChild(std::make_shared<Shape>(face));
  root->addChild(button);
  rt.setDisplayRoot(root);

  // First at the opening size, then again after the script shrank the window.
  bool pixels = false, pressed = false, back = false, resizedPixels = false, resizedPress = false;
  int firstW = 0;
  auto maybeDone = [&] {
    if (pixels && pressed && back && resizedPixels && resizedPress) app.exit();
  };
  button->addListener(EventType::MouseDown, {nullptr, "press"}, [&](Event&) {
    if (!pressed) {
      pressed = true;
      say("PRESS OK");
    } else if (resizedPixels && !resizedPress) {
      resizedPress = true;
      say("RESIZED PRESS OK");
    }
    maybeDone();
  });
  rt.stage().addListener(EventType::KeyDown, {nullptr, "back"}, [&](Event& e) {
    if (e.key != Key::Back) return;
    e.preventDefault();
    if (!back) say("BACK OK");
    back = true;
    maybeDone();
  });
  rt.scheduler().delay(limitMs, [&] {
    say("TIMEOUT");
    app.exit();
  });

  WindowOptions opts;
  opts.onPresented = [&](const std::vector<uint32_t>& argb, int w, int h) {
    auto at = [&](double fx, double fy) {
      return argb[static_cast<size_t>(fy * (h - 1)) * static_cast<size_t>(w) +
                  static_cast<size_t>(fx * (w - 1))];
    };
    // The button covers the centre; the backdrop shows at the corners.
    bool right = red(at(0.5, 0.5)) && !red(at(0.02, 0.02)) && !red(at(0.98, 0.98));
    if (!right) return;
    if (!pixels) {
      pixels = true;
      firstW = w;
      say("PIXELS OK");
      say("READY");
    } else if (w != firstW && pressed && back && !resizedPixels) {
      resizedPixels = true;
      say("RESIZED PIXELS OK");
    }
    maybeDone();
  };
  Renderer renderer;
  int rc = runWindow(rt, renderer, opts);
  if (rc != 0) return rc;
  return pixels && pressed && back && resizedPixels && resizedPress ? 0 : 1;
}
