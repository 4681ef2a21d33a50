#include "app/window_run.h"

#include <iostream>

#if __has_include("platform/sdl/window_app.h") && __has_include("platform/net/curl_downloader.h")
#include "app/setup.h"
#include "platform/net/curl_downloader.h"
#include "platform/sdl/mixer_sound.h"
#include "platform/sdl/sdl_application.h"
#include "platform/sdl/test_adverts.h"
#include "platform/sdl/window_app.h"
#include "platform/sdl/xdg_url_opener.h"
#include "platform/services/data_dir.h"
#include "platform/services/json_store.h"
#include "platform/services/settings_format.h"

namespace velmora {

namespace {

CurlDownloaderOptions downloadOptions(const Settings* s) {
  // The settings passed their format's range checks at load, so every conversion is in range.
  CurlDownloaderOptions d;
  d.caFile = gameSettingText(s, "download.ca_file");
  d.connectTimeoutMs = static_cast<long>(gameSettingNumber(s, "download.connect_timeout_ms"));
  d.totalTimeoutMs = static_cast<long>(gameSettingNumber(s, "download.total_timeout_ms"));
  d.maxBodyBytes = static_cast<size_t>(gameSettingNumber(s, "download.max_bytes"));
  return d;
}

void clearStage(Runtime& rt) {
  while (!rt.stage().children().empty()) rt.stage().removeChild(rt.stage().children().back());
}

}  // namespace

int runWindowMode(const Options& o) {
  std::optional<Settings> settings;
  if (!loadSettings(o, &settings)) return 2;
  const Settings* s = settings ? &*settings : nullptr;
  try {
    Runtime rt;
    // Flushed from a worker so that no save costs a frame; written out before this returns.
    JsonStore store(dataDirectory(o.dataDir), "Velmora", JsonStore::FlushMode::Background);
    MixerSound sound(findMusicFile(assetsDirectory().string()));
    XdgUrlOpener urls;
    TestAdverts ads(rt);
    Random random(o.seed);
    SdlApplication app;
    CompleteLoad load;
    CurlDownloader downloader(downloadOptions(s));
    rt.services() = {&store, &sound, &urls, &ads, &random, &app, &load, &downloader, s};

    auto root = installRoot(rt, /*readAhead=*/true);
    Renderer renderer;
    WindowOptions window;
    window.strip = ads.strip();  // the banner keeps to a strip of its own under the game
    window.stripHeight = TestAdverts::kBannerHeight;
    window.mayPrepareAhead = [root] { return !root->currentLevel(); };
    int status = runWindow(rt, renderer, window);
    clearStage(rt);
    return status;
  } catch (const SettingsError& e) {
    std::cerr << "velmora: " << e.what() << "\n";
    return 2;
  }
}

}  // namespace velmora

#else

namespace velmora {

int runWindowMode(const Options&) {
  std::cerr << "window mode is not built\n";
  return 2;
}

}  // namespace velmora

#endif
