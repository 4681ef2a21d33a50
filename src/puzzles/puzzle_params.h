#pragma once
// A member's row as content writes it in its widget symbol's behaviour, next to the lock
// answer: {"gate": ["use2"], "solved": ["vvg"], "consume": "freefun1",
//          "moveOn": {"send": "panel3_mc.obj5", "frame": 2, "when": ["..."]}}
// moveOn is one of {"jump": label}, {"send": path, "frame": n} or {"play": path, "frame": n};
// consume may also be the number of the step ("consume": 3 is "freefun3", 0 is none).
//
// The rule that is easy to break: the checks run at load time and the readers trust them, so
// every key a reader takes must be checked here first.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/behaviour_vocabulary.h"
#include "puzzles/widget_host.h"

namespace velmora::puzzle_params {

// The keys of the row, for allowKeys lists.
inline constexpr std::array<std::string_view, 4> kRowKeys = {"gate", "solved", "consume", "moveOn"};

void checkRow(const nlohmann::json& params, const ValidationContext& ctx);
SolveEffects readRow(const nlohmann::json& params);

// Refuses a row's gate in a family that never tests one, where it would be a silent promise.
void refuseGate(const nlohmann::json& params, const ValidationContext& ctx);
// Checks `params` has only the family's own keys and the row's.
void allowFamilyKeys(const nlohmann::json& params, const ValidationContext& ctx,
                     std::initializer_list<std::string_view> own);
// An int within lo..hi at `key` (required unless it has a fallback).
int checkInt(const nlohmann::json& params, std::string_view key, int lo, int hi,
             const ValidationContext& ctx);
std::vector<int> checkInts(const nlohmann::json& params, std::string_view key, size_t size, int lo, int hi,
                           const ValidationContext& ctx);
std::vector<std::string> checkNames(const nlohmann::json& params, std::string_view key,
                                    const ValidationContext& ctx);
// Fails unless each name is a child of the widget symbol on frame 1.
void checkParts(const std::vector<std::string>& names, const ValidationContext& ctx);

int intOr(const nlohmann::json& params, std::string_view key, int fallback);
std::string textOr(const nlohmann::json& params, std::string_view key, std::string fallback);
std::vector<int> ints(const nlohmann::json& params, std::string_view key);
std::vector<std::string> names(const nlohmann::json& params, std::string_view key);

}  // namespace velmora::puzzle_params
