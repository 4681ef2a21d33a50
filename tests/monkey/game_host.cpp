/*
 * Builds the headless game, feeds it input and takes it down again. Both constructors settle the
 * data directory before the shared start, and input is queued first, then one frame is run.
 */
#include "game_host.h"

#include "levels/game_setup.h"

namespace velmora::monkey {

// dataDir_ reads the path from ownDir_, so ownDir_ must stay declared before it.
GameHost::GameHost(uint64_t seed) : ownDir_(std::in_place, "velmora-monkey-"), dataDir_(ownDir_->path()) {
  start(seed);
}

GameHost::GameHost(uint64_t seed, const std::filesystem::path& dataDir) : dataDir_(dataDir) { start(seed); }

void GameHost::start(uint64_t seed) {
  const std::filesystem::path assets = VELMORA_ASSETS;
  settings_.emplace(Settings::load(assets / "settings.json"));
  services_ = std::make_unique<HeadlessServices>(dataDir_, seed);
  rt_ = std::make_unique<Runtime>();
  // The services get a pointer into settings_, which therefore has to be filled first and stay in
  // place while they are used.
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
  // A false return runs no frame, so game time stands still.
  if (!target || !target->onStage()) return false;
  tapAt(target->stageBounds().centre());
  // True means only that the tap was sent; an object covering that centre may take it instead.
  return true;
}

void GameHost::key(Key k) {
  rt_->queueInput({InputEvent::Kind::Key, {}, k});
  rt_->advanceFrames(1);
}

}  // namespace velmora::monkey
