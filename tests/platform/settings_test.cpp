/*
 * Checks the settings reader and the rules for the game's own settings file. Settings parses JSON,
 * with comments allowed, and looks values up by dotted path; checkGameSettings then tests the keys
 * the game needs, and the gameSetting functions supply defaults for optional ones. Problems
 * surface as SettingsError, which carries the file and, for a bad value, the key. Several tests
 * use the shipped file, so an edit to it can fail them even when the code is unchanged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/services/settings.h"
#include "platform/services/settings_format.h"

using velmora::Settings;
using velmora::SettingsError;
namespace fs = std::filesystem;

namespace {

// VELMORA_TEST_DATA is <source>/tests/data.
const fs::path kShipped = fs::path(VELMORA_TEST_DATA) / ".." / ".." / "assets" / "settings.json";

}  // namespace

TEST(Settings, ShippedFileHasEveryPackageWithDigest) {
  const Settings s = Settings::load(kShipped);
  const std::vector<std::string> levels = s.keys("packages");
  ASSERT_EQ(levels.size(), 10u);
  // regex_match must cover the whole string, so a digest needs exactly 64 digits, in lower case.
  const std::regex hex64("[0-9a-f]{64}");
  for (int level = 12; level <= 21; ++level) {
    const std::string key = "packages." + std::to_string(level);
    EXPECT_TRUE(std::regex_match(s.string(key + ".sha256"), hex64)) << key;
    EXPECT_EQ(s.string(key + ".url"), "https://example.com/packages/level" + std::to_string(level) + ".vpk");
  }
}

TEST(Settings, ShippedFileHasLinksAdvertsAndDownloadLimits) {
  const Settings s = Settings::load(kShipped);
  for (const char* key : {"links.store", "links.developer", "links.social"}) {
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // text begins with that prefix.
    EXPECT_EQ(s.string(key).rfind("https://", 0), 0u) << key;
  }
  // Walkthrough links cover levels 1 to 21, whereas packages exist only for 12 to 21.
  for (int level = 1; level <= 21; ++level) {
    EXPECT_EQ(s.string("walkthrough." + std::to_string(level)),
              "https://example.com/walkthrough/level" + std::to_string(level));
  }
  EXPECT_FALSE(s.string("adverts.banner").empty());
  EXPECT_FALSE(s.string("adverts.interstitial").empty());
  EXPECT_EQ(s.string("store.name"), "Velmora");
  EXPECT_EQ(s.string("download.ca_file"), "");
  EXPECT_EQ(s.number("download.connect_timeout_ms"), 10000);
  EXPECT_EQ(s.number("download.total_timeout_ms"), 60000);
  EXPECT_EQ(s.number("download.max_bytes"), 33554432);
}

TEST(Settings, CommentsAreAllowedAndListsRead) {
  const Settings s =
      Settings::parse("// note\n{ /* a */ \"a\": {\"b\": [\"x\", \"y\"]}, \"n\": [1, 2.5] }", "t.json");
  // Each dot goes one level down, and a number picks a list element counted from 0, so "a.b.1" is
  // "y". Asking has() about an index past the end, as with "a.b.2", answers false and does not
  // throw.
  EXPECT_EQ(s.stringList("a.b"), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(s.string("a.b.1"), "y");
  EXPECT_EQ(s.number("n.1"), 2.5);
  EXPECT_FALSE(s.has("a.c"));
  EXPECT_FALSE(s.has("a.b.2"));
}

// Pairs a key with the accessor to try on it. The accessors return different types, so each lambda
// turns its result into a double to fit one function pointer type; the number itself is not used.
struct BadKey {
  const char* key;
  double (*read)(const Settings&, const char*);
};

