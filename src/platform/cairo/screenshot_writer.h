#pragma once
// Screenshots of a headless run, written without holding up the simulation: each picture is
// painted on the calling thread (only what changed since the last one) and its rows taken at
// once; packing and writing the file happen on a worker, in the order the pictures were taken,
// so that a file named twice ends as the later picture. The fonts are set up on a worker from
// the start, while the run has not yet asked for a picture.
//
// The rule easy to break: a picture's outcome is known only when its future is ready, and the
// writer's end waits for every write; whoever reports outcomes must wait for them before the
// process exits.
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/cairo/png_file.h"
#include "platform/cairo/renderer.h"
#include "platform/headless/picture_writer.h"

namespace velmora {

class ScreenshotWriter : public PictureWriter {
 public:
  ScreenshotWriter();
  ~ScreenshotWriter() override;
  ScreenshotWriter(const ScreenshotWriter&) = delete;
  ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

  // Paints the stage now and writes it to `path` (its folder made when missing) in the
  // background; the future tells whether the file was written.
  std::future<bool> write(Stage& stage, const std::string& path) override;

 private:
  struct Job {
    std::unique_ptr<PngRows> rows;
    std::string path;
    std::promise<bool> written;
  };
  Renderer& renderer();
  void work();
  std::unique_ptr<PngRows> spareRows();

  std::future<std::unique_ptr<Renderer>> preparing_;
  std::unique_ptr<Renderer> renderer_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::vector<std::unique_ptr<PngRows>> spare_;  // rows of written pictures, for reuse
  bool closing_ = false;
  std::thread worker_;
};

}  // namespace velmora
