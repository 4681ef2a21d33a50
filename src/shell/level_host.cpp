/*
 * Puts the chosen level into the host page's container, either built at once from the runtime's
 * content or downloaded, checked and parsed as a package. Control runs from entered() through a
 * short delay to startFunc(), and for a package on through onBytesComplete() and
 * onChildComplete(), with the entry's generation passed along and tested at each step. Parsed
 * packages are kept in `packages_`, which both loadPackage() overloads reach through sceneOf().
 */
#include "shell/level_host.h"

#include <string>

#include "platform/behaviour_vocabulary.h"
#include "platform/content_loader.h"
#include "platform/net/package.h"
#include "platform/runtime.h"
#include "platform/services/services.h"
#include "shell/mainclass.h"
#include "shell/package_scene.h"

namespace velmora {

// What the download's worker made of a body: the package's content, or null when refused. The
// wrapper itself is never null, so a refusal is not taken for a body left unprepared.
struct PreparedPackage {
  std::shared_ptr<ContentSet> content;
};

namespace {

std::string levelName(int level) { return "level" + std::to_string(level); }

}  // namespace

bool LevelHost::current(uint64_t generation) const {
  return gate_.current(generation) && root_.currentLabel() == "addlevel" && root_.onStage();
}

void LevelHost::entered() {
  cancelDownload();
  uint64_t generation = gate_.next();
  root_.later(kStartDelayMs, [this, generation] { startFunc(generation); });
}

void LevelHost::left() {
  cancelDownload();
  gate_.next();
}

void LevelHost::cancelDownload() {
  Runtime* rt = root_.runtime();
  // The generation doubles as the downloader's id for the fetch. Without a runtime there is
  // nothing to ask, but the mark is cleared all the same.
  if (downloading_ && rt && rt->services().downloader) rt->services().downloader->cancel(downloading_);
  downloading_ = 0;
}

void LevelHost::startFunc(uint64_t generation) {
  if (!current(generation)) return;
  root_.showChild("stopPanel", false);
  root_.showChild("ophide", false);
  int lev = root_.lev();
  auto container = root_.child("cont_mc");
  Runtime* rt = root_.runtime();
  if (!container || !rt) return;

  if (lev < kFirstPackageLevel) {
    root_.showChild("loader_mc", false);
    auto scene = rt->content().create(levelName(lev));
    if (!scene) return;  // no such level class yet: the host stays empty
    scene->setName(levelName(lev));
    // Set before the scene is added, so whatever runs on adding it already finds this scene as
    // `bgClip`. No clock is started on this path, unlike for a package.
    root_.setBgClip(scene);
    container->addChild(scene);
    return;
  }

  root_.showChild("loader_mc", true);
  Services& s = rt->services();
  if (!isLevelNumber(lev) || !s.downloader) return;
  const std::string& url = root_.settings().URLArray[static_cast<size_t>(lev)];
  if (url.empty()) return;
  std::weak_ptr<DisplayObject> alive = root_.weak_from_this();
  // Marked before the fetch begins: a completion that came during the call would otherwise be
  // overwritten by a stale mark.
  downloading_ = generation;
  // Copied here and captured by value, so the worker never reads the root's settings.
  std::string digest = root_.settings().digests[static_cast<size_t>(lev)];
  s.downloader->fetchPrepared(
      url, generation,
      [this, alive, lev](DownloadResult result) {
        if (alive.lock()) onBytesComplete(result.generation, lev, result);
      },
      [lev, digest](const std::vector<uint8_t>& body) -> std::shared_ptr<void> {
        return std::make_shared<PreparedPackage>(PreparedPackage{preparePackage(lev, body, digest)});
      });
}

void LevelHost::onBytesComplete(uint64_t generation, int level, const DownloadResult& download) {
  // Compared before clearing, because a late completion of fetch 7 must not wipe the mark of fetch
  // 9, which could then no longer be cancelled.
  if (downloading_ == generation) downloading_ = 0;
  if (!current(generation) || !download.ok) return;  // a failed download leaves the indicator up
  auto package = loadPackage(level, download);
  if (package) onChildComplete(generation, level, package);
}

std::shared_ptr<ContentSet> LevelHost::preparePackage(int level, std::span<const uint8_t> bytes,
                                                      const std::string& digest) {
  if (!isLevelNumber(level) || level < kFirstPackageLevel) return nullptr;
  auto doc = verifyPackage(bytes, digest);
  // The package must name its own level: one that says 13 is refused when 12 was asked for, even
  // if its digest matches.
  if (!doc || !doc->contains("level") || (*doc)["level"] != level) return nullptr;
  auto content = std::make_shared<ContentSet>();
  try {
    int index = 0;
    for (const auto& library : (*doc)["libraries"]) {
      loadLibraryText(*content, library.dump(),
                      "package " + std::to_string(level) + " library " + std::to_string(index++),
                      packageVocabulary());
    }
  } catch (const std::exception&) {
    // One library that fails to load refuses the whole package; the half-filled content set is
    // local and goes with it.
    return nullptr;
  }
  return content;
}

std::shared_ptr<DisplayObject> LevelHost::loadPackage(int level, std::span<const uint8_t> bytes) {
  return sceneOf(level, nullptr, bytes);
}

std::shared_ptr<DisplayObject> LevelHost::loadPackage(int level, const DownloadResult& download) {
  return sceneOf(level, static_cast<const PreparedPackage*>(download.prepared.get()), download.body);
}

std::shared_ptr<DisplayObject> LevelHost::sceneOf(int level, const PreparedPackage* prepared,
                                                  std::span<const uint8_t> bytes) {
  if (!isLevelNumber(level) || level < kFirstPackageLevel) return nullptr;
  // Once a level has an entry it is reused, and newly arrived bytes are not looked at, prepared or
  // not. Each call still builds a new scene from it.
  auto& content = packages_[level];
  if (!content) {
    // The digest is fixed for the run, so a package that matched once has this content. Bytes
    // the worker did not prepare (a downloader without one) are prepared here.
    content = prepared ? prepared->content
                       : preparePackage(level, bytes, root_.settings().digests[static_cast<size_t>(level)]);
    if (!content) {
      // The lookup above has already made an empty entry; erasing it keeps nulls out of the map.
      // The reference `content` must not be used after this.
      packages_.erase(level);
      return nullptr;
    }
  }
  auto symbol = content->symbol(levelName(level));
  if (!symbol) return nullptr;
  auto scene = std::make_shared<PackageScene>(symbol, level);
  scene->setName(levelName(level));
  return scene;
}

void LevelHost::onChildComplete(uint64_t generation, int level,
                                const std::shared_ptr<DisplayObject>& package) {
  auto container = root_.child("cont_mc");
  // Tested again because this step can be called on its own; when it fails, the indicator, the
  // container and the clock stay untouched.
  if (!current(generation) || !container) return;
  root_.showChild("loader_mc", false);
  container->addChild(package);
  root_.startClock(level);
}

}  // namespace velmora
