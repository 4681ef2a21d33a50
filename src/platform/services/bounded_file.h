#pragma once
// Reading a file the user or the system handed us (settings, scenarios, the store) without
// trusting what it is. The rule that is easy to break: a path may name a FIFO, a device or a
// directory; such a file is refused without being read or waited on, and a regular file is
// read only up to its cap.
#include <cstddef>
#include <filesystem>
#include <string>

namespace velmora {

enum class FileRead {
  Read,        // *text holds the whole file
  Missing,     // nothing at that path
  NotRegular,  // a directory, FIFO, socket or device
  TooLarge,    // more than maxBytes; *text holds the first maxBytes + 1 bytes
  Failed,      // could not be opened or read; *error says why
};

FileRead readBoundedFile(const std::filesystem::path& path, std::size_t maxBytes, std::string* text,
                         std::string* error);

// The problem in words ("not a regular file", "larger than N bytes", the system's reason).
std::string fileReadProblem(FileRead outcome, std::size_t maxBytes, const std::string& error);

}  // namespace velmora
