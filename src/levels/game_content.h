#pragma once
// Loads the content libraries of the game with one vocabulary: the shell's pages, the level
// framework's kinds and actions, the puzzle families and each level's own kinds.
//
// The rule that is easy to break: each library is its own all-or-nothing load, and the shell's
// pages come first. A refused level library costs that level alone (its button then opens an
// empty host) and one line on stderr naming the file and the entry; it never takes the pages or
// the other levels with it. The pages' names are shared; each level library's names are its own
// (a level may reuse a name another level defines), and a level is reached as "levelN".
#include <filesystem>
#include <string>
#include <vector>

#include "platform/symbol.h"

namespace velmora {

struct ContentProblem {
  std::string file;
  std::string message;
};

// Registers every class and kind and loads every library of assetsDir now. Returns the
// libraries that were refused (their messages already went to stderr).
std::vector<ContentProblem> installGameContent(ContentSet& content, const std::filesystem::path& assetsDir);

// What the program does: the shell's pages now, and each other library the first time a name
// it defines is asked for (level N lives in "levelN.json"), so start-up does not grow with the
// number of levels. A refused library is reported once and not tried again.
void installGameContentOnDemand(ContentSet& content, const std::filesystem::path& assetsDir);

}  // namespace velmora
