#pragma once
// How level 1's own mechanisms come into the content: the behaviour kinds of its keypad, tap
// dials, tray and blinking panel (with their checks), and the panel's class by its own name.
//
// The rule that is easy to break: register the kinds before any library loads; a level 1
// library that names a kind nobody registered is refused as a whole.
#include <nlohmann/json.hpp>

#include "platform/behaviour_vocabulary.h"

namespace velmora {

class ContentSet;
class FrameworkRegistry;

// The kind of the symbol holding level 1's rule tables (spent rules, use rules by view); the
// level reads them from that symbol's behaviour.
inline constexpr const char* kLevel1RulesKind = "level1Rules";
inline constexpr const char* kLevel1RulesSymbol = "level1Rules";

// The kinds "level1Keypad", "level1TapDial", "level1Tray", "level1BlinkPanel" and "level1Rules",
// level 1's scene class and its hooks (`needleMarks`, `getFirstAidBoxFunc1`, `getClueFunc1`,
// `gotoPassWordZoomShot`).
void registerLevel1Kinds(FrameworkRegistry& registry);
void checkLevel1Rules(const nlohmann::json& params, const ValidationContext& ctx);
// The class "gfhnf_1798" (the band-aid box's panel, on the level's flag `d16`).
void registerLevel1Classes(ContentSet& content);

}  // namespace velmora
