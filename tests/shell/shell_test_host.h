#pragma once
// A headless game for shell tests: the shipped shell library and settings (with package
// addresses and digests the test chooses), recording services on a data directory, stub level
// scenes and the display root on the stage. Scenario texts can be played on it as the program
// plays them.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/recording_services.h"
#include "platform/headless/scenario_runner.h"
#include "platform/runtime.h"
#include "platform/services/settings.h"
#include "scratch_dir.h"
#include "shell/mainclass.h"

namespace velmora::test {

inline constexpr const char* kSampleUrl14 = "https://packages.test/level14.vpk";
inline constexpr const char* kSampleUrl15 = "https://packages.test/level15.vpk";

// Package libraries of a level whose scene symbol "levelN" shows a captioned room.
std::string samplePackage(int level);

// A directory of its own under the system temporary directory, removed at the end.
struct HostOptions {
  std::filesystem::path dataDir;  // empty: a scratch directory of the host's own
  std::vector<int> missingLevels;
  // Package addresses and digests by level; others keep the shipped placeholders.
  std::map<int, std::pair<std::string, std::string>> packages;
  std::string caFile;
  // Serves sample packages: level 14 as built, level 15 one byte off its digest.
  bool samplePackages = false;
  uint64_t seed = 1;
  // Replaces the recording downloader (for the real HTTPS one); must outlive the host.
  Downloader* downloader = nullptr;
};

class ShellTestHost {
 public:
  explicit ShellTestHost(HostOptions options = {});
  ~ShellTestHost();

  Runtime& rt() { return *rt_; }
  Mainclass& root() { return *root_; }
  HeadlessServices& services() { return *services_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  // Plays a scenario; the report lines go to out().
  ScenarioOutcome play(std::string_view text);
  std::string out() const { return out_.str() + err_.str(); }

  // Pointer steps through real hit testing at the centre of an object's visible bounds.
  void tap(const DisplayObject::Ptr& target);
  void tap(const std::string& rootPath);  // "optionsPanel.closeOp"
  void click(const std::string& rootPath) { tap(rootPath); }
  void key(Key k);
  void frames(int n) { rt_->advanceFrames(n); }
  void wait(int64_t ms) { rt_->advanceBy(ms); }
  // Past the preloader into the main menu.
  void skipPreloader();
  // Main menu -> level page -> the level's button -> host, and startFunc has run.
  void enterLevel(int level);

 private:
  std::optional<ScratchDir> scratch_;
  std::filesystem::path dataDir_;
  std::optional<Settings> settings_;
  std::unique_ptr<HeadlessServices> services_;
  std::unique_ptr<Runtime> rt_;
  std::shared_ptr<Mainclass> root_;
  std::ostringstream out_, err_;
};

// The shipped settings with some package entries replaced.
std::string settingsText(const std::map<int, std::pair<std::string, std::string>>& packages,
                         const std::string& caFile);

}  // namespace velmora::test
