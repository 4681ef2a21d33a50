// Routes: /package (the payload), /stall (answers only after release), /big (a declared
// length over any small cap), /big-stream (chunked, no length, over any small cap),
// /to-http (a redirect to plain http); anything else is 404.
#include "https_test_server.h"

#include <chrono>
#include <stdexcept>

namespace velmora::test {

// Routes are registered before the thread starts, so no request can meet a half-filled table. The
// handlers capture this, which is why the object cannot be copied.
HttpsTestServer::HttpsTestServer(const Identity& identity, std::string payload)
    : server_(identity.cert.get(), identity.key.get()), payload_(std::move(payload)) {
  if (!server_.is_valid()) throw std::runtime_error("SSLServer rejected the test certificate");
  server_.Get("/package", [this](const httplib::Request&, httplib::Response& res) {
    res.set_content(payload_, "application/octet-stream");
  });
  server_.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
    // Counted before blocking, so a test watching stalled() learns of the request while its
    // handler is still held.
    ++stalled_;
    stall();
    res.set_content(payload_, "application/octet-stream");
  });
  server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(64 * 1024, 'x'), "application/octet-stream");
  });
  server_.Get("/big-stream", [](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
      // The provider is called again with a growing offset: 16 chunks of 4096 bytes reach 65,536,
      // and the next call ends the stream.
      if (offset >= 64 * 1024) {
        sink.done();
        return true;
      }
      std::string chunk(4096, 'y');
      return sink.write(chunk.data(), chunk.size());
    });
  });
  server_.Get("/to-http", [this](const httplib::Request&, httplib::Response& res) {
    res.set_redirect(url("/package", "http"));
  });

  // Binding happens here, not in the thread, so port_ is known before any URL is built.
  port_ = server_.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("cannot bind a loopback port");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!server_.is_running()) {
    if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("test server did not start");
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

HttpsTestServer::~HttpsTestServer() {
  // Must come first: a handler still waiting in stall() would hold up the shutdown and the join.
  release();
  server_.stop();
  thread_.join();
}

std::string HttpsTestServer::url(const std::string& path, const std::string& scheme) const {
  return scheme + "://localhost:" + std::to_string(port_) + path;
}

void HttpsTestServer::release() {
  {
    // Setting the flag under the mutex keeps a waiter from missing the wake-up between its check
    // and its sleep.
    std::lock_guard lock(mutex_);
    isReleased_ = true;
  }
  released_.notify_all();
}

void HttpsTestServer::stall() {
  std::unique_lock lock(mutex_);
  // The predicate covers spurious wake-ups and a release that came earlier. The flag is never
  // cleared, so after release() later stalls return at once.
  released_.wait_for(lock, std::chrono::seconds(30), [this] { return isReleased_; });
}

}  // namespace velmora::test
