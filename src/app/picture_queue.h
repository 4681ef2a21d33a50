#pragma once
// The pictures of a headless run. The drawing module is loaded and its writer made on a thread of
// the queue's own from the queue's start; a picture taken meanwhile is a copy of the stage (see
// display_copy.h), handed to the writer in the order taken once it is ready, so the run never
// waits for the module or for painting.
//
// The rule easy to break: an outcome is known only when its future is ready; the queue's end
// waits for every picture handed over, and its futures are read on the thread that took them.
#include <future>
#include <iosfwd>
#include <memory>
#include <string>

#include "platform/headless/picture_writer.h"
#include "platform/serial_worker.h"

namespace velmora {

class PictureQueue {
 public:
  // Why pictures cannot be written (the module missing, say) goes to `err`, once, when the
  // first outcome is read.
  explicit PictureQueue(std::ostream& err);
  ~PictureQueue();
  PictureQueue(const PictureQueue&) = delete;
  PictureQueue& operator=(const PictureQueue&) = delete;

  // Writes the copy to `path` as PNG; the future tells whether the file was written.
  std::future<bool> write(std::shared_ptr<const Stage> copy, const std::string& path);

 private:
  std::ostream& err_;
  bool told_ = false;                      // on the thread that reads the outcomes
  std::unique_ptr<PictureWriter> writer_;  // made and used on the handover thread only
  std::string problem_;                    // set there before any outcome is known
  SerialWorker handover_;                  // last: it stops before the writer goes
};

}  // namespace velmora
