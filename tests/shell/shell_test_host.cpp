/*
 * Builds a whole headless game around one data directory and drives it through queued input and
 * advanced frames. The constructor works in order of need: package bytes give the digests, the
 * digests go into the settings, and the services and the runtime are made on top of those. The
 * shell library and stub levels are registered last, just before the root is created from them.
 * The input helpers queue events and then run one frame, which is when the events take effect.
 */
#include "shell_test_host.h"

#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "platform/headless/scenario_services.h"
#include "platform/net/digest.h"
#include "platform/net/package.h"
#include "platform/stage.h"
#include "shell/shell_library.h"
#include "stub_level.h"

namespace velmora::test {

namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

std::string samplePackage(int level) {
  nlohmann::ordered_json library = {{"library", "package" + std::to_string(level)},
                                    {"symbols",
                                     {{"level" + std::to_string(level),
                                       {{"children",
                                         {{{"shape", "rect"},
                                           {"w", 1147},
                                           {"h", 659},
                                           {"fill", "#405040"},
                                           {"caption", "downloaded level " + std::to_string(level)}}}}}}}}};
  return buildPackage(level, {library});
}

std::string settingsText(const std::map<int, std::pair<std::string, std::string>>& packages,
                         const std::string& caFile) {
  std::string shipped = readFile(std::filesystem::path(VELMORA_ASSETS) / "settings.json");
  // Comments in the settings are accepted and bad JSON throws, so a missing settings file, read as
  // empty text, stops here.
  auto doc = nlohmann::json::parse(shipped, nullptr, true, true);
  for (auto& [level, entry] : packages) {
    doc["packages"][std::to_string(level)] = {{"url", entry.first}, {"sha256", entry.second}};
  }
  doc["download"]["ca_file"] = caFile;
  return doc.dump();
}

ShellTestHost::ShellTestHost(HostOptions o) {
  if (o.dataDir.empty()) {
    scratch_.emplace();
    dataDir_ = scratch_->path();
  } else {
    dataDir_ = o.dataDir;
  }
  std::string good14 = samplePackage(14), good15 = samplePackage(15), bad15 = good15;
  // Flipping one bit keeps the length, so level 15 differs from its digest in content alone: the
  // settings get the digest of good15 while the downloader serves bad15.
  bad15[bad15.size() / 2] ^= 1;
  if (o.samplePackages) {
    o.packages[14] = {kSampleUrl14, sha256Hex(good14)};
    o.packages[15] = {kSampleUrl15, sha256Hex(good15)};
  }
  // The services are given a pointer to this object, so it is filled before them and must stay in
  // place while they live.
  settings_.emplace(Settings::parse(settingsText(o.packages, o.caFile), "test settings"));
  services_ = std::make_unique<HeadlessServices>(dataDir_, o.seed);
  if (o.samplePackages) {
    services_->downloader.respond(kSampleUrl14, {good14.begin(), good14.end()});
    services_->downloader.respond(kSampleUrl15, {bad15.begin(), bad15.end()});
  }
  rt_ = std::make_unique<Runtime>();
  rt_->services() = services_->services(&*settings_);
  // Comes after the services are assigned as a whole, which would overwrite the replacement.
  if (o.downloader) rt_->services().downloader = o.downloader;
  loadShellLibrary(rt_->content(), VELMORA_ASSETS);
  registerStubLevels(rt_->content(), o.missingLevels);
  root_ = std::dynamic_pointer_cast<Mainclass>(rt_->content().create(Mainclass::kClassName));
  rt_->setDisplayRoot(root_);
}

ShellTestHost::~ShellTestHost() {
  // The tree goes before the services it may still reach while it is taken down.
  while (!rt_->stage().children().empty()) rt_->stage().removeChild(rt_->stage().children().back());
  root_.reset();
  rt_.reset();
}

ScenarioOutcome ShellTestHost::play(std::string_view text) {
  ScenarioHost host;
  host.root = [this] { return std::static_pointer_cast<DisplayObject>(root_); };
  host.level = [this] { return root_->currentLevel(); };
  host.service = recordedServiceReader(*services_);
  return runScenario(text, *rt_, host, out_, err_);
}

void ShellTestHost::tap(const DisplayObject::Ptr& target) {
  if (!target) throw std::runtime_error("tap on nothing");
  // Bounds at 300, 300 of 200 by 100 give the point 400, 350.
  Rect b = target->stageBounds();
  Point p{b.x + b.w / 2, b.y + b.h / 2};
  rt_->queueInput({InputEvent::Kind::Press, p});
  rt_->queueInput({InputEvent::Kind::Release, p});
  rt_->advanceFrames(1);
}

void ShellTestHost::tap(const std::string& rootPath) {
  auto target = root_->find(rootPath);
  if (!target) throw std::runtime_error("no " + rootPath);
  tap(target);
}

void ShellTestHost::key(Key k) {
  rt_->queueInput({InputEvent::Kind::Key, {}, k});
  rt_->advanceFrames(1);
}

// The limit is on the runtime's clock, not on the time spent here, and running into it is not
// reported.
void ShellTestHost::skipPreloader() {
  while (root_->currentFrame() < 3 && rt_->now() < 20000) rt_->advanceFrames(1);
}

// Sets the level number before the jump, so the page finds it on entry. The short wait lets the
// stub's zero-delay start run.
void ShellTestHost::enterLevel(int level) {
  if (root_->currentFrame() < 3) skipPreloader();
  root_->setLev(level);
  root_->gotoPage("addlevel");
  wait(20);
}

}  // namespace velmora::test
