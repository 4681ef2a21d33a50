// A library whose opening lasts until a test lets it finish: its constructor, which the dynamic
// loader runs under its own lock, waits for a byte on the pipe named by VELMORA_TEST_OPENING_PIPE.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

namespace {

__attribute__((constructor)) void waitToBeLetGo() {
  const char* pipe = std::getenv("VELMORA_TEST_OPENING_PIPE");
  if (!pipe) return;
  int fd = open(pipe, O_RDONLY);
  if (fd < 0) return;
  char byte;
  if (read(fd, &byte, 1) < 0) byte = 0;
  close(fd);
}

}  // namespace
