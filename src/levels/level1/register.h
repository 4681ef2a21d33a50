#pragma once
// How level 1's own mechanisms come into the content: the behaviour kinds of its keypad, tap
// dials, tray and blinking panel (with their checks), and the panel's class by its own name.
//
// The rule that is easy to break: register the kinds before any library loads; a level 1
// library that names a kind nobody registered is refused as a whole.
namespace velmora {

class ContentSet;
class FrameworkRegistry;

// The kinds "level1Keypad", "level1TapDial", "level1Tray" and "level1BlinkPanel".
void registerLevel1Kinds(FrameworkRegistry& registry);
// The class "gfhnf_1798" (the band-aid box's panel, on the level's flag `d16`).
void registerLevel1Classes(ContentSet& content);

}  // namespace velmora
