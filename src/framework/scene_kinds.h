#pragma once
// The behaviour kinds of scene clips, each a family of the game's clip classes told as data:
//
//   twin       {"frame": 9, "pickups": ["object1"]}        stops; hides taken pickups on `frame`
//   holder     {"frame": 2, "pickups": ["object2"]}        stops; offers its pickups on `frame`
//   tapStep    {"frame": 1, "control": "clickx", "set": "ph3", "goto": 2}
//   stepped    {"from": 2, "to": 4, "delay": 300, "delays": {"3": 500}}   one step per delay
//              {"runs": [[2, 4], [6, 8]], ...}                           several runs on one clip
//   animation  {"last": 29, "end": [actions]}             plays at the frame rate, stops at `last`
//   loop       {}                                         plays and wraps, a decoration
//   levelEnd   {"frame": 3, "delay": 300, "hideBack": true, "inc": true}
//
// Each kind expands into per-frame action lists that run before the symbol's own "actions" of
// the same frame. The rule that is easy to break: a kind adds steps, it never replaces the
// symbol's own; one clip class is one kind plus its rows, never a copy of another class.
#include <map>

#include <nlohmann/json.hpp>

#include "framework/action.h"
#include "platform/behaviour_vocabulary.h"
#include "platform/symbol.h"

namespace velmora {

bool isSceneKind(std::string_view kind);
const std::vector<std::string>& sceneKindNames();
// Per-frame actions (JSON) of a kind's parameters; fails through ctx on bad parameters.
std::map<int, nlohmann::json> expandSceneKind(std::string_view kind, const nlohmann::json& params,
                                              const ValidationContext& ctx);

// A symbol's frame scripts as data: its scene kind's steps, then its own actions, per frame.
std::map<int, nlohmann::json> frameActionLists(const Symbol& s);

}  // namespace velmora
