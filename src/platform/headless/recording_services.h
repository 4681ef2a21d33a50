#pragma once
// Recording fakes of the services for tests and headless runs: they do nothing outside the
// process and count what was asked, so scenarios can check it. The rule that is easy to
// break: FakeDownloader never calls back from fetch(); completions wait for poll(), as the
// real downloader delivers them between frames.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/services/json_store.h"
#include "platform/services/services.h"

namespace velmora {

class RecordingSound : public Sound {
 public:
  void playMusic() override {
    ++playing_;
    ++starts_;
  }
  void stopAll() override { playing_ = 0; }
  int playing() const override { return playing_; }
  int starts() const override { return starts_; }

 private:
  int playing_ = 0;
  int starts_ = 0;
};

class RecordingUrlOpener : public UrlOpener {
 public:
  void open(const std::string& url) override { opened_.push_back(url); }
  int count() const override { return static_cast<int>(opened_.size()); }
  std::string last() const override { return opened_.empty() ? std::string() : opened_.back(); }
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};

// An interstitial is ready as soon as it has been cached, and showing it uses it up.
// Every show is counted, ready or not, so a test can see a show that came too early.
class RecordingAdverts : public Adverts {
 public:
  void showBanner(const std::string& unitId) override {
    ++banners_;
    lastUnit_ = unitId;
  }
  bool interstitialReady() const override { return ready_; }
  void showInterstitial() override {
    ++interstitials_;
    ready_ = false;
  }
  void cacheInterstitial(const std::string& unitId) override {
    ++caches_;
    ready_ = true;
    lastUnit_ = unitId;
  }
  int banners() const override { return banners_; }
  int interstitials() const override { return interstitials_; }
  int caches() const override { return caches_; }
  const std::string& lastUnit() const { return lastUnit_; }

 private:
  int banners_ = 0;
  int interstitials_ = 0;
  int caches_ = 0;
  bool ready_ = false;
  std::string lastUnit_;
};

class RecordingApplication : public Application {
 public:
  void exit() override { exited_ = true; }
  bool exited() const override { return exited_; }
  void keepAwake(bool on) override { keepAwake_ = on; }
  void setFullScreen(bool on) override { fullScreen_ = on; }
  bool keepingAwake() const { return keepAwake_; }
  bool fullScreen() const { return fullScreen_; }

 private:
  bool exited_ = false;
  bool keepAwake_ = false;
  bool fullScreen_ = false;
};

// Answers from a table that tests fill; an address not in the table fails.
class FakeDownloader : public Downloader {
 public:
  void respond(const std::string& url, std::vector<uint8_t> body);
  void failWith(const std::string& url, std::string error);

  void fetch(const std::string& url, uint64_t generation, Done done) override;
  // Delivers what was pending when poll began; fetches made by callbacks wait for the next.
  void poll() override;
  bool busy() const override { return !pending_.empty(); }
  const std::vector<std::string>& requested() const { return requested_; }

 private:
  struct Pending {
    DownloadResult result;
    Done done;
  };
  std::map<std::string, DownloadResult> table_;
  std::deque<Pending> pending_;
  std::vector<std::string> requested_;
};

// One of each fake plus the store in dataDir, for a headless run or a test. A headless run
// flushes in the background, as the window does: its checks of the store read what is on disk
// (flushedValue waits for the writes asked for), and the run waits for the last write at its end.
struct HeadlessServices {
  explicit HeadlessServices(const std::filesystem::path& dataDir, uint64_t seed = 1,
                            const std::string& storeName = "Velmora",
                            JsonStore::FlushMode flushMode = JsonStore::FlushMode::Synchronous)
      : random(seed), store(dataDir, storeName, flushMode) {}
  HeadlessServices(const HeadlessServices&) = delete;
  HeadlessServices& operator=(const HeadlessServices&) = delete;

  // Points every service at the members here; they must outlive the result.
  Services services(const Settings* settings = nullptr);

  RecordingSound sound;
  RecordingUrlOpener urls;
  RecordingAdverts ads;
  RecordingApplication app;
  FakeDownloader downloader;
  CompleteLoad load;
  Random random;
  JsonStore store;
};

}  // namespace velmora
