#include "platform/services/json_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>

#include "platform/services/bounded_file.h"

namespace velmora {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr const char* kFormat = "velmora-store";

std::string errnoText() { return std::strerror(errno); }

bool fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

bool writeAll(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool syncDirectory(const fs::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// Renames without ever replacing an existing file, so earlier broken copies survive.
bool renameNoReplace(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the flag: check first (a race here only matters across processes).
  std::error_code ec;
  if (fs::exists(fs::symlink_status(to, ec))) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

std::optional<fs::path> renameAside(const fs::path& file, std::string& error) {
  for (int n = 1; n <= 10000; ++n) {
    fs::path aside = file;
    aside += ".broken-" + std::to_string(n);
    if (renameNoReplace(file, aside)) return aside;
    if (errno != EEXIST) {
      error = errnoText();
      return std::nullopt;
    }
  }
  error = "too many broken copies";
  return std::nullopt;
}

// Whatever a crash or a stranger left under the temporary's name is stale: a file or link is
// removed, anything else (a directory, say) is moved aside so that it cannot block every save.
bool clearStaleTemp(const fs::path& tmp) {
  if (::unlink(tmp.c_str()) == 0 || errno == ENOENT) return true;
  std::string error;
  if (auto aside = renameAside(tmp, error)) {
    std::cerr << "velmora: " << tmp << " was in the way of saving; moved to " << *aside << "\n";
    return true;
  }
  std::cerr << "velmora: " << tmp << " is in the way of saving and cannot be moved (" << error << ")\n";
  return false;
}

std::optional<Value> readValue(const json& j) {
  if (j.is_boolean()) return Value(j.get<bool>());
  if (j.is_number() && std::isfinite(j.get<double>())) return Value(j.get<double>());
  if (j.is_string()) return Value(j.get<std::string>());
  return std::nullopt;
}

json writeValue(const Value& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b;
  if (auto* d = std::get_if<double>(&v)) return *d;
  return std::get<std::string>(v);
}

}  // namespace

std::optional<StoreValues> parseStore(std::string_view bytes, std::string* error) {
  if (bytes.size() > kStoreMaxBytes) {
    fail(error, "larger than " + std::to_string(kStoreMaxBytes) + " bytes");
    return std::nullopt;
  }
  json doc = json::parse(bytes.begin(), bytes.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    fail(error, bytes.empty() ? "empty" : "not valid JSON");
    return std::nullopt;
  }
  if (!doc.is_object()) {
    fail(error, "not a JSON object");
    return std::nullopt;
  }
  if (auto it = doc.find("format"); it != doc.end() && *it != kFormat) {
    fail(error, "not a store file");
    return std::nullopt;
  }
  if (auto it = doc.find("version"); it != doc.end()) {
    // A newer version may mean things we cannot keep on rewriting, so it is not read.
    if (!it->is_number_integer() || it->get<int64_t>() < 1 || it->get<int64_t>() > kStoreVersion) {
      fail(error, "unsupported version");
      return std::nullopt;
    }
  }
  StoreValues values;
  auto it = doc.find("values");
  if (it == doc.end()) return values;
  if (!it->is_object()) {
    fail(error, "\"values\" is not an object");
    return std::nullopt;
  }
  for (const auto& [key, item] : it->items()) {
    auto v = readValue(item);
    if (!v) {
      fail(error, "value of \"" + key + "\" is not a boolean, finite number or text");
      return std::nullopt;
    }
    values.emplace(key, std::move(*v));
  }
  return values;
}

std::string serializeStore(const StoreValues& values) {
  json out = json::object();
  for (const auto& [key, v] : values) {
    if (auto* d = std::get_if<double>(&v); d && !std::isfinite(*d)) continue;
    out[key] = writeValue(v);
  }
  json doc = {{"format", kFormat}, {"version", kStoreVersion}, {"values", std::move(out)}};
  // Invalid UTF-8 in a text is replaced rather than failing the whole flush.
  return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

JsonStore::JsonStore(fs::path dir, std::string name, FlushMode mode) : mode_(mode) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
    throw std::invalid_argument("bad store name: " + name);
  }
  file_ = std::move(dir) / (name + ".json");
  open();
}

void JsonStore::open() {
  // A FIFO, device or directory in the store's place is never read or waited on: it goes
  // aside like any file that cannot be parsed.
  std::string bytes, error, reason;
  FileRead outcome = readBoundedFile(file_, kStoreMaxBytes, &bytes, &error);
  if (outcome == FileRead::Missing) return;
  if (outcome == FileRead::Read || outcome == FileRead::TooLarge) {
    if (auto parsed = parseStore(bytes, &reason)) {
      values_ = std::move(*parsed);
      return;
    }
  } else {
    reason = fileReadProblem(outcome, kStoreMaxBytes, error);
  }
  std::string moveError;
  if (auto aside = renameAside(file_, moveError)) {
    std::cerr << "velmora: store file " << file_ << " could not be read (" << reason << "); moved to "
              << *aside << ", starting empty\n";
  } else {
    brokenPending_ = true;
    std::cerr << "velmora: store file " << file_ << " could not be read (" << reason << ") nor moved aside ("
              << moveError << "); starting empty and leaving it in place\n";
  }
}

std::optional<Value> JsonStore::get(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void JsonStore::set(std::string_view key, const Value& value) {
  values_.insert_or_assign(std::string(key), value);
}

void JsonStore::remove(std::string_view key) {
  if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

std::vector<std::string> JsonStore::keys() const {
  std::vector<std::string> out;
  out.reserve(values_.size());
  for (const auto& entry : values_) out.push_back(entry.first);
  return out;
}

JsonStore::~JsonStore() = default;  // the writer finishes the newest flush first

bool JsonStore::flush() {
  // Never write what the reader would refuse and move aside.
  std::string bytes = serializeStore(values_);
  if (bytes.size() > kStoreMaxBytes) return false;
  if (mode_ == FlushMode::Synchronous) return writeFile(bytes);
  if (!writer_)
    writer_ = std::make_unique<LatestWriter>([this](const std::string& b) { return writeFile(b); });
  writer_->submit(std::move(bytes));
  return true;
}

bool JsonStore::waitForFlush() { return writer_ ? writer_->wait() : true; }

void JsonStore::setFlushHook(FlushHook hook) {
  waitForFlush();  // never swapped under a running write
  hook_ = std::move(hook);
}

// The file steps of a flush, in this order: temporary written and synced, renamed over the
// store, directory synced. In the background mode only the worker runs this.
bool JsonStore::writeFile(const std::string& bytes) {
  std::error_code ec;
  fs::path dir = file_.parent_path();
  if (!dir.empty()) fs::create_directories(dir, ec);
  if (brokenPending_) {
    std::string moveError;
    if (fs::exists(fs::symlink_status(file_, ec)) && !renameAside(file_, moveError)) return false;
    brokenPending_ = false;
  }

  fs::path tmp = file_;
  tmp += ".tmp";
  if (!clearStaleTemp(tmp)) return false;
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  if (hook_ && !hook_(FlushStep::TempWritten)) return false;  // as a crash would: tmp stays
  bool renamed = ::rename(tmp.c_str(), file_.c_str()) == 0;
  if (!renamed && (errno == EISDIR || errno == ENOTEMPTY || errno == EEXIST)) {
    // A directory appeared in the store's place since it was opened: it goes aside too.
    std::string moveError;
    renamed = renameAside(file_, moveError) && ::rename(tmp.c_str(), file_.c_str()) == 0;
  }
  if (!renamed) {
    ::unlink(tmp.c_str());
    return false;
  }
  // Without this the rename itself may not survive a power cut.
  return syncDirectory(dir.empty() ? fs::path(".") : dir);
}

std::optional<Value> JsonStore::flushedValue(std::string_view key) const {
  if (writer_) writer_->wait();
  std::string bytes, error;
  if (readBoundedFile(file_, kStoreMaxBytes, &bytes, &error) != FileRead::Read) return std::nullopt;
  auto values = parseStore(bytes);
  if (!values) return std::nullopt;
  auto it = values->find(key);
  if (it == values->end()) return std::nullopt;
  return it->second;
}

}  // namespace velmora
