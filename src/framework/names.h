#pragma once
// Family names of the game: "obj7", "hitobj12", "n1..n40". Handlers learn which member was
// tapped by cutting the number from its instance name, so the cut must never throw: a name
// without a number gives 0, and 0 is never a member.
#include <string>
#include <string_view>
#include <vector>

#include "platform/display_object.h"

namespace velmora {

// The number that follows `prefixLength` characters of `name`, or 0 when there is none.
int numberAfter(std::string_view name, size_t prefixLength);

// The member number of `name` when it is exactly `prefix` followed by the number as written by
// std::to_string (no sign, no leading zero), else 0.
int memberNumber(std::string_view name, std::string_view prefix);

// The members prefix1..prefixN among the children of `parent` (null: none), index k for member k
// and index 0 null: for each k the child that parent->child(prefix + std::to_string(k)) finds,
// all in one pass over the children.
std::vector<DisplayObject::Ptr> membersOf(const DisplayObject* parent, std::string_view prefix, int count);

// The last link of a dotted path ("panel1_mc.object3" gives "object3").
std::string lastLink(std::string_view path);

// "n1..n40" gives n1 to n40; any other text is itself. Empty when the range is malformed.
std::vector<std::string> expandNameRange(std::string_view entry);

}  // namespace velmora
