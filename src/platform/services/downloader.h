#pragma once
// HTTPS download of level packages. Completions are delivered on the main thread between
// frames (Downloader::poll); each request carries the caller's generation token so that a
// completion arriving after the player moved on can be recognised and dropped.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velmora {

struct DownloadResult {
  bool ok = false;
  std::vector<uint8_t> body;
  std::string error;  // for stderr and tests; never shown to the player
  uint64_t generation = 0;
  std::shared_ptr<void> prepared;  // what fetchPrepared's step made of the body, or null
};

class Downloader {
 public:
  using Done = std::function<void(DownloadResult)>;
  virtual ~Downloader() = default;
  // Work on a received body that may take long (checking and parsing a package). It must touch
  // nothing but what it captured and the body, since it may run on another thread.
  using Prepare = std::function<std::shared_ptr<void>(const std::vector<uint8_t>& body)>;

  virtual void fetch(const std::string& url, uint64_t generation, Done done) = 0;
  // As fetch, and a downloader with a worker runs `prepare` there on a body that arrived, so
  // that the main thread never waits on it. This default does not run it: whoever completes
  // must cope with a result whose `prepared` is null.
  virtual void fetchPrepared(const std::string& url, uint64_t generation, Done done, Prepare prepare) {
    (void)prepare;
    fetch(url, generation, std::move(done));
  }
  // Abandons the requests of that generation: each still completes, as a failure, through
  // poll(). A later request never waits on an earlier one, cancelled or not.
  virtual void cancel(uint64_t generation) { (void)generation; }
  // Delivers finished requests; called by the main loop between frames.
  virtual void poll() = 0;
  virtual bool busy() const = 0;
};

}  // namespace velmora
