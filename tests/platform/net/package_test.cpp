/*
 * Builds level packages from values, folders and hand-written text, and checks which of them the
 * reader accepts. Text goes either through verify(), which supplies a matching digest, or straight
 * to readPackage, which takes none; a refusal then comes from the content. Limits are tested at
 * the last allowed value and one past it, and error texts are searched for a telling word so that
 * a refusal for another reason does not pass.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/net/digest.h"
#include "platform/net/package.h"
#include "scratch_dir.h"
#include "test_pki.h"

using namespace velmora;
using nlohmann::json;

namespace {

// The span does not own its bytes, so the string must outlive every use of it.
std::span<const uint8_t> asBytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// The digest is computed from the very text being checked, so it fits even for malformed packages
// and the later checks get their turn.
std::optional<json> verify(const std::string& text, std::string* error = nullptr) {
  return verifyPackage(asBytes(text), sha256Hex(text), error);
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A package whose deepest point is `depth` levels of arrays and objects.
std::string packageOfDepth(int depth) {
  std::string inner;
  // Counting starts at 3 because the outer object, the libraries array and the library object are
  // already three levels. A depth of 5 adds "[[]]"; a depth of 3 adds no brackets and the value
  // becomes 0.
  for (int i = 3; i < depth; ++i) inner += '[';
  for (int i = 3; i < depth; ++i) inner += ']';
  return R"({"format":"velmora-package","version":1,"level":12,"libraries":[{"a":)" +
         (inner.empty() ? "0" : inner) + "}]}";
}

}  // namespace

TEST(Package, FolderRoundTripKeepsOrderAndIsDeterministic) {
  test::ScratchDir dir;
  writeFile(dir.path() / "b_scene.json", R"({"name": "scene", /* authored note */ "frames": [1, 2]})");
  // Written second but sorted first by name, so the test shows that libraries follow file names
  // and not creation order. The comments in both files must be accepted when building from a
  // folder.
  writeFile(dir.path() / "a_items.json", "// items first\n{\"zeta\": 1, \"alpha\": {\"s\": \"\\u00e9\"}}");
  writeFile(dir.path() / "readme.txt", "not a library");

  std::string bytes = buildPackageFromFolder(14, dir.path());
  EXPECT_EQ(bytes, buildPackageFromFolder(14, dir.path()));
  // rfind with position 0 is a starts-with test. Key order has to be checked on the raw bytes,
  // because nlohmann::json sorts object keys and the comparisons below would not notice "alpha"
  // moving before "zeta".
  EXPECT_EQ(bytes.rfind(R"({"format":"velmora-package","version":1,"level":14,"libraries":[{"zeta":1,)", 0),
            0u)
      << bytes;

  std::string error;
  std::optional<json> doc = verify(bytes, &error);
  ASSERT_TRUE(doc) << error;
  EXPECT_EQ((*doc)["level"], 14);
  ASSERT_EQ((*doc)["libraries"].size(), 2u);
  EXPECT_EQ((*doc)["libraries"][0], json::parse(R"({"zeta": 1, "alpha": {"s": "é"}})"));
  EXPECT_EQ((*doc)["libraries"][1], json::parse(R"({"name": "scene", "frames": [1, 2]})"));
}

TEST(Package, FolderWithBadLibraryNamesTheFile) {
  struct Case {
    const char* name;
    std::string text;
  };
  for (const Case& c : {Case{"ArrayNotObject", "[1, 2]"}, Case{"NotJson", "{\"a\": }"}}) {
    SCOPED_TRACE(c.name);
    test::ScratchDir dir;
    // A valid neighbour makes the file name in the error meaningful: it must single out the broken
    // one.
    writeFile(dir.path() / "good.json", "{}");
    writeFile(dir.path() / "broken.json", c.text);
    try {
      buildPackageFromFolder(12, dir.path());
      ADD_FAILURE() << "built a package from a broken library";
    } catch (const PackageError& e) {
      EXPECT_NE(std::string(e.what()).find("broken.json"), std::string::npos) << e.what();
    }
  }
  test::ScratchDir empty;
  EXPECT_THROW(buildPackageFromFolder(12, empty.path()), PackageError);
}

TEST(Package, FlippedByteIsRefusedBeforeParsing) {
  std::string bytes = buildPackage(12, {nlohmann::ordered_json::object({{"k", "value"}})});
  std::string digest = sha256Hex(bytes);
  ASSERT_TRUE(verifyPackage(asBytes(bytes), digest));
  std::string flipped = bytes;
  // Turns 'v' (0x76) into 'w' (0x77), which leaves valid JSON, so only the digest can object.
  flipped[flipped.find("value")] ^= 0x01;
  std::string error;
  EXPECT_FALSE(verifyPackage(asBytes(flipped), digest, &error));
  EXPECT_NE(error.find("digest"), std::string::npos) << error;
}

