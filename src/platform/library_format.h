#pragma once
// Reading one symbol library file: bounded JSON parsing and the strict checks of each symbol on
// its own (keys, types, frames, labels, spans, instance names, art). Cross references, behaviour
// kinds and action names are checked later by the loader, once every file of a load is read.
//
// The rule that is easy to break: nothing here may touch a ContentSet; a draft is only data, so
// that a failed load leaves the content as it was.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/symbol.h"
#include "platform/worker_pool.h"

namespace velmora {

inline constexpr size_t kMaxLibraryBytes = 8u << 20;
inline constexpr int kMaxJsonDepth = 64;
inline constexpr size_t kMaxSymbolsPerLoad = 100000;
inline constexpr size_t kMaxChildrenPerSymbol = 100000;
inline constexpr int kMaxFrames = 100000;
// Clips nested in clips, counted through symbol placements; creation recurses this deep.
inline constexpr int kMaxContainmentDepth = 64;
// Objects one clip may create with all its placements present, counted through its symbols.
inline constexpr uint64_t kMaxObjectsPerClip = 1000000;

struct SymbolDraft {
  std::shared_ptr<Symbol> symbol;
  std::map<int, std::string> actionKeys;  // frame -> the key the author wrote, for messages
};

struct LibraryDraft {
  std::string name;
  std::string file;
  std::vector<SymbolDraft> symbols;  // in name order
};

// Parses authored JSON (comments allowed) within the size and depth bounds; duplicate keys are
// errors. Throws ContentError naming the file.
nlohmann::json parseLibraryJson(std::string_view text, const std::string& file);

// A parsed library document as unresolved symbols (each Symbol::file is `file`); the
// document's behaviour and action values move into the symbols.
LibraryDraft readLibrary(nlohmann::json doc, const std::string& file);

// Whether drafting a text of that size on the shared pool (see worker_pool.h) is worth it.
bool worthDraftingInParallel(size_t textBytes);

// readLibrary(parseLibraryJson(text, file), file), with each symbol parsed and read on `pool`
// (when given) if the text is plain. The draft, and any error, is the same either way: a text
// that is not plain, or any error in it, is drafted again on this thread alone, which reports
// the first problem as it always does.
LibraryDraft draftLibrary(std::string_view text, const std::string& file, WorkerPool* pool);

}  // namespace velmora
