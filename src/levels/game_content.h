#pragma once
// Loads the content libraries of the game with one vocabulary: the shell's pages, the level
// framework's kinds and actions, the puzzle families and each level's own kinds.
//
// The rule that is easy to break: each library is its own all-or-nothing load, and the shell's
// pages come first. The libraries ship with the program, so in the program a refused one means
// a broken installation: it is fatal (BuiltInContentError, exit status 1), never a blank page
// or an empty level host that the player cannot make sense of. The pages' names are shared;
// each level library's names are its own (a level may reuse a name another level defines), and
// a level is reached as "levelN".
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/symbol.h"

namespace velmora {

struct ContentProblem {
  std::string file;
  std::string message;
};

// A built-in library that did not load; what() names the file and the entry.
struct BuiltInContentError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Registers every class and kind and loads every library of assetsDir now. Returns the
// libraries that were refused (their messages already went to stderr), for tests and tools.
std::vector<ContentProblem> installGameContent(ContentSet& content, const std::filesystem::path& assetsDir);

// What the program does: the shell's pages now, and each other library the first time a name
// it defines is asked for (level N lives in "levelN.json"), so start-up does not grow with the
// number of levels. Throws BuiltInContentError when shell.json is refused, and from the lookup
// that asked for a name when that name's library is refused. With `readAhead`, a worker reads
// and parses the other libraries meanwhile, so that the frame which first asks for a level only
// checks and installs it (the window does this; a headless run reads on demand).
void installGameContentOnDemand(ContentSet& content, const std::filesystem::path& assetsDir,
                                bool readAhead = false);

}  // namespace velmora
