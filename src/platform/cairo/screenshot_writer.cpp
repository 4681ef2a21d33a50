#include "platform/cairo/screenshot_writer.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <thread>

#include "platform/stage.h"

namespace velmora {

namespace {

int packingThreads() { return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u)); }

}  // namespace

ScreenshotWriter::ScreenshotWriter() : encoder_(packingThreads()) {
  painter_.post([this] {
    renderer_ = std::make_unique<Renderer>();
    renderer_->prepareText();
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

std::shared_ptr<PngPixels> ScreenshotWriter::sparePixels() {
  std::lock_guard lock(spareMutex_);
  if (spare_.empty()) return std::make_shared<PngPixels>();
  auto pixels = std::move(spare_.back());
  spare_.pop_back();
  return pixels;
}

std::future<bool> ScreenshotWriter::write(Stage& stage, const std::string& path) {
  std::shared_ptr<PngPixels> pixels = sparePixels();
  std::promise<bool> taken;
  painter_.post([this, &stage, &pixels, &taken] {
    cairo_surface_t* picture = renderer_->screenshot(stage);
    taken.set_value(picture && takePixels(picture, *pixels));
  });
  auto written = std::make_shared<std::promise<bool>>();
  std::future<bool> outcome = written->get_future();
  if (!taken.get_future().get()) {
    written->set_value(false);
    return outcome;
  }
  packer_.post([this, pixels, path, written] {
    // A scenario names its pictures relative to where it is run; the folder may not exist yet.
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code ec;
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::vector<unsigned char> bytes = encoder_.encode(*pixels);
    written->set_value(!bytes.empty() && writeWholeFile(bytes, path));
    std::lock_guard lock(spareMutex_);
    spare_.push_back(pixels);
  });
  return outcome;
}

}  // namespace velmora
