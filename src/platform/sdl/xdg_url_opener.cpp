/*
 * Each request is recorded, checked for its scheme and control characters, and then handed to a
 * spawned program as a single argument. The child's pid is kept until a later reap() collects it,
 * so nothing here blocks on the child. Requests, running() and the destructor all trigger that
 * collection.
 */
#include "platform/sdl/xdg_url_opener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

extern char** environ;

namespace velmora {

bool XdgUrlOpener::acceptable(const std::string& url) {
  auto lower = [](std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
  };
  std::string head = lower(url.substr(0, 8));
  size_t scheme = head.rfind("https://", 0) == 0 ? 8 : head.rfind("http://", 0) == 0 ? 7 : 0;
  if (scheme == 0 || url.size() <= scheme) return false;
  return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

void XdgUrlOpener::open(const std::string& url) {
  reap();
  ++count_;
  last_ = url;
  if (!acceptable(url)) {
    std::fprintf(stderr, "velmora: not opening %s: only http and https addresses are opened\n", url.c_str());
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  std::string arg = url;
  char* argv[] = {program_.data(), arg.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, hence strerror(err) rather than errno.
  int err = posix_spawnp(&pid, program_.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) {
    std::fprintf(stderr, "velmora: cannot run %s: %s\n", program_.c_str(), std::strerror(err));
    return;
  }
  children_.push_back(pid);
}

void XdgUrlOpener::reap() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
      std::fprintf(stderr, "velmora: the browser opener failed (status %d)\n", status);
    }
    // A result of 0 means still running, so that pid stays; an error drops it, as there is nothing
    // left to collect.
    return r == pid || r < 0;
  });
}

}  // namespace velmora
