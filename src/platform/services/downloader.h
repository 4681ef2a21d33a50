#pragma once
// HTTPS download of level packages. Completions are delivered on the main thread between
// frames (Downloader::poll); each request carries the caller's generation token so that a
// completion arriving after the player moved on can be recognised and dropped.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace velmora {

struct DownloadResult {
  bool ok = false;
  std::vector<uint8_t> body;
  std::string error;  // for stderr and tests; never shown to the player
  uint64_t generation = 0;
};

class Downloader {
 public:
  using Done = std::function<void(DownloadResult)>;
  virtual ~Downloader() = default;
  virtual void fetch(const std::string& url, uint64_t generation, Done done) = 0;
  // Abandons the requests of that generation: each still completes, as a failure, through
  // poll(). A later request never waits on an earlier one, cancelled or not.
  virtual void cancel(uint64_t generation) { (void)generation; }
  // Delivers finished requests; called by the main loop between frames.
  virtual void poll() = 0;
  virtual bool busy() const = 0;
};

}  // namespace velmora
