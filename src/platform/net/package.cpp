// Checking and building level packages. The pre-scan runs before the parser so that a hostile
// document cannot make the parse or the destruction of its result recurse deeply, nor cost a
// parse of bytes that would be refused for their size anyway.
#include "platform/net/package.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/net/digest.h"

namespace velmora {
namespace {

using nlohmann::json;

// What a lexical pass over the bytes finds outside strings: the deepest nesting of arrays and
// objects, and the number and byte size of the elements of the top-level "libraries" array.
// It stops once over a limit, so a hostile document costs one pass and nothing more.
struct Scan {
  int deepest = 0;
  // Counts only elements that are arrays or objects; shapeError refuses the others after the
  // parse.
  size_t libraries = 0;
  size_t largestLibrary = 0;
};

// Follows brackets without checking that they pair up, since the parser refuses such text later.
// After an early stop the other fields cover just the part read, which is enough: readPackage
// refuses on the one that went over.
Scan scanPackage(std::string_view text) {
  Scan scan;
  int depth = 0;
  bool inString = false;
  size_t stringStart = 0;
  std::string_view lastTopString;  // the key before a value of the document itself
  bool inLibraries = false;
  size_t libraryStart = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
        // Keys and string values both land here; the one that counts is the last before a bracket,
        // which in valid JSON is that member's key.
        if (depth == 1) lastTopString = text.substr(stringStart, i - stringStart);
      }
      continue;
    }
    if (c == '"') {
      inString = true;
      stringStart = i + 1;
    } else if (c == '[' || c == '{') {
      if (depth == 1 && c == '[' && lastTopString == "libraries") inLibraries = true;
      // Depth is still the value outside this bracket: the document's brace raised it to 1 and the
      // array's to 2, so a bracket met at 2 opens an element. One nested inside an element is met
      // at 3 or more and not counted.
      if (depth == 2 && inLibraries) {
        libraryStart = i;
        if (++scan.libraries > kMaxPackageLibraries) break;
      }
      scan.deepest = std::max(scan.deepest, ++depth);
      if (scan.deepest > kMaxPackageDepth) break;
    } else if (c == ']' || c == '}') {
      --depth;
      if (depth == 2 && inLibraries) {
        // Both brackets count: in {"libraries":[{}]} the element opens at offset 14 and closes at
        // 15, giving 15 + 1 - 14 = 2 bytes.
        scan.largestLibrary = std::max(scan.largestLibrary, i + 1 - libraryStart);
        if (scan.largestLibrary > kMaxPackageLibraryBytes) break;
      }
      if (depth == 1) inLibraries = false;
    }
  }
  return scan;
}

// Returns the reason for refusal, or an empty string for a good document. Each type test stands
// before its get, which would throw on a value of the wrong type.
std::string shapeError(const json& doc) {
  if (!doc.is_object()) return "package is not a JSON object";
  for (const auto& [key, value] : doc.items()) {
    if (key != "format" && key != "version" && key != "level" && key != "libraries")
      return "unknown package key \"" + key + "\"";
  }
  auto format = doc.find("format");
  if (format == doc.end() || !format->is_string() || format->get<std::string>() != kPackageFormat)
    return "format is not \"" + std::string(kPackageFormat) + "\"";
  auto version = doc.find("version");
  if (version == doc.end() || !version->is_number_integer() || version->get<int64_t>() != kPackageVersion)
    return "unsupported package version";
  auto level = doc.find("level");
  // An unsigned value too large for int64_t turns negative in the conversion and is refused here
  // as well; 1.0 is refused because it is stored as a floating-point number.
  if (level == doc.end() || !level->is_number_integer() || level->get<int64_t>() < 1)
    return "level is not a positive integer";
  auto libraries = doc.find("libraries");
  if (libraries == doc.end() || !libraries->is_array() || libraries->empty())
    return "libraries is not a non-empty array";
  for (const json& library : *libraries) {
    if (!library.is_object()) return "a library is not a JSON object";
  }
  return {};
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw PackageError("cannot read " + path.string());
  // An empty file comes back as an empty string, which the caller's parse then rejects.
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

}  // namespace

