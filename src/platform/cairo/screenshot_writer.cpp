#include "platform/cairo/screenshot_writer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/stage.h"

namespace velmora {

namespace {

constexpr int kPopulateParts = 8;

// Makes the pages of a fresh buffer present, all at once where the system can.
void populate(const unsigned char* data, size_t size) {
  if (!data || size == 0) return;
  const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t from = reinterpret_cast<uintptr_t>(data) & ~(page - 1);
  const uintptr_t to = reinterpret_cast<uintptr_t>(data) + size;
#ifdef MADV_POPULATE_WRITE
  if (madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE) == 0) return;
#endif
  auto* bytes = const_cast<unsigned char*>(data);
  for (size_t at = 0; at < size; at += page) bytes[at] = 0;
}

int helperThreads() { return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u)) - 1; }

}  // namespace

ScreenshotWriter::ScreenshotWriter() : pool_(helperThreads()), encoder_(pool_) {
  painter_.post([this] {
    renderer_ = std::make_unique<Renderer>();
    renderer_->paintScreenshotsOn(pool_);
    if (cairo_surface_t* picture = renderer_->screenshotSurface()) {
      PixelView p = pixelsOf(picture);
      encoder_.prepare(p.width, p.height);
      // Its pages are taken now, a part on each helper: the painters would otherwise fault them
      // in one by one, side by side, while painting the first picture.
      const size_t size = static_cast<size_t>(p.stride) * static_cast<size_t>(p.height);
      surfaceReady_ = pool_.start(kPopulateParts, [data = p.data, size](int k) {
        size_t from = size * static_cast<size_t>(k) / kPopulateParts;
        size_t to = size * static_cast<size_t>(k + 1) / kPopulateParts;
        populate(data + from, to - from);
      });
    }
  });
}

ScreenshotWriter::~ScreenshotWriter() {
  // The painter made the renderer; it lets it go too, after any picture still being painted.
  std::promise<void> gone;
  painter_.post([this, &gone] {
    if (surfaceReady_) pool_.wait(std::exchange(surfaceReady_, nullptr));
    renderer_.reset();
    gone.set_value();
  });
  gone.get_future().wait();
}

std::future<bool> ScreenshotWriter::write(std::shared_ptr<const Stage> copy, const std::string& path) {
  auto written = std::make_shared<std::promise<bool>>();
  std::future<bool> outcome = written->get_future();
  painter_.post([this, copy = std::move(copy), path, written]() mutable {
    if (surfaceReady_) pool_.wait(std::exchange(surfaceReady_, nullptr));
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
