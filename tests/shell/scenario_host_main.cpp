// shell_scenario_host --run FILE --data-dir DIR: plays a scenario as `velmora --headless` does,
// with stand-in scenes for the built-in levels, so a run can finish a level and record it.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "shell_test_host.h"

int main(int argc, char** argv) {
  std::string run, dataDir;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string opt = argv[i];
    if (opt == "--run") run = argv[i + 1];
    if (opt == "--data-dir") dataDir = argv[i + 1];
  }
  std::ifstream in(run);
  if (run.empty() || dataDir.empty() || !in) {
    std::cerr << "usage: shell_scenario_host --run FILE --data-dir DIR\n";
    return 2;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::filesystem::create_directories(dataDir);
  velmora::test::ShellTestHost host({.dataDir = dataDir, .missingLevels = {9}, .samplePackages = true});
  auto outcome = host.play(text.str());
  std::cout << host.out();
  return outcome.status;
}