// The cases are an absent key, text read as a number, a number read as text, a list with a
// non-text element, and a path that goes on below a text value. The error names the path that was
// asked for: the bad element in "a.l" is reported as "a.l", not by its index.
TEST(Settings, MissingOrMistypedKeyNamesFileAndKey) {
  const Settings s = Settings::parse(R"({"a": {"b": "text", "n": 3, "l": ["x", 1]}})", "mine.json");
  const std::vector<BadKey> cases = {
      {"a.missing", [](const Settings& x, const char* k) { return x.number(k); }},
      {"a.b", [](const Settings& x, const char* k) { return x.number(k); }},
      {"a.n", [](const Settings& x, const char* k) { return static_cast<double>(x.string(k).size()); }},
      {"a.l", [](const Settings& x, const char* k) { return static_cast<double>(x.stringList(k).size()); }},
      {"a.b.c", [](const Settings& x, const char* k) { return static_cast<double>(x.keys(k).size()); }},
  };
  for (const auto& c : cases) {
    try {
      c.read(s, c.key);
      // Reached only when the read did not throw, which is itself the failure.
      ADD_FAILURE() << "no error for " << c.key;
    } catch (const SettingsError& e) {
      EXPECT_EQ(e.file(), "mine.json");
      EXPECT_EQ(e.key(), c.key);
      EXPECT_NE(std::string(e.what()).find("mine.json"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos) << e.what();
    }
  }
}

TEST(Settings, MalformedFileGivesErrorNamingFile) {
  const fs::path file = fs::path(testing::TempDir()) / "velmora-bad-settings.json";
  // Among these are text cut off midway, a list where an object is needed, an empty file, text
  // after the closing brace, and a number too large for a double. Each must fail on load, before a
  // key is looked up.
  for (const char* text :
       {"{\"links\": {\"store\": ", "[1, 2]", "", "{} trailing", "2E2223", "{\"n\": 1e999}"}) {
    // The temporary stream closes at the end of this statement, so the text is on disk before load
    // opens the file.
    std::ofstream(file, std::ios::binary) << text;
    try {
      Settings::load(file);
      ADD_FAILURE() << "no error for: " << text;
    } catch (const SettingsError& e) {
      EXPECT_EQ(e.file(), file.string());
      EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
  }
  fs::remove(file);
  // With the file gone, load reports the failure with the same exception type as for bad content.
  EXPECT_THROW(Settings::load(file), SettingsError);
}

// The shipped file with one edit: the value at a JSON pointer replaced, or removed when null.
struct FormatCase {
  const char* pointer;
  const char* value;     // JSON text, or nullptr to remove the key
  const char* errorKey;  // nullptr: the edited file is accepted
};

TEST(SettingsFormat, EachKeyIsCheckedForPresenceTypeAndRange) {
  std::ifstream in(kShipped, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // The last two arguments let parse throw on bad input and skip comments, which plain JSON does
  // not allow.
  const nlohmann::json shipped = nlohmann::json::parse(text.str(), nullptr, true, true);
  // Each rule is broken in its own way: for max_bytes, -1 is negative, 1e30 is too large, 2048.5
  // is not whole and "big" is not a number. The digest with capital letters has the right length
  // and fails only on case.
  const std::vector<FormatCase> cases = {
      {"/links/store", nullptr, "links.store"},
      {"/links/social", "3", "links.social"},
      {"/adverts/banner", "[\"x\"]", "adverts.banner"},
      {"/store/name", nullptr, "store.name"},
      {"/walkthrough/21", nullptr, "walkthrough.21"},
      {"/walkthrough/3", "false", "walkthrough.3"},
      {"/packages/12/url", nullptr, "packages.12.url"},
      {"/packages/21/sha256", "\"abc\"", "packages.21.sha256"},
      {"/packages/15/sha256",
       "\""
       "ABCDEF0000000000000000000000000000000000000000000000000000000000"
       "\"",
       "packages.15.sha256"},
      {"/download/max_bytes", "-1", "download.max_bytes"},
      {"/download/max_bytes", "1e30", "download.max_bytes"},
      {"/download/max_bytes", "2048.5", "download.max_bytes"},
      {"/download/max_bytes", "\"big\"", "download.max_bytes"},
      {"/download/total_timeout_ms", "0", "download.total_timeout_ms"},
      {"/download/total_timeout_ms", "-60000", "download.total_timeout_ms"},
      {"/download/connect_timeout_ms", "1e300", "download.connect_timeout_ms"},
      {"/download/connect_timeout_ms", "-1e300", "download.connect_timeout_ms"},
      {"/download/ca_file", "7", "download.ca_file"},
      // Optional keys may be left out; the edges of each range are accepted.
      {"/download/ca_file", nullptr, nullptr},
      {"/download/max_bytes", "33554432", nullptr},
      {"/download/total_timeout_ms", "1000", nullptr},
      {"/download", nullptr, nullptr},
  };
  for (const FormatCase& c : cases) {
    // Every case edits a fresh copy, so edits do not add up and the reported key can come only
    // from this one change.
    nlohmann::json doc = shipped;
    nlohmann::json::json_pointer at(c.pointer);
    if (c.value) {
      doc[at] = nlohmann::json::parse(c.value);
    } else {
      // Removal works on the parent object. For "/download" the parent pointer is the document
      // root, so the whole section goes.
      doc[at.parent_pointer()].erase(at.back());
    }
    // The edited document goes through text again, so it takes the normal parsing route. This
    // stands outside the try block, so an error in parsing is not taken for one from the check.
    const Settings s = Settings::parse(doc.dump(), "edited.json");
    try {
      velmora::checkGameSettings(s);
      EXPECT_EQ(c.errorKey, nullptr) << c.pointer << " = " << (c.value ? c.value : "(removed)");
    } catch (const SettingsError& e) {
      // This must be an ASSERT: it leaves the test when no error was expected, before the lines
      // below would use a null errorKey as text.
      ASSERT_NE(c.errorKey, nullptr) << c.pointer << ": " << e.what();
      EXPECT_EQ(e.key(), c.errorKey);
      EXPECT_NE(std::string(e.what()).find(c.errorKey), std::string::npos) << e.what();
    }
  }
}

TEST(SettingsFormat, OptionalDownloadKeysFallBackToTheirDefaults) {
  const Settings shipped = Settings::load(kShipped);
  EXPECT_NO_THROW(velmora::checkGameSettings(shipped));
  EXPECT_EQ(velmora::gameSettingNumber(&shipped, "download.total_timeout_ms"), 60000);
  const Settings bare = Settings::parse("{}", "bare.json");
  // A file without the key and a null settings pointer both give the default: 10000 for the
  // connect timeout here, and 33554432, which is 32 * 1024 * 1024, for the size limit below.
  EXPECT_EQ(velmora::gameSettingNumber(&bare, "download.connect_timeout_ms"), 10000);
  EXPECT_EQ(velmora::gameSettingNumber(nullptr, "download.max_bytes"), 33554432);
  EXPECT_EQ(velmora::gameSettingText(&bare, "download.ca_file"), "");
  // Read without the load-time check, an out-of-range value still never reaches a cast.
  const Settings wild = Settings::parse(R"({"download": {"max_bytes": -5}})", "wild.json");
  // A default stands in only for an absent value; one that is present but out of range throws.
  EXPECT_THROW(velmora::gameSettingNumber(&wild, "download.max_bytes"), SettingsError);
}
