#pragma once
// Makes the puzzle widget classes placeable by name from content, and teaches the content
// loader their behaviour kinds. Each class belongs to one family; its member row and lock
// answer are the behaviour parameters of the symbol of the same name.
//
// The rule that is easy to break: a widget symbol's behaviour kind must be its class's family;
// the loader refuses a family kind on a symbol that is no class of that family, since such a
// symbol would become a plain clip that never solves.
#include <string_view>

#include "platform/behaviour_vocabulary.h"
#include "platform/symbol.h"

namespace velmora {

class FrameworkRegistry;

void registerPuzzleClasses(ContentSet& content);
void addPuzzleVocabulary(BehaviourVocabulary& vocabulary);
// The same families as the level framework's widget kinds, so that each level that places a
// widget has the flags of its row checked against the flags it declares. Use this or
// addPuzzleVocabulary, not both.
void addPuzzleKinds(FrameworkRegistry& registry);

// The family kind of a widget class ("cellLock" for numPzl1_lvl6), or empty.
std::string_view puzzleKindOf(std::string_view className);

}  // namespace velmora
