#pragma once
// Where the player's data lives. The rule that is easy to break: a relative $XDG_DATA_HOME
// is invalid and must be ignored, or the store would follow the working directory around.
#include <filesystem>
#include <string>

namespace velmora {

// The override when given (--data-dir), else $XDG_DATA_HOME/velmora, else
// $HOME/.local/share/velmora. Nothing is created.
std::filesystem::path dataDirectory(const std::filesystem::path& override = {});
// Creates the directory and its parents when missing; false with the reason otherwise.
bool makeDataDirectory(const std::filesystem::path& dir, std::string* error = nullptr);

}  // namespace velmora
