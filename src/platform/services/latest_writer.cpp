/*
 * Keeps at most one waiting snapshot for the worker. submit() replaces it and wakes run(), which
 * takes it out and writes it unlocked, while wait() sleeps until neither a waiting nor a running
 * write is left.
 */
#include "platform/services/latest_writer.h"

#include <utility>

namespace velmora {

LatestWriter::LatestWriter(Write write) : write_(std::move(write)), thread_([this] { run(); }) {}

LatestWriter::~LatestWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void LatestWriter::submit(std::string snapshot) {
  {
    std::lock_guard lock(mutex_);
    pending_ = std::move(snapshot);
  }
  wake_.notify_one();
}

bool LatestWriter::wait() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !pending_ && !writing_; });
  return lastOk_;
}

void LatestWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return pending_ || stopping_; });
    if (!pending_) return;  // stopping with nothing left to write
    std::string snapshot = std::move(*pending_);
    pending_.reset();
    writing_ = true;
    lock.unlock();
    // The lock is released here so that submit() can refill the slot during a slow write.
    const bool ok = write_(snapshot);
    lock.lock();
    writing_ = false;
    lastOk_ = ok;
    if (!pending_) idle_.notify_all();
  }
}

}  // namespace velmora
