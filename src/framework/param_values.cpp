/*
 * Reads single JSON values after checking their type and range, reporting a bad one through the
 * ValidationContext. Each reader goes straight on to get<>() after its check, so it relies on fail
 * not returning.
 */
#include "framework/param_values.h"

namespace velmora::param {

using nlohmann::json;

const json* member(const json& o, std::string_view key) {
  if (!o.is_object()) return nullptr;
  auto it = o.find(key);
  // Points into `o`, so it is good only while `o` lives unchanged. A key holding JSON null still
  // gives a pointer, not nullptr.
  return it == o.end() ? nullptr : &*it;
}

int whole(const json& v, const ValidationContext& ctx, int64_t least, int64_t most) {
  if (!v.is_number_integer() || v.get<int64_t>() < least || v.get<int64_t>() > most) {
    ctx.fail("must be a whole number within " + std::to_string(least) + ".." + std::to_string(most));
  }
  // The cast keeps the value only if the caller's bounds fit in int.
  return static_cast<int>(v.get<int64_t>());
}

double number(const json& v, const ValidationContext& ctx) {
  if (!v.is_number()) ctx.fail("must be a number");
  return v.get<double>();
}

std::string text(const json& v, const ValidationContext& ctx) {
  if (!v.is_string() || v.get_ref<const std::string&>().empty()) ctx.fail("must be a non-empty text");
  return v.get<std::string>();
}

bool boolean(const json& v, const ValidationContext& ctx) {
  if (!v.is_boolean()) ctx.fail("must be true or false");
  return v.get<bool>();
}

std::vector<std::string> names(const json& v, const ValidationContext& ctx) {
  if (v.is_string()) return {text(v, ctx)};
  if (!v.is_array()) ctx.fail("must be a name or a list of names");
  std::vector<std::string> out;
  // ctx.at(i) ties a failure to its list entry; an empty list passes and gives no names.
  for (size_t i = 0; i < v.size(); ++i) out.push_back(text(v[i], ctx.at(i)));
  return out;
}

}  // namespace velmora::param
