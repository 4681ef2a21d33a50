// Every shipped level library through the content checks, found on disk (assets/level*.json), so
// each new level is checked as soon as it lands. Run one level's checks by hand with
//   velmora --check assets/levelN.json
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "checks/level_check.h"

namespace velmora::checks {
namespace {

namespace fs = std::filesystem;

std::vector<int> shippedLevels() {
  std::vector<int> out;
  for (auto& entry : fs::directory_iterator(VELMORA_ASSETS)) {
    std::string stem = entry.path().stem().string();
    if (entry.path().extension() != ".json" || stem.rfind("level", 0) != 0 || stem.size() == 5) continue;
    if (stem.find_first_not_of("0123456789", 5) != std::string::npos) continue;
    out.push_back(std::stoi(stem.substr(5)));
  }
  std::sort(out.begin(), out.end());
  return out;
}

class ShippedLevel : public testing::TestWithParam<int> {};

TEST_P(ShippedLevel, PassesTheContentChecks) {
  int level = GetParam();
  auto findings = checkLevel(VELMORA_ASSETS, level);
  std::ostringstream text;
  print(text, findings);
  EXPECT_TRUE(findings.empty()) << text.str();
}

INSTANTIATE_TEST_SUITE_P(Assets, ShippedLevel, testing::ValuesIn(shippedLevels()),
                         [](const testing::TestParamInfo<int>& p) {
                           return "level" + std::to_string(p.param);
                         });

}  // namespace
}  // namespace velmora::checks

namespace velmora::checks {
namespace {

// A library the game refuses is one finding that says why, not a crash or a pass.
TEST(LevelCheck, ARefusedLibraryIsOneFindingNamingWhy) {
  fs::path dir = fs::path(testing::TempDir()) / ("velmora-check-refused-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy(fs::path(VELMORA_ASSETS) / "shell.json", dir / "shell.json");
  std::ofstream(dir / "level5.json")
      << R"({"library": "level5", "symbols": {"level5": {"behaviour": {"kind": "nope"}}}})";
  auto findings = checkLevel(dir, 5);
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].rule, Rule::LevelShows);
  EXPECT_NE(findings[0].detail.find("unknown behaviour kind \"nope\""), std::string::npos)
      << findings[0].detail;
  EXPECT_EQ(checkLevel(dir, 6).size(), 1u) << "no such library";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace velmora::checks
