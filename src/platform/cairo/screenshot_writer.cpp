#include "platform/cairo/screenshot_writer.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/stage.h"

namespace velmora {

namespace {

int helperThreads() { return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u)) - 1; }

}  // namespace

ScreenshotWriter::ScreenshotWriter() : pool_(helperThreads()), encoder_(pool_) {
  painter_.post([this] {
    renderer_ = std::make_unique<Renderer>();
    renderer_->paintScreenshotsOn(pool_);
    if (cairo_surface_t* picture = renderer_->screenshotSurface()) {
      PixelView p = pixelsOf(picture);
      encoder_.prepare(p.width, p.height);
    }
  });
}

ScreenshotWriter::~ScreenshotWriter() {
  // The painter made the renderer; it lets it go too, after any picture still being painted.
  std::promise<void> gone;
  painter_.post([this, &gone] {
    renderer_.reset();
    gone.set_value();
  });
  gone.get_future().wait();
}

std::future<bool> ScreenshotWriter::write(Stage& stage, const std::string& path) {
  std::promise<bool> taken;
  painter_.post([this, &stage, &taken] {
    cairo_surface_t* picture = renderer_->screenshot(stage);
    taken.set_value(picture && encoder_.take(pixelsOf(picture)));
  });
  auto written = std::make_shared<std::promise<bool>>();
  std::future<bool> outcome = written->get_future();
  if (!taken.get_future().get()) {
    written->set_value(false);
    return outcome;
  }
  packer_.post([this, path, written] {
    // A scenario names its pictures relative to where it is run; the folder may not exist yet.
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code ec;
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::vector<unsigned char> bytes = encoder_.pack();
    written->set_value(!bytes.empty() && writeWholeFile(bytes, path));
  });
  return outcome;
}

}  // namespace velmora
