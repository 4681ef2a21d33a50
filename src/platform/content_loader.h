#pragma once
// The content loader: JSON symbol libraries into the symbols of a ContentSet, strictly checked.
//
// The rule that is easy to break: a load is all or nothing. Every file of one call is read and
// checked, cross references are resolved against the whole call plus what the set already holds,
// and only then is anything added; on any error the set is left exactly as it was.
//
// Format (docs/content-format.md has the long version; comments // and /* */ are allowed):
//
//   {"library": "level2",
//    "symbols": {
//      "level2": {
//        "frames": 3,                                  // >= 1, default 1
//        "labels": {"s1": 1, "s3": 3},                 // or by frame: ["s1", null, "s3"]
//        "children": [                                 // depth order, bottom first
//          {"name": "bgClip", "symbol": "room2Back"},  // a symbol or a registered class
//          {"shape": "rect", "w": 100, "h": 50, "fill": "#FF8800", "caption": "a drawer",
//           "frames": [1, 2]},                         // [from, to], a frame, or a label
//          {"name": "clock", "text": "00:00", "w": 80, "h": 24, "align": "centre", "frames": "s3"},
//          {"name": "goBtn", "button": "ellipse", "w": 44, "h": 44, "caption": "go"}],
//        "behaviour": {"kind": "zoomView", "back": "s1"},  // a kind of the vocabulary
//        "actions": {"1": ["stop"], "s3": [{"do": "gotoAfter", "frame": 1, "ms": 500}]}}}}
//
// A placement has exactly one of "symbol" (name), "shape" / "button" ("rect" | "ellipse") or
// "text" (the initial text). Common keys: name, frames, x, y, width, height, scaleX, scaleY,
// rotation, alpha, visible, handCursor, pointer, childPointer, fields ({name: number | bool |
// text}). Shapes and buttons add w, h, fill, stroke, strokeWidth, radius, caption, captionSize,
// captionColour; text fields add w, h, size, colour, align ("left" | "centre" | "right"), bold,
// wrap. Colours are "#RRGGBB" or "#RRGGBBAA". A label as a span covers its section: its frame up
// to the frame before the next label. Keys not listed here are errors.
//
// Every error is a ContentError "file: entry path: what is wrong", for example
//   assets/level2.json: symbols.level2.children[3] ("hitobj1"): unknown symbol "hitobjX"
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/behaviour_vocabulary.h"
#include "platform/library_format.h"
#include "platform/symbol.h"

namespace velmora {

struct LoadedLibrary {
  std::string name;  // its "library"
  std::string file;
  std::vector<std::string> symbols;  // the names it added
};

// Where a library's symbol names go (see ContentSet): into the names every library shares, or
// into names of its own, in front of the shared ones for its own placements. Two libraries with
// names of their own may define the same names.
enum class LibraryNames { Shared, Own };

// One library from memory (packages, fuzzing); `fileName` is what messages call it.
LoadedLibrary loadLibraryText(ContentSet& content, std::string_view text, std::string_view fileName,
                              const BehaviourVocabulary& vocabulary,
                              LibraryNames names = LibraryNames::Shared);

// Several library files as one load. With shared names symbols of any of them may refer to each
// other; with names of their own each refers to its own symbols and the shared ones.
std::vector<LoadedLibrary> loadLibraries(ContentSet& content, const std::vector<std::filesystem::path>& files,
                                         const BehaviourVocabulary& vocabulary,
                                         LibraryNames names = LibraryNames::Shared);

// loadLibraries in two steps, so that libraries can be read ahead of time: drafting a file
// (reading, parsing, the shape of every entry) touches nothing shared and may run on any
// thread; committing the drafts checks them against the content and installs them, on the
// content's own thread. Both throw ContentError as loadLibraries does.
LibraryDraft draftLibraryFile(const std::filesystem::path& file);
std::vector<LoadedLibrary> commitLibraries(ContentSet& content, std::vector<LibraryDraft> drafts,
                                           const BehaviourVocabulary& vocabulary,
                                           LibraryNames names = LibraryNames::Shared);

// Every *.json file of a directory, in name order, as one load; settings.json is not content.
std::vector<LoadedLibrary> loadAssetDirectory(ContentSet& content, const std::filesystem::path& dir,
                                              const BehaviourVocabulary& vocabulary);

}  // namespace velmora
