#pragma once
// Level 4's countdown: a repeating 1000 ms tick owned by the level scene, counting the level's
// field `timeCount1` down and writing it into `time_txt`. Reaching 0 is the blast: the level
// returns to its room, the blast plays and the blocker comes up. The drill box's last frame
// defuses it.
//
// The rule that is easy to break: the tick belongs to the scene (its interval is owned by the
// level), so it stops whenever the scene leaves the stage by any way, and a scene starts at most
// one count: never again once started (`opentime`) and never after the defuse (`ph46`).
namespace velmora {

class Clip;
class LevelScene;

namespace level4 {

// The time box's start: begins the count unless it ran already or was defused.
void startCountdown(LevelScene& level, Clip& self);
// One tick: one second less, shown; at 0 the count expires.
void tickCountdown(LevelScene& level);
// The drill box's end: the count stops for good and its text goes.
void defuseCountdown(LevelScene& level, Clip& self);

}  // namespace level4
}  // namespace velmora
