/*
 * Canned downloads are looked up when fetch() is called and delivered by a later poll(), so
 * respond() or failWith() must come before the fetch they should answer; changing the table
 * afterwards leaves a queued result as it was.
 */
#include "platform/headless/recording_services.h"

namespace velmora {

void FakeDownloader::respond(const std::string& url, std::vector<uint8_t> body) {
  DownloadResult r;
  r.ok = true;
  r.body = std::move(body);
  table_[url] = std::move(r);
}

void FakeDownloader::failWith(const std::string& url, std::string error) {
  DownloadResult r;
  r.error = std::move(error);
  table_[url] = std::move(r);
}

void FakeDownloader::fetch(const std::string& url, uint64_t generation, Done done) {
  requested_.push_back(url);
  DownloadResult result;
  if (auto it = table_.find(url); it != table_.end()) {
    result = it->second;
  } else {
    result.error = "no response for " + url;
  }
  result.generation = generation;
  pending_.push_back({std::move(result), std::move(done)});
}

void FakeDownloader::poll() {
  if (pending_.empty()) return;  // most frames: a deque would allocate even when empty
  std::deque<Pending> due;
  // The swap leaves pending_ empty before the first callback runs, so a fetch made inside one
  // joins the fresh queue and cannot disturb this loop.
  due.swap(pending_);
  for (auto& p : due) {
    if (p.done) p.done(std::move(p.result));
  }
}

Services HeadlessServices::services(const Settings* settings) {
  Services s;
  s.store = &store;
  s.sound = &sound;
  s.urls = &urls;
  s.ads = &ads;
  s.random = &random;
  s.app = &app;
  s.load = &load;
  s.downloader = &downloader;
  s.settings = settings;
  return s;
}

}  // namespace velmora
