#pragma once
// The close-up panel of the band-aid box (`panelMc18`): while its level's solved flag is clear
// it passes through its frame 1 and back to frame 2 every 100 ms; once the flag is set the next
// pass leaves it on frame 1. The level is its parent. Content: {"kind": "level1BlinkPanel",
// "until": "d16", "ms": 100}.
//
// The rule that is easy to break: the repeating step belongs to this clip and stops when the
// clip leaves the stage (an interval owned by the clip), so a left level keeps no loop running.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/behaviour_vocabulary.h"
#include "platform/clip.h"

namespace velmora {

class BlinkPanel : public Clip {
 public:
  static constexpr const char* kKind = "level1BlinkPanel";
  static constexpr const char* kClassName = "gfhnf_1798";

  BlinkPanel(SymbolPtr symbol, std::string until = "d16", int ms = 100);
  static void check(const nlohmann::json& params, const ValidationContext& ctx);
  int intervalId() const { return interval_; }

 protected:
  void addedToStage() override;
  void removedFromStage() override;

 private:
  bool done() const;
  void firstFrame();
  void step();
  std::string until_;
  int ms_;
  int interval_ = 0;
};

}  // namespace velmora
