/*
 * Loads a JSON document and answers typed lookups by dotted path. load() reads the file under a
 * size cap and hands the text to parse(), which accepts only an object at the top. The typed
 * getters go through at(), which turns the null of find() into a SettingsError, and check the type
 * before they convert. has() asks find() directly, so an absent key is just false there.
 */
#include "platform/services/settings.h"

#include "platform/services/bounded_file.h"

namespace velmora {

using nlohmann::json;

// An empty key drops the key part: file a.json with key b gives 'a.json: key "b": problem',
// without a key 'a.json: problem'. The base class builds its message before the two strings are
// moved into the members.
SettingsError::SettingsError(std::string file, std::string key, const std::string& problem)
    : std::runtime_error(file + (key.empty() ? "" : ": key \"" + key + "\"") + ": " + problem),
      file_(std::move(file)),
      key_(std::move(key)) {}

Settings Settings::load(const std::filesystem::path& file) {
  std::string text, error;
  FileRead outcome = readBoundedFile(file, kMaxBytes, &text, &error);
  if (outcome != FileRead::Read)
    throw SettingsError(file.string(), "", fileReadProblem(outcome, kMaxBytes, error));
  return parse(text, file.string());
}

Settings Settings::parse(std::string_view text, std::string source) {
  json doc;
  try {
    doc = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
  } catch (const json::exception& e) {
    // Syntax errors carry the byte position; a number too large for a double is out_of_range.
    throw SettingsError(std::move(source), "", e.what());
  }
  if (!doc.is_object()) throw SettingsError(std::move(source), "", "not a JSON object");
  return Settings(std::move(doc), std::move(source));
}

// Follows one part per round: "packages.12.sha256" goes to packages, then 12, then sha256. In an
// object 12 is a member name, in an array an index from 0.
const json* Settings::find(std::string_view key) const {
  const json* node = &doc_;
  while (true) {
    std::size_t dot = key.find('.');
    std::string part(key.substr(0, dot));
    if (node->is_object()) {
      auto it = node->find(part);
      if (it == node->end()) return nullptr;
      node = &*it;
    } else if (node->is_array() && !part.empty() &&
               part.find_first_not_of("0123456789") == std::string::npos && part.size() < 10 &&
               std::stoul(part) < node->size()) {
      // The part has at most nine digits here, so std::stoul cannot overflow, and the index was
      // compared with the size because the const operator[] does not check it.
      node = &(*node)[std::stoul(part)];
    } else {
      return nullptr;
    }
    if (dot == std::string_view::npos) return node;
    key.remove_prefix(dot + 1);
  }
}

const json& Settings::at(std::string_view key) const {
  if (const json* node = find(key)) return *node;
  throw SettingsError(source_, std::string(key), "missing");
}

void Settings::wrongType(std::string_view key, const char* wanted) const {
  throw SettingsError(source_, std::string(key), std::string("is not ") + wanted);
}

bool Settings::has(std::string_view key) const { return find(key) != nullptr; }

std::string Settings::string(std::string_view key) const {
  const json& node = at(key);
  if (!node.is_string()) wrongType(key, "a text");
  return node.get<std::string>();
}

double Settings::number(std::string_view key) const {
  const json& node = at(key);
  if (!node.is_number()) wrongType(key, "a number");
  return node.get<double>();
}

std::vector<std::string> Settings::stringList(std::string_view key) const {
  const json& node = at(key);
  if (!node.is_array()) wrongType(key, "a list of texts");
  std::vector<std::string> out;
  for (const json& item : node) {
    if (!item.is_string()) wrongType(key, "a list of texts");
    out.push_back(item.get<std::string>());
  }
  return out;
}

std::vector<std::string> Settings::keys(std::string_view key) const {
  const json& node = at(key);
  if (!node.is_object()) wrongType(key, "an object");
  std::vector<std::string> out;
  for (const auto& item : node.items()) out.push_back(item.key());
  return out;
}

}  // namespace velmora
