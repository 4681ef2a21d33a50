#pragma once
// Screenshots of a headless run, written without holding up the simulation more than painting
// takes. The painter owns the renderer, sets up its fonts from the start (while the run has not
// yet asked for a picture) and paints each picture on request (only what changed since the last
// one) while the caller waits, so the tree is never read by two threads at once; the pixels are
// then taken by the encoder and the packer deflates and writes the files in the order the
// pictures were taken, so that a file named twice ends as the later picture. Pango lays out
// markedly faster on the thread that set up its fonts, hence a painter rather than painting on
// the caller's thread. Meanwhile the pool's helpers fault in the pages the pictures will need.
//
// The rule easy to break: a picture's outcome is known only when its future is ready, and the
// writer's end waits for every write; whoever reports outcomes must wait for them before the
// process exits.
#include <future>
#include <memory>
#include <string>

#include "platform/cairo/png_file.h"
#include "platform/cairo/renderer.h"
#include "platform/cairo/serial_worker.h"
#include "platform/cairo/worker_pool.h"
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
  WorkerPool pool_;
  PngEncoder encoder_;                  // takes on the painter, packs on the packer
  std::unique_ptr<Renderer> renderer_;  // made, used and left by the painter only
  WorkerPool::Handle surfaceReady_;     // the pages of the renderer's picture, faulted in ahead
  // Declared last, so that they stop (finishing their tasks) before the rest goes.
  SerialWorker packer_;
  SerialWorker painter_;
};

}  // namespace velmora