TEST(Package, NestingLimitIsExact) {
  EXPECT_TRUE(verify(packageOfDepth(kMaxPackageDepth)));
  std::string error;
  EXPECT_FALSE(verify(packageOfDepth(kMaxPackageDepth + 1), &error));
  EXPECT_NE(error.find("nested"), std::string::npos) << error;
  // Brackets inside strings, escaped quotes included, are text and do not count.
  EXPECT_TRUE(verify(R"({"format":"velmora-package","version":1,"level":12,"libraries":[{"s":"\"[[[[)" +
                     std::string(200, '[') + R"("}]})"));
}

TEST(Package, OversizedBytesAreRefused) {
  // One byte over the limit. Spaces alone are not JSON either, so asking for "larger" in the error
  // shows that size is checked before syntax.
  std::string big(kMaxPackageBytes + 1, ' ');
  std::string error;
  EXPECT_FALSE(verify(big, &error));
  EXPECT_NE(error.find("larger"), std::string::npos) << error;
}

// A package of `count` libraries, each a padding text of `bytes` bytes in all.
std::string packageOfLibraries(size_t count, size_t bytes) {
  // The fixed text around the padding takes 10 bytes, 8 before and 2 after, so 64 asks for 54 x's.
  // bytes must be at least 10, or the unsigned subtraction wraps round.
  std::string library = R"({"pad":")" + std::string(bytes - 10, 'x') + R"("})";
  std::string out = R"({"format":"velmora-package","version":1,"level":12,"libraries":[)";
  for (size_t i = 0; i < count; ++i) out += (i ? "," : "") + library;
  return out + "]}";
}

TEST(Package, LibraryCountAndSizeLimitsAreExactAndCheckedBeforeParsing) {
  struct Case {
    size_t count, bytes;
    const char* error;  // nullptr: accepted
  };
  // Each limit is tried exactly and then exceeded by one; the other dimension stays small enough
  // that the expected word names the limit that was hit.
  for (const Case& c :
       {Case{kMaxPackageLibraries, 64, nullptr}, Case{kMaxPackageLibraries + 1, 64, "libraries"},
        Case{1, kMaxPackageLibraryBytes, nullptr}, Case{2, kMaxPackageLibraryBytes + 1, "larger"}}) {
    std::string text = packageOfLibraries(c.count, c.bytes);
    std::string error;
    auto doc = readPackage(asBytes(text), &error);
    EXPECT_EQ(doc.has_value(), c.error == nullptr) << c.count << " x " << c.bytes << ": " << error;
    if (c.error) {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
  // A refusal for size comes from the scan alone: even a document that would not parse is
  // refused for its oversized library, not for its syntax.
  std::string broken = packageOfLibraries(1, kMaxPackageLibraryBytes + 1) + "}}}";
  std::string error;
  EXPECT_FALSE(readPackage(asBytes(broken), &error));
  EXPECT_NE(error.find("larger"), std::string::npos) << error;
}

struct ShapeCase {
  const char* name;
  std::string text;
};

class PackageShape : public testing::TestWithParam<ShapeCase> {};

TEST_P(PackageShape, IsRejected) {
  std::string error;
  // The digest matches here, so each row has to be refused for its content, and the refusal must
  // come with a message.
  EXPECT_FALSE(verify(GetParam().text, &error));
  EXPECT_FALSE(error.empty());
}

// Apart from the truncated NotJson, each row takes one small base document and changes a single
// thing, so no second defect can hide a missing check. Comments are refused here although library
// files in a folder may contain them.
INSTANTIATE_TEST_SUITE_P(
    Package, PackageShape,
    testing::Values(
        ShapeCase{"NotJson", R"({"format":"velmora-package",)"},
        ShapeCase{"TopLevelArray",
                  R"([{"format":"velmora-package","version":1,"level":12,"libraries":[{}]}])"},
        ShapeCase{"WrongFormat", R"({"format":"other","version":1,"level":12,"libraries":[{}]})"},
        ShapeCase{"NewerVersion", R"({"format":"velmora-package","version":2,"level":12,"libraries":[{}]})"},
        ShapeCase{"VersionAsText",
                  R"({"format":"velmora-package","version":"1","level":12,"libraries":[{}]})"},
        ShapeCase{"NoLevel", R"({"format":"velmora-package","version":1,"libraries":[{}]})"},
        ShapeCase{"FractionalLevel",
                  R"({"format":"velmora-package","version":1,"level":12.5,"libraries":[{}]})"},
        ShapeCase{"NoLibraries", R"({"format":"velmora-package","version":1,"level":12,"libraries":[]})"},
        ShapeCase{"LibraryNotObject",
                  R"({"format":"velmora-package","version":1,"level":12,"libraries":[[]]})"},
        ShapeCase{"UnknownKey",
                  R"({"format":"velmora-package","version":1,"level":12,"libraries":[{}],"code":"x"})"},
        ShapeCase{"Comments", R"({"format":"velmora-package",/**/"version":1,"level":12,"libraries":[{}]})"}),
    [](const auto& p) { return std::string(p.param.name); });
