#pragma once
// Checked readers of the small JSON values in content parameters: whole numbers in a range,
// numbers, non-empty texts, true or false, one name or a list of names. Every check of level,
// action and widget parameters uses these, so one kind of value is refused in one way.
//
// The rule that is easy to break: check before reading; get<>() on an unchecked value throws a
// JSON error that names neither the file nor the entry.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/behaviour_vocabulary.h"

namespace velmora::param {

// The member `key` of an object, or null (also for a non-object).
const nlohmann::json* member(const nlohmann::json& o, std::string_view key);

int whole(const nlohmann::json& v, const ValidationContext& ctx, int64_t least, int64_t most);
double number(const nlohmann::json& v, const ValidationContext& ctx);
std::string text(const nlohmann::json& v, const ValidationContext& ctx);
bool boolean(const nlohmann::json& v, const ValidationContext& ctx);
// A name or a list of names, each a non-empty text.
std::vector<std::string> names(const nlohmann::json& v, const ValidationContext& ctx);

}  // namespace velmora::param
