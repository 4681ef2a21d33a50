#pragma once
// What takes a headless run's screenshots: the picture is taken when asked and the file may be
// written later. The rule easy to break: whoever reports the outcome waits for the future
// before the process exits (the writer's end waits for every write too).
#include <future>
#include <string>

namespace velmora {

class Stage;

class PictureWriter {
 public:
  virtual ~PictureWriter() = default;
  // Takes the stage as it is now and writes it to `path` as PNG (its folder made when
  // missing); the future tells whether the file was written.
  virtual std::future<bool> write(Stage& stage, const std::string& path) = 0;
};

}  // namespace velmora
