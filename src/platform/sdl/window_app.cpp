#include "platform/sdl/window_app.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

#include "platform/cairo/leaf_painter.h"
#include "platform/sdl/input_mapper.h"
#include "platform/sdl/sdl_application.h"
#include "platform/sdl/window_canvas.h"
#include "platform/worker_pool.h"

namespace velmora {

namespace {

// After a stall (a suspended machine, a debugger) the game resumes instead of racing through
// everything it missed.
constexpr int64_t kMaxCatchUpMs = 1000;
// Room left for the window frame around the stage on the first opening.
constexpr double kDecorationMargin = 0.92;
// What a turn may spend laying out text ahead, only when it would otherwise sleep that long.
constexpr auto kPrepareBudget = std::chrono::milliseconds(2);

struct Sdl {
  Sdl() : ok(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {}
  ~Sdl() {
    if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  bool ok;
};

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct CursorDeleter {
  void operator()(SDL_Cursor* c) const { SDL_FreeCursor(c); }
};

// The hand shows over anything that asks for it, or whose ancestor does.
bool wantsHand(const DisplayObject* o) {
  for (; o; o = o->parent()) {
    if (o->handCursor()) return true;
  }
  return false;
}

class Loop {
 public:
  Loop(Runtime& rt, Renderer& renderer, const WindowOptions& opts, SDL_Window* window,
       SDL_Renderer* sdlRenderer)
      : rt_(rt),
        renderer_(renderer),
        opts_(opts),
        window_(window),
        canvas_(sdlRenderer),
        hand_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)),
        arrow_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)) {
    app_ = dynamic_cast<SdlApplication*>(rt.services().app);
    if (opts_.strip && opts_.stripHeight > 0) {
      strip_ = opts_.strip.get();
      // The renderer stretches any tree over the design size; the strip is that much shorter.
      strip_->setScaleY(Stage::kHeight / opts_.stripHeight);
      mapper_.setViewHeight(Stage::kHeight + opts_.stripHeight);
    }
    resized();
    canvas_.showBlank(kStageBackground);
  }

  void run() {
    if (app_) app_->attach(window_);
    const uint64_t origin = SDL_GetTicks64();
    int64_t offset = rt_.now();  // the runtime's clock goes on from wherever it stands
    auto wallNow = [&] { return offset + static_cast<int64_t>(SDL_GetTicks64() - origin); };
    while (!quit_) {
      if (preparing_ && (!opts_.mayPrepareAhead || opts_.mayPrepareAhead()) &&
          (opts_.clock || timeoutAt(wallNow()) > kPrepareBudget.count()))
        prepareAhead();
      waitForEvents(opts_.clock ? 0 : timeoutAt(wallNow()));
      if (quit_ || exited()) break;
      int64_t now = 0;
      if (opts_.clock) {
        now = opts_.clock();
      } else {
        now = wallNow();
        if (now - rt_.now() > kMaxCatchUpMs) {
          offset -= now - rt_.now() - kMaxCatchUpMs;
          now = wallNow();
        }
      }
      rt_.advanceTo(now);
      if (exited()) break;
      draw();
      updateCursor();
    }
    if (app_) app_->detach();
  }

 private:
  bool exited() const { return rt_.services().app && rt_.services().app->exited(); }

  // The texts of level libraries read ahead are laid out in time the loop has to spare, so
  // that entering a level does not lay out its whole first picture in one frame.
  void prepareAhead() {
    std::vector<SymbolPtr> ready;
    bool more = rt_.content().takeAhead(ready);
    for (const SymbolPtr& s : ready) renderer_.queueText(*s);
    bool left = renderer_.warmText(std::chrono::steady_clock::now() + kPrepareBudget);
    preparing_ = more || left;
  }

  // Until the next display frame or the next timer, whichever comes first.
  int timeoutAt(int64_t now) const {
    int64_t wake = Runtime::frameTime(rt_.frameCount() + 1);
    if (auto due = rt_.scheduler().nextDue()) wake = std::min(wake, *due);
    return static_cast<int>(std::clamp<int64_t>(wake - now, 0, 1000));
  }

