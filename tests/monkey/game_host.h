#pragma once
// The whole game headless, as the program runs it: the shipped content and settings from the
// source tree, the recording services on a scratch data directory, the real display root.
//
// The rule that is easy to break: the tree is taken down before the services, because
// detaching the tree may still reach a service.
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/headless/recording_services.h"
#include "platform/runtime.h"
#include "platform/services/settings.h"
#include "scratch_dir.h"
#include "shell/mainclass.h"

namespace velmora::monkey {

class GameHost {
 public:
  // A data directory of its own, gone with the host.
  explicit GameHost(uint64_t seed);
  // The store in dataDir, as a restart of the program finds it; the directory stays.
  GameHost(uint64_t seed, const std::filesystem::path& dataDir);
  ~GameHost();
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  Runtime& rt() { return *rt_; }
  Mainclass& root() { return *root_; }
  HeadlessServices& services() { return *services_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  void frames(int n) { rt_->advanceFrames(n); }
  void wait(int64_t ms) { rt_->advanceBy(ms); }
  // Press and release at a stage point through real hit testing, then one frame.
  void tapAt(Point p);
  // At the centre of the object's visible stage bounds; false when there is no such object.
  bool tap(const DisplayObject::Ptr& target);
  void key(Key k);

 private:
  void start(uint64_t seed);

  std::optional<test::ScratchDir> ownDir_;
  std::filesystem::path dataDir_;
  std::optional<Settings> settings_;
  std::unique_ptr<HeadlessServices> services_;
  std::unique_ptr<Runtime> rt_;
  std::shared_ptr<Mainclass> root_;
};

}  // namespace velmora::monkey
