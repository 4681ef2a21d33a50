#pragma once
// Opens web addresses in the user's browser through xdg-open.
//
// The rule easy to break: the game never waits for the browser. The opener is started with an
// argument vector (no shell ever sees the address) and its exit is collected later, without
// blocking, on the next call.
#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/services/url_opener.h"

namespace velmora {

class XdgUrlOpener : public UrlOpener {
 public:
  explicit XdgUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
  ~XdgUrlOpener() override { reap(); }
  XdgUrlOpener(const XdgUrlOpener&) = delete;
  XdgUrlOpener& operator=(const XdgUrlOpener&) = delete;

  // Every request counts; only http and https addresses are handed on.
  void open(const std::string& url) override;
  int count() const override { return count_; }
  std::string last() const override { return last_; }

  // Openers started and not yet known to have finished.
  size_t running() {
    reap();
    return children_.size();
  }

  static bool acceptable(const std::string& url);

 private:
  void reap();

  std::string program_;
  std::vector<pid_t> children_;
  int count_ = 0;
  std::string last_;
};

}  // namespace velmora
