#pragma once
// Family names of the game: "obj7", "hitobj12", "n1..n40". Handlers learn which member was
// tapped by cutting the number from its instance name, so the cut must never throw: a name
// without a number gives 0, and 0 is never a member.
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The number that follows `prefixLength` characters of `name`, or 0 when there is none.
int numberAfter(std::string_view name, size_t prefixLength);

// The last link of a dotted path ("panel1_mc.object3" gives "object3").
std::string lastLink(std::string_view path);

// "n1..n40" gives n1 to n40; any other text is itself. Empty when the range is malformed.
std::vector<std::string> expandNameRange(std::string_view entry);

}  // namespace velmora
