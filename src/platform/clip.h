#pragma once
// A timeline clip: frames from 1, labels, frame scripts and child placements over frame spans.
//
// The idea: showing a frame first settles the placed children (those whose span leaves are
// detached, those spanning both frames stay with their state, new ones are created and enter
// their own frame 1), then runs the frame's scripts, synchronously. Scripts may jump again; a
// jump to the frame already shown does nothing. A clip made by code enters frame 1 only when it
// is first attached under the stage, so its first scripts already see the whole tree.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display_object.h"
#include "platform/symbol.h"

namespace velmora {

class Clip : public DisplayObject {
 public:
  using Script = std::function<void()>;

  explicit Clip(SymbolPtr symbol = nullptr);

  const SymbolPtr& symbol() const { return symbol_; }
  int currentFrame() const { return frame_; }
  std::string currentLabel() const;
  int totalFrames() const;
  int frameOf(std::string_view label) const;  // 0 when unknown
  bool isPlaying() const { return playing_; }
  bool entered() const { return frame_ > 0; }

  void stop() { setPlaying(false); }
  void play() { setPlaying(true); }
  void gotoAndStop(int frame);
  void gotoAndStop(std::string_view label);
  void gotoAndPlay(int frame);
  void gotoAndPlay(std::string_view label);
  void nextFrame() { gotoAndStop(frame_ + 1); }
  void prevFrame() { gotoAndStop(frame_ - 1); }

  // Scripts of one frame run in the order they were added.
  void addFrameScript(int frame, Script script);

  // Enters frame 1 now if it has not been entered yet (placement children do this at creation).
  void enterFirstFrame();
  // One step of a playing clip: the next frame, wrapping from the last to frame 1.
  void advance();
  // The display frame in which this clip entered frame 1; it does not advance in that frame.
  uint64_t enteredOnTick() const { return enteredOnTick_; }

  // A serial of display frames across all runtimes, never reset, so that "entered during this
  // frame" cannot be confused with a frame of an earlier runtime.
  static uint64_t beginTick() { return ++currentTick_; }
  static uint64_t currentTick() { return currentTick_; }

 protected:
  void addedToStage() override;
  // A script of the class itself for a frame, run before the scripts added to that frame (as if
  // it had been added first, at construction); a jump inside it ends the frame's scripts.
  virtual void classScript(int frame) { (void)frame; }

 private:
  // The frame loop visits only playing clips that have frames to advance through.
  void setPlaying(bool on) {
    playing_ = on;
    setWantsFrames(on && totalFrames() > 1);
  }
  int resolve(std::string_view label) const;
  void showFrame(int frame);
  void settleChildren(int from, int to);
  size_t depthFor(uint32_t placement, size_t k, std::span<const uint32_t> present, size_t guess) const;

  SymbolPtr symbol_;
  int frame_ = 0;
  bool playing_ = true;
  uint64_t enteredOnTick_ = 0;
  bool settling_ = false;                     // inside settleChildren
  bool reentered_ = false;                    // a frame was shown while settling: depth needs the whole scan
  std::vector<std::vector<Script>> scripts_;  // index: frame
  std::vector<Ptr, NodeAllocator<Ptr>> placed_;  // index: placement; the live instance or null
  static inline uint64_t currentTick_ = 0;
};

// The object as a clip, or null: dynamic_cast<Clip*> without its cost, since only clips (and
// the classes built on them) are of kind Clip.
inline Clip* asClip(DisplayObject* o) {
  return o && o->kind() == DisplayObject::Kind::Clip ? static_cast<Clip*>(o) : nullptr;
}

}  // namespace velmora
