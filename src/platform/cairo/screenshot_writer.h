#pragma once
// Screenshots of a headless run, written without holding up the simulation more than painting
// takes. The painter owns the renderer and paints each picture on request (only what changed
// since the last one) while the caller waits, so the tree is never changed while it is read;
// the renderer shares out the texts to lay out and the tiles to paint among painters on the
// pool, whose fonts are set up from the start (while the run has not yet asked for a picture).
// The encoder then takes the pixels and the packer deflates and writes the files in the order
// the pictures were taken, so that a file named twice ends as the later picture.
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
#include "platform/worker_pool.h"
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
  // Declared last, so that they stop (finishing their tasks) before the rest goes.
  SerialWorker packer_;
  SerialWorker painter_;
};

}  // namespace velmora
