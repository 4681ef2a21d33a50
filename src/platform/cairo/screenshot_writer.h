#pragma once
// Screenshots of a headless run, painted and written in the background from copies of the stage
// (see display_copy.h), so that the run goes on while they are painted. The painter owns the
// renderer and paints each copy in the order given; the renderer shares out the texts to lay out
// and the tiles to paint among painters on the pool, whose fonts are set up from the start
// (while the run has not yet asked for a picture). The encoder then takes the pixels and the
// packer deflates and writes the files in the order the pictures were taken, so that a file
// named twice ends as the later picture.
//
// The rule easy to break: a picture's outcome is known only when its future is ready, and the
// writer's end waits for every write; whoever reports outcomes must wait for them before the
// process exits.
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <string>

#include "platform/cairo/png_file.h"
#include "platform/cairo/renderer.h"
#include "platform/headless/picture_writer.h"
#include "platform/serial_worker.h"
#include "platform/worker_pool.h"

namespace velmora {

class ScreenshotWriter : public PictureWriter {
 public:
  // Paints and packs on the pool's helpers (which must outlive the writer).
  explicit ScreenshotWriter(WorkerPool& pool);
  ~ScreenshotWriter() override;
  ScreenshotWriter(const ScreenshotWriter&) = delete;
  ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

  std::future<bool> write(std::shared_ptr<const Stage> copy, const std::string& path) override;

 private:
  // Makes the picture's surface and readies its pages and the encoder's; on the painter, once.
  void readyPicture();

  WorkerPool& pool_;
  PngEncoder encoder_;                  // takes on the painter, packs on the packer
  std::unique_ptr<Renderer> renderer_;  // made, used and left by the painter only
  bool pictureReadied_ = false;         // on the painter
  std::future<void> surfaceReady_;      // its picture's pages taken; set and read by the painter
  // The copies given and not yet painted, in order.
  std::mutex waitingMutex_;
  std::deque<std::shared_ptr<const Stage>> waiting_;
  // Declared last, so that they stop (finishing their tasks) before the rest goes.
  SerialWorker packer_;
  SerialWorker painter_;
};

}  // namespace velmora
