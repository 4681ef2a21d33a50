#include "game_host.h"

#include <random>
#include <stdexcept>

#include "levels/game_setup.h"

namespace velmora::monkey {

ScratchDirectory::ScratchDirectory() {
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto p = std::filesystem::temp_directory_path() / ("velmora-monkey-" + std::to_string(rd()));
    if (std::filesystem::create_directory(p)) {
      path_ = p;
      return;
    }
  }
  throw std::runtime_error("no scratch directory");
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

GameHost::GameHost(uint64_t seed) : ownDir_(std::in_place), dataDir_(ownDir_->path()) { start(seed); }

GameHost::GameHost(uint64_t seed, const std::filesystem::path& dataDir) : dataDir_(dataDir) { start(seed); }

void GameHost::start(uint64_t seed) {
  const std::filesystem::path assets = VELMORA_ASSETS;
  settings_.emplace(Settings::load(assets / "settings.json"));
  services_ = std::make_unique<HeadlessServices>(dataDir_, seed);
  rt_ = std::make_unique<Runtime>();
  rt_->services() = services_->services(&*settings_);
  root_ = installGameRoot(*rt_, assets);
}

GameHost::~GameHost() {
  while (!rt_->stage().children().empty()) rt_->stage().removeChild(rt_->stage().children().back());
  root_.reset();
  rt_.reset();
  services_.reset();
}

void GameHost::tapAt(Point p) {
  rt_->queueInput({InputEvent::Kind::Press, p});
  rt_->queueInput({InputEvent::Kind::Release, p});
  rt_->advanceFrames(1);
}

bool GameHost::tap(const DisplayObject::Ptr& target) {
  if (!target || !target->onStage()) return false;
  tapAt(target->stageBounds().centre());
  return true;
}

void GameHost::key(Key k) {
  rt_->queueInput({InputEvent::Kind::Key, {}, k});
  rt_->advanceFrames(1);
}

}  // namespace velmora::monkey
