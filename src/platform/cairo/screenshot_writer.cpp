#include "platform/cairo/screenshot_writer.h"

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/cairo/fresh_pages.h"
#include "platform/stage.h"

namespace velmora {

ScreenshotWriter::ScreenshotWriter(WorkerPool& pool) : pool_(pool), encoder_(pool_) {
  painter_.post([this] {
    renderer_ = std::make_unique<Renderer>();
    // The painters set up their fonts first, on the pool.
    renderer_->paintOn(pool_, /*forScreenshots=*/true);
  });
}

void ScreenshotWriter::readyPicture() {
  cairo_surface_t* picture = renderer_->screenshotSurface();
  if (!picture) return;
  PixelView p = pixelsOf(picture);
  // Its pages are taken by the packer, which has nothing else to do yet, while the first
  // picture's texts are measured (the encoder's buffers on the pool likewise): the painters would
  // otherwise fault them in one by one, side by side, while painting it. Taking them earlier held
  // up the painters setting up their fonts, which map files and start threads meanwhile.
  auto populated = std::make_shared<std::promise<void>>();
  surfaceReady_ = populated->get_future();
  unsigned char* pixels = cairo_image_surface_get_data(picture);
  const size_t bytes = static_cast<size_t>(p.stride) * static_cast<size_t>(p.height);
  packer_.post([pixels, bytes, populated] {
    takePages(pixels, bytes);
    populated->set_value();
  });
  encoder_.prepare(p.width, p.height);
}

ScreenshotWriter::~ScreenshotWriter() {
  // The painter made the renderer; it lets it go too, after any picture still being painted.
  std::promise<void> gone;
  painter_.post([this, &gone] {
    if (surfaceReady_.valid()) surfaceReady_.get();
    renderer_.reset();
    gone.set_value();
  });
  gone.get_future().wait();
}

std::future<bool> ScreenshotWriter::write(std::shared_ptr<const Stage> copy, const std::string& path) {
  auto written = std::make_shared<std::promise<bool>>();
  std::future<bool> outcome = written->get_future();
  {
    std::lock_guard lock(waitingMutex_);
    waiting_.push_back(copy);
  }
  painter_.post([this, copy = std::move(copy), path, written]() mutable {
    if (!std::exchange(pictureReadied_, true)) readyPicture();
    // The texts of this picture and of those given after it are measured together, while
    // they are not measured yet: a font size set up for one is then set up for all.
    std::vector<const Stage*> ahead;
    {
      std::lock_guard lock(waitingMutex_);
      for (const auto& c : waiting_) ahead.push_back(c.get());
      waiting_.pop_front();  // this one, first in line
    }
    renderer_->measureForScreenshots(ahead);
    if (surfaceReady_.valid()) surfaceReady_.get();
    cairo_surface_t* picture = renderer_->screenshot(*copy);
    copy.reset();  // painted: the copy is not needed any more
    if (!picture || !encoder_.take(pixelsOf(picture))) {
      written->set_value(false);
      return;
    }
    // Posted from the painter, so the packer takes the pictures in the order they were given.
    packer_.post([this, path, written] {
      // A scenario names its pictures relative to where it is run; the folder may not exist yet.
      std::filesystem::path parent = std::filesystem::path(path).parent_path();
      std::error_code ec;
      if (!parent.empty()) std::filesystem::create_directories(parent, ec);
      std::vector<unsigned char> bytes = encoder_.pack();
      written->set_value(!bytes.empty() && writeWholeFile(bytes, path));
    });
  });
  return outcome;
}

}  // namespace velmora
