#pragma once
// The services a game reaches through the runtime. Each points at a real backend in a window
// and at a recording fake in headless runs and tests.
#include "platform/services/adverts.h"
#include "platform/services/application.h"
#include "platform/services/downloader.h"
#include "platform/services/load_progress.h"
#include "platform/services/random.h"
#include "platform/services/sound.h"
#include "platform/services/store.h"
#include "platform/services/url_opener.h"

namespace velmora {

class Settings;

struct Services {
  Store* store = nullptr;
  Sound* sound = nullptr;
  UrlOpener* urls = nullptr;
  Adverts* ads = nullptr;
  Random* random = nullptr;
  Application* app = nullptr;
  LoadProgress* load = nullptr;
  Downloader* downloader = nullptr;
  const Settings* settings = nullptr;
};

}  // namespace velmora