std::optional<json> verifyPackage(std::span<const uint8_t> bytes, std::string_view expectedHex,
                                  std::string* error) {
  auto fail = [error](std::string why) -> std::optional<json> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  // Checked ahead of the digest so that oversized input is not hashed.
  if (bytes.size() > kMaxPackageBytes) return fail("package larger than the limit");
  if (!digestMatches(bytes, expectedHex)) return fail("digest differs from the expected one");
  return readPackage(bytes, error);
}

std::optional<json> readPackage(std::span<const uint8_t> bytes, std::string* error) {
  auto fail = [error](std::string why) -> std::optional<json> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  // Repeated from verifyPackage because this function can also be called on its own.
  if (bytes.size() > kMaxPackageBytes) return fail("package larger than the limit");
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  Scan scan = scanPackage(text);
  if (scan.deepest > kMaxPackageDepth) return fail("package nested too deeply");
  if (scan.libraries > kMaxPackageLibraries)
    return fail("more than " + std::to_string(kMaxPackageLibraries) + " libraries");
  if (scan.largestLibrary > kMaxPackageLibraryBytes)
    return fail("a library larger than " + std::to_string(kMaxPackageLibraryBytes) + " bytes");
  // Malformed text gives a discarded value instead of an exception. Comments are not accepted
  // here, so the scan needs no rule for quotes or brackets inside them.
  json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return fail("package is not valid JSON");
  if (std::string why = shapeError(doc); !why.empty()) return fail(std::move(why));
  return doc;
}

std::string buildPackage(int level, const std::vector<nlohmann::ordered_json>& libraries) {
  // Keys written in the documented order, whatever the json type would sort them to.
  std::string out = R"({"format":")" + std::string(kPackageFormat) + R"(","version":)" +
                    std::to_string(kPackageVersion) + R"(,"level":)" + std::to_string(level) +
                    R"(,"libraries":[)";
  for (size_t i = 0; i < libraries.size(); ++i) {
    if (i > 0) out += ',';
    out += libraries[i].dump();
  }
  out += "]}\n";

  // The digest is taken from the very bytes being checked, so what this tests is the limits and
  // the shape: level 0 or an empty list of libraries ends in a PackageError. The closing newline
  // is part of the digest.
  std::string why;
  if (!verifyPackage(std::span(reinterpret_cast<const uint8_t*>(out.data()), out.size()), sha256Hex(out),
                     &why))
    throw PackageError(why);
  return out;
}

std::string buildPackageFromFolder(int level, const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // A folder that cannot be opened gives an empty range and sets ec, so ec is looked at before the
  // list is judged empty.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  }
  if (ec) throw PackageError("cannot list " + folder.string() + ": " + ec.message());
  if (files.empty()) throw PackageError("no .json files in " + folder.string());
  // Directory order is unspecified, so sorting is what makes the same folder give the same bytes.
  // Names compare as text: "10.json" comes before "2.json".
  std::sort(files.begin(), files.end(),
            [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });

  std::vector<nlohmann::ordered_json> libraries;
  for (const auto& file : files) {
    // Comments are dropped by this parse, so the strict check in buildPackage does not meet them;
    // ordered_json keeps each file's key order.
    auto library = nlohmann::ordered_json::parse(readFile(file), nullptr, /*allow_exceptions=*/false,
                                                 /*ignore_comments=*/true);
    if (library.is_discarded()) throw PackageError(file.filename().string() + " is not valid JSON");
    if (!library.is_object()) throw PackageError(file.filename().string() + " is not a JSON object");
    libraries.push_back(std::move(library));
  }
  try {
    return buildPackage(level, libraries);
  } catch (const PackageError& e) {
    // Errors from buildPackage concern the whole package and name no file, so the folder is put in
    // front.
    throw PackageError(folder.string() + ": " + e.what());
  }
}

}  // namespace velmora
