// velmora-make-package: builds a level package from a folder of library files and prints the
// SHA-256 that goes into the settings beside the package's address. Easy to break: the
// printed digest must be of the bytes as written, so it is computed from the file read back.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/digest.h"
#include "platform/net/package.h"

namespace {

constexpr const char* kUsage =
    "usage: velmora-make-package --level N FOLDER OUT.vpk\n"
    "       velmora-make-package --digest FILE\n";

int usage() {
  std::cerr << kUsage;
  return 2;
}

// Streams the file as openssl dgst does: plain reads of 64 KiB, which stay in the processor's
// cache between the read and the digest (1 MiB blocks measured a fifth slower).
int printDigest(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    std::cerr << "velmora-make-package: cannot read " << path << "\n";
    return 1;
  }
  velmora::Sha256 sha;
  std::vector<uint8_t> block(64u << 10);
  ssize_t got = 0;
  while ((got = ::read(fd, block.data(), block.size())) != 0) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    sha.update(std::span(block.data(), static_cast<size_t>(got)));
  }
  ::close(fd);
  if (got < 0) {
    std::cerr << "velmora-make-package: cannot read " << path << "\n";
    return 1;
  }
  std::cout << velmora::toHex(sha.finish()) << "\n";
  return 0;
}

int make(std::string_view levelText, const std::filesystem::path& folder, const std::filesystem::path& out) {
  int level = 0;
  try {
    size_t used = 0;
    level = std::stoi(std::string(levelText), &used);
    if (used != levelText.size()) return usage();
  } catch (const std::exception&) {
    return usage();
  }
  try {
    std::string bytes = velmora::buildPackageFromFolder(level, folder);
    {
      std::ofstream file(out, std::ios::binary | std::ios::trunc);
      file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      if (!file.flush()) {
        std::cerr << "velmora-make-package: cannot write " << out << "\n";
        return 1;
      }
    }
    return printDigest(out);
  } catch (const velmora::PackageError& e) {
    std::cerr << "velmora-make-package: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "--digest") return printDigest(argv[2]);
  if (argc == 5 && std::string_view(argv[1]) == "--level") return make(argv[2], argv[3], argv[4]);
  return usage();
}