  void waitForEvents(int timeout) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, timeout)) {
      handle(e);
      while (SDL_PollEvent(&e)) handle(e);
    }
    flushMove();
  }

  void handle(const SDL_Event& e) {
    MappedEvent m = mapper_.map(e);
    if (m.input) {
      // Moves between two other events are collapsed to the last one.
      if (m.input->kind == InputEvent::Kind::Move) {
        pendingMove_ = m.input;
      } else if (m.input->kind == InputEvent::Kind::Press && m.input->point.y >= Stage::kHeight) {
        // A press on the strip belongs to the banner, not to the game.
      } else {
        flushMove();
        rt_.queueInput(*m.input);
      }
    }
    switch (m.command) {
      case MappedEvent::Command::ToggleFullScreen:
        setWindowFullScreen(window_, !windowFullScreen(window_));
        break;
      case MappedEvent::Command::Quit:
        quit_ = true;
        break;
      case MappedEvent::Command::Resized:
        resized();
        break;
      case MappedEvent::Command::Exposed:
        exposed_ = true;
        break;
      case MappedEvent::Command::None:
        break;
    }
  }

  void flushMove() {
    if (pendingMove_) rt_.queueInput(*pendingMove_);
    pendingMove_.reset();
  }

  void resized() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    mapper_.setWindowSize(w, h);
    canvas_.resize();
  }

  void draw() {
    if (canvas_.width() == 0 && !canvas_.resize()) return;
    int w = canvas_.width(), h = canvas_.height();
    int rows = strip_ ? stagePixelRows(h, opts_.stripHeight) : h;
    std::vector<PixelRect> painted, stripPainted;
    if (renderer_.needsRedraw(rt_.stage(), w, rows)) {
      cairo_t* cr = canvas_.begin(0, strip_ ? rows : -1);
      painted = renderer_.draw(rt_.stage(), cr, w, rows);
      canvas_.finish(cr, painted);
    }
    if (strip_ && rows < h && stripRenderer_.needsRedraw(*strip_, w, h - rows)) {
      cairo_t* cr = canvas_.begin(rows, h - rows);
      stripPainted = stripRenderer_.draw(*strip_, cr, w, h - rows);
      canvas_.finish(cr, stripPainted, rows);
    }
    // A change out of sight paints nothing and shows nothing new.
    bool presented = !painted.empty() || !stripPainted.empty();
    if (presented) {
      canvas_.present(opts_.onPresented);
    } else if (exposed_) {
      canvas_.present();
    }
    exposed_ = false;
    if (opts_.onTurn) opts_.onTurn(presented);
  }

  void updateCursor() {
    bool hand = false;
    if (auto p = mapper_.pointer()) hand = wantsHand(rt_.hoverTarget(*p).get());
    if (hand == handShown_) return;
    handShown_ = hand;
    SDL_SetCursor(hand ? hand_.get() : arrow_.get());
  }

  Runtime& rt_;
  Renderer& renderer_;
  Renderer stripRenderer_;
  Stage* strip_ = nullptr;
  const WindowOptions& opts_;
  SDL_Window* window_;
  SdlApplication* app_ = nullptr;
  WindowCanvas canvas_;
  InputMapper mapper_;
  std::unique_ptr<SDL_Cursor, CursorDeleter> hand_, arrow_;
  std::optional<InputEvent> pendingMove_;
  bool quit_ = false, exposed_ = false, handShown_ = false;
  bool preparing_ = true;  // until everything read ahead was laid out
};

}  // namespace

WindowSize fitWindowSize(int usableW, int usableH, double designH) {
  double scale = 1.0;
  if (usableW > 0 && usableH > 0) {
    scale =
        std::min({1.0, kDecorationMargin * usableW / Stage::kWidth, kDecorationMargin * usableH / designH});
  }
  return {static_cast<int>(Stage::kWidth * scale + 0.5), static_cast<int>(designH * scale + 0.5)};
}

int stagePixelRows(int pixelH, double stripHeight) {
  if (stripHeight <= 0) return pixelH;
  return static_cast<int>(pixelH * Stage::kHeight / (Stage::kHeight + stripHeight) + 0.5);
}

int runWindow(Runtime& rt, Renderer& renderer, const WindowOptions& opts) {
  // Touches arrive as touches and as synthesised mouse events; mouse events never become touches.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The renderer's fonts are set up before the window opens, not in its first picture (and not on
  // a thread of their own: the video system opens libraries as it starts, and a library opened
  // while another thread starts one of the font threads can hold both up for good).
  renderer.setUpFonts();
  Sdl sdl;
  if (!sdl.ok) {
    std::fprintf(stderr, "velmora: cannot start the video system: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Rect usable{0, 0, 0, 0};
  SDL_GetDisplayUsableBounds(0, &usable);
  double designH = Stage::kHeight + (opts.strip ? std::max(opts.stripHeight, 0.0) : 0);
  WindowSize size = fitWindowSize(usable.w, usable.h, designH);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (opts.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  std::unique_ptr<SDL_Window, WindowDeleter> window(SDL_CreateWindow(
      opts.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h, flags));
  if (!window) {
    std::fprintf(stderr, "velmora: cannot open a window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetWindowMinimumSize(window.get(), static_cast<int>(Stage::kWidth / 4), static_cast<int>(designH / 4));
  std::unique_ptr<SDL_Renderer, RendererDeleter> sdlRenderer(SDL_CreateRenderer(window.get(), -1, 0));
  if (!sdlRenderer) {
    std::fprintf(stderr, "velmora: cannot draw into the window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_DisableScreenSaver();
  // Large repaints (a level entered, a zoom) are shared out among the program's helpers.
  renderer.paintOn(sharedPool());
  {
    Loop loop(rt, renderer, opts, window.get(), sdlRenderer.get());
    loop.run();
  }
  SDL_EnableScreenSaver();
  return 0;
}

}  // namespace velmora
