#pragma once
// The local store on disk: one JSON file per store name, replaced atomically on flush.
// The rule that is easy to break: a file we cannot read is the player's progress; it is
// moved aside (never deleted, never overwritten) before anything new is written in its place.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/latest_writer.h"
#include "platform/services/store.h"

namespace velmora {

using StoreValues = std::map<std::string, Value, std::less<>>;

inline constexpr int kStoreVersion = 1;
inline constexpr std::size_t kStoreMaxBytes = 1 << 20;

// The file format, mirrored: {"format":"velmora-store","version":1,"values":{...}}.
// parseStore works on a buffer (no disk) and returns nothing when the bytes are not a store
// this version can read, with the reason in *error. Missing fields read as their defaults.
std::optional<StoreValues> parseStore(std::string_view bytes, std::string* error = nullptr);
// Non-finite numbers have no JSON form and are left out.
std::string serializeStore(const StoreValues& values);

class JsonStore : public Store {
 public:
  // Where a flush may be stopped, to test what a crash at that point leaves behind.
  enum class FlushStep { TempWritten };
  // Returns false to stop the flush at that step as if the program had died there.
  using FlushHook = std::function<bool(FlushStep)>;
  // Synchronous: flush() writes the file before it returns (tests read it straight after).
  // Background (the window and headless runs): flush() hands the values to a worker thread that
  // writes the newest of them, so the caller never waits on the disk; the destructor finishes
  // the write.
  enum class FlushMode { Synchronous, Background };

  // Opens <dir>/<name>.json. A missing file is an empty store; an unreadable one is moved
  // aside to <name>.json.broken-N with one line on stderr. The directory is created on flush.
  JsonStore(std::filesystem::path dir, std::string name, FlushMode mode = FlushMode::Synchronous);
  ~JsonStore() override;

  std::optional<Value> get(std::string_view key) const override;
  void set(std::string_view key, const Value& value) override;
  void remove(std::string_view key) override;
  std::vector<std::string> keys() const override;
  // Also false when the values would make a file over kStoreMaxBytes. In the background
  // mode true means the values were handed over; waitForFlush() tells how the write went.
  bool flush() override;
  // Returns once no flush is waiting or being written: whether the last write succeeded.
  bool waitForFlush();

  const std::filesystem::path& file() const { return file_; }
  // The value as the file on disk holds it once the flushes asked for so far are written
  // (what survives a restart).
  std::optional<Value> flushedValue(std::string_view key) const;
  // In the background mode the hook runs on the worker thread.
  void setFlushHook(FlushHook hook);

 private:
  void open();
  bool writeFile(const std::string& bytes);

  std::filesystem::path file_;
  StoreValues values_;
  FlushHook hook_;
  bool brokenPending_ = false;  // an unreadable file is still in place: never flush over it
  FlushMode mode_;
  // Last, so that it finishes writing before the members it writes with go away.
  mutable std::unique_ptr<LatestWriter> writer_;
};

}  // namespace velmora
