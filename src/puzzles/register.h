#pragma once
// Makes the puzzle widget families placeable from content and teaches the content loader their
// behaviour kinds. A symbol becomes a family's widget by its behaviour kind alone: its member
// row and lock answer are its behaviour parameters, checked by that family, so a new level's
// widget needs no code.
//
// The rule that is easy to break: classes come from loaded symbols, so they are installed after
// a library loads (installPuzzleClasses, or the framework registry's installClasses for kinds
// added with addPuzzleKinds); a widget symbol that nothing installs is a plain clip.
#include <string_view>
#include <vector>

#include "platform/behaviour_vocabulary.h"
#include "platform/content_loader.h"
#include "platform/symbol.h"

namespace velmora {

class FrameworkRegistry;

// The families' kinds and checks, for loads without the level framework.
void addPuzzleVocabulary(BehaviourVocabulary& vocabulary);
// After such a load: every loaded symbol whose kind is a family's becomes that family's widget.
void installPuzzleClasses(ContentSet& content, const std::vector<LoadedLibrary>& libraries);
// The same families as the level framework's widget kinds, so that each level that places a
// widget has the names of its row checked against the level. Use this or addPuzzleVocabulary,
// not both.
void addPuzzleKinds(FrameworkRegistry& registry);

// Whether `kind` is a puzzle family's behaviour kind ("cellLock", "clockMarks", ...).
bool isPuzzleKind(std::string_view kind);

}  // namespace velmora
