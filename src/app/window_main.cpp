// velmora-window: the window mode of `velmora`, which starts it with its own arguments (see
// window_launch.h). Usage errors exit 2 as velmora's do.
#include <iostream>
#include <string>
#include <vector>

#include "app/heap_growth.h"
#include "app/options.h"
#include "app/window_run.h"

int main(int argc, char** argv) {
  velmora::growHeapsInLargeSteps();
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = velmora::parseOptions(args, &error);
  if (!options || options->headless) {
    std::cerr << "velmora: " << (options ? "velmora-window has no headless mode" : error) << "\n"
              << velmora::kUsage;
    return 2;
  }
  return velmora::runWindowMode(*options);
}
