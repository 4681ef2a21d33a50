#pragma once
// A loopback HTTPS server on a free port of 127.0.0.1, serving the few routes the download
// tests need. Handlers that stall wait for release(), which the destructor calls first, so a
// test never hangs on its own server.
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "test_pki.h"

namespace velmora::test {

class HttpsTestServer {
 public:
  // The server presents identity's certificate; payload is what "/package" serves.
  HttpsTestServer(const Identity& identity, std::string payload);
  ~HttpsTestServer();
  HttpsTestServer(const HttpsTestServer&) = delete;
  HttpsTestServer& operator=(const HttpsTestServer&) = delete;

  int port() const { return port_; }
  std::string url(const std::string& path, const std::string& scheme = "https") const;
  // Requests "/stall" has received so far.
  int stalled() const { return stalled_; }
  void release();

 private:
  void stall();

  httplib::SSLServer server_;
  std::string payload_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool isReleased_ = false;
  std::atomic<int> stalled_{0};
};

}  // namespace velmora::test
