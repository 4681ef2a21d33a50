#include "platform/services/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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
  // Read straight into the text, sized by what the file says it holds (one byte more, to see
  // that it ends there); a file that grows meanwhile is read on, up to the cap.
  std::size_t want =
      std::min<std::size_t>(static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)), maxBytes) + 1;
  std::size_t got = 0;
  for (;;) {
    if (got == text->size()) {
      if (got > maxBytes) break;
      text->resize(std::min(std::max(want, got + 16384), maxBytes + 1));
    }
    ssize_t n = ::read(fd, text->data() + got, text->size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *error = std::strerror(errno);
      ::close(fd);
      text->clear();
      return FileRead::Failed;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  text->resize(got);
  ::close(fd);
  return got > maxBytes ? FileRead::TooLarge : FileRead::Read;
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
