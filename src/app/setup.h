#pragma once
// What both front ends set up the same way: where the content is, the settings and the display
// root. The rule that is easy to break: a settings file named with --settings must load, while
// the shipped one may be absent (a bare build tree) and then the game runs without settings.
#include <filesystem>
#include <memory>
#include <optional>

#include "app/options.h"
#include "platform/runtime.h"
#include "platform/services/settings.h"
#include "shell/mainclass.h"

namespace velmora {

// The content directory: beside the program when it is installed (PREFIX/bin/velmora reads
// PREFIX/share/velmora, wherever PREFIX is), else the source tree's assets of a build tree.
std::filesystem::path assetsDirectory();

// A file installed with the program: at `fromBin` (relative to the program's folder) when an
// install put it there, else beside the program (a build tree), else just `name`.
std::filesystem::path companionFile(const std::filesystem::path& fromBin, const std::filesystem::path& name);

// Loads the settings into *out; false (with a line on stderr) when they cannot be used.
bool loadSettings(const Options& o, std::optional<Settings>* out);

// Registers the root's class, creates the root and puts it on the stage (it enters frame 1).
// With `readAhead` the level libraries are read on a worker meanwhile (the window does this).
std::shared_ptr<Mainclass> installRoot(Runtime& rt, bool readAhead = false);

}  // namespace velmora
