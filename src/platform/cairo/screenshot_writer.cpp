#include "platform/cairo/screenshot_writer.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/stage.h"

namespace velmora {

namespace {

int packingThreads() { return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u)); }

}  // namespace

ScreenshotWriter::ScreenshotWriter()
    : preparing_(std::async(std::launch::async,
                            [] {
                              auto r = std::make_unique<Renderer>();
                              r->prepareText();
                              return r;
                            })),
      worker_([this] { work(); }) {}

ScreenshotWriter::~ScreenshotWriter() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  wake_.notify_all();
  worker_.join();
  if (preparing_.valid()) preparing_.wait();
}

Renderer& ScreenshotWriter::renderer() {
  if (!renderer_) renderer_ = preparing_.get();
  return *renderer_;
}

std::unique_ptr<PngRows> ScreenshotWriter::spareRows() {
  std::lock_guard lock(mutex_);
  if (spare_.empty()) return std::make_unique<PngRows>();
  auto rows = std::move(spare_.back());
  spare_.pop_back();
  return rows;
}

std::future<bool> ScreenshotWriter::write(Stage& stage, const std::string& path) {
  Job job;
  std::future<bool> written = job.written.get_future();
  cairo_surface_t* picture = renderer().screenshot(stage);
  job.rows = spareRows();
  if (!picture || !takeRows(picture, *job.rows)) {
    job.written.set_value(false);
    return written;
  }
  job.path = path;
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
  return written;
}

void ScreenshotWriter::work() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return closing_ || !jobs_.empty(); });
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // A scenario names its pictures relative to where it is run; the folder may not exist yet.
    std::filesystem::path parent = std::filesystem::path(job.path).parent_path();
    std::error_code ec;
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::vector<unsigned char> bytes = encodePng(*job.rows, packingThreads());
    job.written.set_value(!bytes.empty() && writeWholeFile(bytes, job.path));
    std::lock_guard lock(mutex_);
    spare_.push_back(std::move(job.rows));
  }
}

}  // namespace velmora
