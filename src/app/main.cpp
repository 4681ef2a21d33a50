// The `velmora` program: a window by default, headless runs for tests and scripts.
// The rule that is easy to break: usage errors exit 2 and print the usage on stderr, so that a
// mistyped option in a test script fails instead of running the wrong thing; broken built-in
// content exits 1.
#include <iostream>
#include <string>
#include <vector>

#include "app/headless_run.h"
#include "app/heap_growth.h"
#include "app/options.h"
#include "app/window_launch.h"
#include "levels/game_content.h"
#ifdef VELMORA_HAS_DRAWING_MODULE
#include "app/drawing_module.h"
#endif

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig keeps its parsed configuration for the life of the process (text layouts load it).
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

int main(int argc, char** argv) {
  velmora::growHeapsInLargeSteps();
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = velmora::parseOptions(args, &error);
  if (!options) {
    std::cerr << "velmora: " << error << "\n" << velmora::kUsage;
    return 2;
  }
  if (options->help) {
    std::cout << velmora::kUsage;
    return 0;
  }
  if (options->version) {
    std::cout << "velmora " VELMORA_VERSION "\n";
    return 0;
  }
  if (!options->check.empty()) {
#ifdef VELMORA_HAS_DRAWING_MODULE
    std::string why;
    const velmora::DrawingModule* drawing = velmora::drawingModule(&why);
    if (!drawing) {
      std::cerr << "velmora: " << why << "\n";
      return 2;
    }
    return drawing->runContentCheck(options->check, std::cout, std::cerr);
#else
    std::cerr << "velmora: the content checks are not built in\n";
    return 2;
#endif
  }
  try {
    return options->headless ? velmora::runHeadless(*options) : velmora::launchWindowProgram(argv);
  } catch (const velmora::BuiltInContentError& e) {
    // The content shipped with the program is broken: nothing sensible can be shown.
    std::cerr << "velmora: " << e.what() << "\n";
    return 1;
  }
}
