// Plays every scenario in tests/shell/scenarios on a game whose built-in levels are stand-ins
// (level 9 left out) and whose packages 14 (good) and 15 (one byte off) are served locally.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell_test_host.h"

namespace velmora {
namespace {

std::vector<std::string> scenarioNames() {
  std::vector<std::string> names;
  for (auto& e : std::filesystem::directory_iterator(SHELL_SCENARIOS)) {
    if (e.path().extension() == ".scn") names.push_back(e.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class ShellScenario : public testing::TestWithParam<std::string> {};

TEST_P(ShellScenario, Passes) {
  std::ifstream in(std::filesystem::path(SHELL_SCENARIOS) / (GetParam() + ".scn"));
  std::ostringstream text;
  text << in.rdbuf();
  test::ShellTestHost host({.missingLevels = {9}, .samplePackages = true});
  ScenarioOutcome outcome = host.play(text.str());
  EXPECT_EQ(outcome.status, ScenarioOutcome::kPassed) << host.out();
  EXPECT_GT(outcome.passed, 0);
}

INSTANTIATE_TEST_SUITE_P(Files, ShellScenario, testing::ValuesIn(scenarioNames()), [](const auto& param) {
  std::string n = param.param;
  std::replace(n.begin(), n.end(), '-', '_');
  return n;
});

}  // namespace
}  // namespace velmora
