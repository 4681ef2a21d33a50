#pragma once
// Texts that pictures soon to come will show, laid out ahead a little at a time on the thread
// that draws (the one that owns the layouts), so that the frame which first shows them finds
// their layouts and fonts ready and only paints.
//
// The rule easy to break: a step never runs past its deadline by more than one text, and each
// symbol is queued once, so warming costs a turn no more than its budget and ends when done.
#include <chrono>
#include <deque>
#include <string>

#include "platform/cairo/text_layouts.h"

namespace velmora {

struct Symbol;

class TextWarmer {
 public:
  explicit TextWarmer(TextLayouts& text) : text_(text) {}
  // Queues the captions and texts the symbol's placements show when they are created.
  void add(const Symbol& symbol);
  // Lays out queued texts until `until` has passed, each also shown on `glyphs` when given (a
  // scratch picture at the window's scale, so that their glyphs are rasterised ahead too); true
  // while some are left.
  bool warm(std::chrono::steady_clock::time_point until, cairo_t* glyphs = nullptr);

 private:
  struct Queued {
    std::string text;
    TextSpec spec;  // its text is `text`, set when laid out
  };
  TextLayouts& text_;
  std::deque<Queued> queue_;
};

}  // namespace velmora
