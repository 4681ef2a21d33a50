#include "platform/services/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace velmora {

FileRead readBoundedFile(const std::filesystem::path& path, std::size_t maxBytes, std::string* text,
                         std::string* error) {
  text->clear();
  // Non-blocking, so that opening a FIFO with no writer returns at once instead of waiting.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT) return FileRead::Missing;
    *error = std::strerror(errno);
    return FileRead::Failed;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    *error = std::strerror(errno);
    ::close(fd);
    return FileRead::Failed;
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return FileRead::NotRegular;
  }
  char buf[16384];
  while (text->size() <= maxBytes) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *error = std::strerror(errno);
      ::close(fd);
      return FileRead::Failed;
    }
    if (n == 0) break;
    text->append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return text->size() > maxBytes ? FileRead::TooLarge : FileRead::Read;
}

std::string fileReadProblem(FileRead outcome, std::size_t maxBytes, const std::string& error) {
  switch (outcome) {
    case FileRead::Read:
      return {};
    case FileRead::Missing:
      return "does not exist";
    case FileRead::NotRegular:
      return "is not a regular file";
    case FileRead::TooLarge:
      return "is larger than " + std::to_string(maxBytes) + " bytes";
    case FileRead::Failed:
      return "cannot be read (" + error + ")";
  }
  return {};
}

}  // namespace velmora
