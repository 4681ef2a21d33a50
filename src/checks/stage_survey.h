#pragma once
// The checks one shown state of a level makes on the stage as it is: every control under the
// subject offers 44 x 44 units and a press at its centre reaches it through the real hit test;
// every caption and text field under it is 14 units high, contrasts 4.5:1 with the fill drawn
// under it, breaks lines only between words (the renderer's own Pango layout) and lies under no
// later-drawn opaque shape. Everything is measured as the stage shows it now: a zoom room is
// surveyed zoomed onto each hotspot, where its contents show at the zoom factor (so 44 units on
// the stage are 44/f of the room image), and its whole state leaves out what only a zoom shows.
//
// The rule that is easy to break: only what a player can meet counts. Objects outside the stage
// (parked icons and panels), hidden or fully transparent text, and controls under a blocker that
// is up on purpose (the scope's blockers) are not findings.
#include <functional>
#include <string>
#include <vector>

#include "checks/finding.h"
#include "platform/cairo/text_layouts.h"
#include "platform/stage.h"

namespace velmora::checks {

struct Thresholds {
  double controlSide = 44;     // design units, each side
  double textHeight = 14;      // design units of font size on the stage
  double contrast = 4.5;       // relative-luminance contrast ratio
  double opaque = 0.5;         // a shape at least this opaque covers what it overlaps
  double coveredShare = 0.25;  // of a text's inked area, to count as covered
};

// Whether the player meets an object in the state surveyed (not: a zoom room's contents while
// the room is whole, met once it is zoomed).
using MetHere = std::function<bool(const DisplayObject&)>;

struct SurveyScope {
  std::string level;  // for the findings
  std::string where;
  const DisplayObject* subject = nullptr;      // its controls and texts are checked
  const DisplayObject* pathFrom = nullptr;     // objects are named by their path from here
  std::vector<const DisplayObject*> blockers;  // up on purpose: what they take is not reached now
  MetHere metHere;                             // empty: everything shown
  Thresholds limits;
};

std::vector<Finding> surveyStage(Stage& stage, const SurveyScope& scope, TextLayouts& text);

// The contrast ratio of two opaque colours 0xAARRGGBB (1 to 21).
double contrastRatio(uint32_t a, uint32_t b);

// Where a laid-out text breaks a line between two letters or digits: the byte offsets of the
// lines that start inside a word.
std::vector<int> wordBreaks(std::string_view text, const std::vector<int>& lineStarts);

}  // namespace velmora::checks
