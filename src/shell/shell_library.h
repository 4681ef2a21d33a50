#pragma once
// Where the shell's pages come from: the symbol library assets/shell.json. Easy to break: the
// root's classes must be registered in the same content set before the root is created, or the
// root and the preloader come out as plain clips without their scripts.
#include <filesystem>

namespace velmora {

class ContentSet;

inline constexpr const char* kShellLibraryFile = "shell.json";

// Registers the shell's classes and loads its library from the assets directory; throws
// ContentError naming the file and entry when the library cannot be loaded.
void loadShellLibrary(ContentSet& content, const std::filesystem::path& assetsDir);

}  // namespace velmora
