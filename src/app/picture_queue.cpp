/*
 * Makes the writer and hands over each picture as jobs on one worker, so the writer's job is done
 * before any picture needs it.
 */
#include "app/picture_queue.h"

#include <ostream>
#include <utility>

#include "app/drawing_module.h"

namespace velmora {

PictureQueue::PictureQueue(std::ostream& err) : err_(err) {
  handover_.post([this] { writer_ = newPictureWriter(&problem_); });
}

PictureQueue::~PictureQueue() = default;

// The returned future uses this queue when read, so it must be read before the queue is destroyed.
std::future<bool> PictureQueue::write(std::shared_ptr<const Stage> copy, const std::string& path) {
  auto handed = std::make_shared<std::promise<std::future<bool>>>();
  std::future<std::future<bool>> written = handed->get_future();
  handover_.post([this, copy = std::move(copy), path, handed]() mutable {
    if (writer_) return handed->set_value(writer_->write(std::move(copy), path));
    std::promise<bool> failed;
    failed.set_value(false);
    handed->set_value(failed.get_future());
  });
  // Deferred, so it runs where the outcome is read; the handover happened before it is known.
  return std::async(std::launch::deferred, [this, written = std::move(written)]() mutable {
    // The first get waits for the handover, the second for the writer's outcome; only then is
    // problem_ settled and readable here.
    bool ok = written.get().get();
    if (!ok && !problem_.empty() && !std::exchange(told_, true)) err_ << "velmora: " << problem_ << "\n";
    return ok;
  });
}

}  // namespace velmora
