/*
 * Hands the running process over to the window program with the caller's argument array, replacing
 * only its first entry.
 */
#include "app/window_launch.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "app/setup.h"

namespace velmora {

int launchWindowProgram(char** argv) {
  std::filesystem::path program = companionFile(VELMORA_WINDOW_FROM_BIN, "velmora-window");
  argv[0] = const_cast<char*>(program.c_str());
  // On success execv does not return, so what follows is the failure path.
  execv(program.c_str(), argv);
  std::cerr << "velmora: cannot start the window program " << program << ": " << std::strerror(errno) << "\n";
  return 1;
}

}  // namespace velmora
