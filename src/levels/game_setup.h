#pragma once
// The game's display root on a runtime: every content library of an assets directory, then the
// root created from it and put on the stage. Both front ends and the whole-game tests start here.
//
// The rule that is easy to break: the content goes in before the root is created, because the
// root's class and its page symbols come from the shell's library; created the other way round
// the root has the built-in timeline and no pages.
#include <filesystem>
#include <memory>

#include "platform/runtime.h"
#include "shell/mainclass.h"

namespace velmora {

// Loads the content of assetsDir, creates the root and puts it on the stage (it enters frame 1).
// With `readAhead` the level libraries are read on a worker meanwhile (see game_content.h).
std::shared_ptr<Mainclass> installGameRoot(Runtime& rt, const std::filesystem::path& assetsDir,
                                           bool readAhead = false);

}  // namespace velmora
