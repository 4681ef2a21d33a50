#pragma once
// The level host "addlevel": 10 ms after each entry `startFunc` puts level `lev` into the
// container `cont_mc` - a built-in level scene created by the name "level" plus the number, or
// for levels 12..21 a level package fetched over HTTPS, checked against the digest shipped in
// the settings, and loaded as data into a content set of its own.
//
// Easy to break: every entry into the host takes a new generation token, and leaving the host
// takes another. A `startFunc`, download or load carrying an older token is dropped, so a late
// completion can never put a package into another level's host or start a clock for it.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "platform/services/generation_gate.h"

namespace velmora {

class ContentSet;
class DisplayObject;
class Mainclass;
struct DownloadResult;
struct PreparedPackage;

class LevelHost {
 public:
  static constexpr int64_t kStartDelayMs = 10;

  explicit LevelHost(Mainclass& root) : root_(root) {}

  // The host page's frame script schedules `startFunc` for this entry.
  void entered();
  // Any other page: whatever this entry still has under way is dropped, and its download
  // cancelled so that it holds up nothing.
  void left();

  void startFunc(uint64_t generation);
  void onBytesComplete(uint64_t generation, int level, const DownloadResult& download);
  void onChildComplete(uint64_t generation, int level, const std::shared_ptr<DisplayObject>& package);

  // The display object of a verified package for `level`, or null when the bytes are not a
  // package of that level. Packages hold data only; nothing in them is run as code.
  std::shared_ptr<DisplayObject> loadPackage(int level, std::span<const uint8_t> bytes);
  // The same for a download whose body may already have been prepared on the worker.
  std::shared_ptr<DisplayObject> loadPackage(int level, const DownloadResult& download);

  // The slow part of loading: the digest, the checks and the parse of every library into a
  // content set of the package's own, or null when the bytes are not a package of that level.
  // It touches nothing but its arguments, so the downloader may run it on its worker thread.
  static std::shared_ptr<ContentSet> preparePackage(int level, std::span<const uint8_t> bytes,
                                                    const std::string& digest);

 private:
  bool current(uint64_t generation) const;
  std::shared_ptr<DisplayObject> sceneOf(int level, const PreparedPackage* prepared,
                                         std::span<const uint8_t> bytes);

  Mainclass& root_;
  void cancelDownload();

  GenerationGate gate_;
  uint64_t downloading_ = 0;  // generation of the fetch this host still waits for, or 0
  // One content set per package level, kept for the run: clips made from it refer to it.
  std::map<int, std::shared_ptr<ContentSet>> packages_;
};

}  // namespace velmora
