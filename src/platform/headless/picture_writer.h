#pragma once
// What takes a headless run's screenshots: the caller copies the stage when the picture is
// taken (see display_copy.h) and goes on at once; the writer paints the copy and writes the file
// later, in the order the pictures were given. The rule easy to break: whoever reports the
// outcome waits for the future before the process exits (the writer's end waits for every
// write too).
#include <future>
#include <memory>
#include <string>

namespace velmora {

class Stage;

class PictureWriter {
 public:
  virtual ~PictureWriter() = default;
  // Paints the copy (kept until then) and writes it to `path` as PNG (its folder made when
  // missing); the future tells whether the file was written.
  virtual std::future<bool> write(std::shared_ptr<const Stage> copy, const std::string& path) = 0;
};

}  // namespace velmora
