#pragma once
// The scene of a level package: its own timeline and art, plus the few shell operations that
// packages are offered. A package is data only; its frame actions are a small vocabulary of
// their own:
//   "stop"                                    stop on this frame
//   {"do": "goto", "frame": F, "play": bool}  go to a frame number or label of the scene
//   {"do": "wireGoto", "target": "door", "frame": F}   a press on that child jumps the scene
//   {"do": "wireFinish", "target": "exit"}   a press on that child finishes the level
//   "finish"                                  finish the level now
// Finishing runs the package level's score operation and incFunc, and 300 ms later opens the
// level-complete page.
//
// The rule that is easy to break: the level number comes from the host that loaded the package,
// never from the package's data, so a package can only ever score and time its own level.
#include "platform/behaviour_vocabulary.h"
#include "platform/clip.h"

namespace velmora {

// The words a package may use (no behaviour kinds).
const BehaviourVocabulary& packageVocabulary();

class PackageScene : public Clip {
 public:
  static constexpr int kPageDelayMs = 300;

  PackageScene(SymbolPtr symbol, int level);
  int level() const { return level_; }

 private:
  void run(const nlohmann::json& action);
  void jump(const nlohmann::json& frame, bool play);
  void finish();

  int level_;
  bool finished_ = false;
};

}  // namespace velmora
