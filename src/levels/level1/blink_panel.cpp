/*
 * Flips a clip between two frames on a timer until a flag on its parent is set. Each step jumps
 * from frame 2 to frame 1, whose script sends the clip back while the flag is clear.
 */
#include "levels/level1/blink_panel.h"

#include "levels/level1/level1_host.h"
#include "platform/runtime.h"

namespace velmora {

BlinkPanel::BlinkPanel(SymbolPtr symbol, std::string until, int ms)
    : Clip(std::move(symbol)), until_(std::move(until)), ms_(ms) {
  addFrameScript(1, [this] { firstFrame(); });
}

void BlinkPanel::check(const nlohmann::json& params, const ValidationContext& ctx) {
  ctx.allowKeys(params, {"until", "ms"});
  if (params.contains("until") && !params["until"].is_string()) ctx.at("until").fail("must be a flag");
  if (params.contains("ms") && (!params["ms"].is_number_integer() || params["ms"].get<int>() < 1)) {
    ctx.at("ms").fail("must be a positive whole number");
  }
}

bool BlinkPanel::done() const { return level1::flag(parent(), until_); }

void BlinkPanel::firstFrame() {
  stop();
  if (!done()) gotoAndStop(2);
}

void BlinkPanel::addedToStage() {
  Clip::addedToStage();
  Runtime* rt = runtime();
  // Being added again while the interval still runs must not start a second one.
  if (!rt || rt->scheduler().intervalActive(interval_)) return;
  interval_ = rt->scheduler().setInterval(
      ms_, [this] { step(); }, this);
}

void BlinkPanel::removedFromStage() { interval_ = 0; }

void BlinkPanel::step() {
  if (currentFrame() != 2) return;
  gotoAndStop(1);
  // Still being on frame 1 means the frame script did not send the clip back, so the interval can
  // end.
  if (done() && currentFrame() == 1) {
    if (Runtime* rt = runtime()) rt->scheduler().clearInterval(interval_);
    interval_ = 0;
  }
}

}  // namespace velmora
