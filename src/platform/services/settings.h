#pragma once
// The game's settings (package addresses and digests, advert unit ids, links, download
// limits), read from a JSON file that may carry comments. Keys are dotted paths
// ("links.store", "packages.12.sha256"). The rule that is easy to break: a missing or
// mistyped key is an error naming the file and the key, never a silent default.
#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class SettingsError : public std::runtime_error {
 public:
  SettingsError(std::string file, std::string key, const std::string& problem);
  const std::string& file() const { return file_; }
  const std::string& key() const { return key_; }  // empty when the whole file is at fault

 private:
  std::string file_;
  std::string key_;
};

class Settings {
 public:
  static constexpr std::size_t kMaxBytes = 1 << 20;

  // Both throw SettingsError when the text is not a JSON object; load also when the file is
  // not a regular file or is larger than kMaxBytes.
  static Settings load(const std::filesystem::path& file);
  static Settings parse(std::string_view text, std::string source);

  // Each throws SettingsError when the key is missing or holds another type.
  std::string string(std::string_view key) const;
  double number(std::string_view key) const;
  std::vector<std::string> stringList(std::string_view key) const;
  // Member names of the object at the key, sorted by name.
  std::vector<std::string> keys(std::string_view key) const;
  bool has(std::string_view key) const;

  const std::string& source() const { return source_; }

 private:
  Settings(nlohmann::json doc, std::string source) : doc_(std::move(doc)), source_(std::move(source)) {}
  const nlohmann::json* find(std::string_view key) const;
  const nlohmann::json& at(std::string_view key) const;
  [[noreturn]] void wrongType(std::string_view key, const char* wanted) const;

  nlohmann::json doc_;
  std::string source_;
};

}  // namespace velmora
