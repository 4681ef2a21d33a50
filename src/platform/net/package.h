#pragma once
// Level packages: one JSON document
//   {"format":"velmora-package","version":1,"level":N,"libraries":[{...},...]}
// whose libraries are in the content format of the built-in levels. Easy to break: the bytes
// of a download are untrusted until their whole digest matched, so nothing may parse them
// before verifyPackage has compared it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace velmora {

inline constexpr std::string_view kPackageFormat = "velmora-package";
inline constexpr int kPackageVersion = 1;
inline constexpr size_t kMaxPackageBytes = 32u << 20;
inline constexpr int kMaxPackageDepth = 64;  // the document itself counts as depth 1
inline constexpr size_t kMaxPackageLibraries = 64;
inline constexpr size_t kMaxPackageLibraryBytes = 8u << 20;  // as a library file of the game

// The parsed package, or nothing (with the reason in *error) when the digest differs, the size
// or nesting is over the limits, the JSON is malformed or the document is not a package.
std::optional<nlohmann::json> verifyPackage(std::span<const uint8_t> bytes, std::string_view expectedHex,
                                            std::string* error = nullptr);

// The reader verifyPackage runs once the digest matched: the size, the nesting, the number of
// libraries and the size of each are checked on the bytes before anything is parsed.
std::optional<nlohmann::json> readPackage(std::span<const uint8_t> bytes, std::string* error = nullptr);

struct PackageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Package bytes for the given libraries, in their order and with their key order kept; the
// same input always gives the same bytes. Throws PackageError when the result would not pass
// verifyPackage.
std::string buildPackage(int level, const std::vector<nlohmann::ordered_json>& libraries);

// Reads every *.json in folder (sorted by file name, comments allowed; each must be an
// object) and builds the package from them. Throws PackageError naming the offending file.
std::string buildPackageFromFolder(int level, const std::filesystem::path& folder);

}  // namespace velmora
