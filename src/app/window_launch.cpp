#include "app/window_launch.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace velmora {

namespace {

std::filesystem::path windowProgram() {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return "velmora-window";
  fs::path installed = (exe.parent_path() / VELMORA_WINDOW_FROM_BIN).lexically_normal();
  if (fs::exists(installed, ec)) return installed;
  return exe.parent_path() / "velmora-window";
}

}  // namespace

int launchWindowProgram(char** argv) {
  std::filesystem::path program = windowProgram();
  argv[0] = const_cast<char*>(program.c_str());
  execv(program.c_str(), argv);
  std::cerr << "velmora: cannot start the window program " << program << ": " << std::strerror(errno) << "\n";
  return 1;
}

}  // namespace velmora
