/*
 * Judges what the stage shows at this moment against the limits in the scope. One pass over the
 * display tree (Walk) records drawn leaves, controls and paint order; Surveyor then checks each
 * control for size and reach, and each text for size, contrast, broken words and covering. The
 * records hold raw pointers and computed matrices, so the stage must not change between the pass
 * and the end of run. Paint order decides both what lies under a text and what hides it.
 */
#include "checks/stage_survey.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "platform/cairo/leaf_painter.h"
#include "platform/shape.h"

namespace velmora::checks {

namespace {

// One art leaf as the renderer paints it, in paint order.
struct Drawn {
  const DisplayObject* leaf;
  Matrix toStage;
  double alpha;  // its own alpha times its ancestors'
};

struct Control {
  const DisplayObject* object;
  Matrix toStage;
};

class Walk {
 public:
  explicit Walk(const DisplayObject* subject) : subject_(subject) {}

  void visit(const DisplayObject& o, const Matrix& parentToStage, double parentAlpha, bool inSubject) {
    // A hidden object drops out with its whole subtree and gets no order entry, which is how
    // blockedOnPurpose knows that a blocker is not shown.
    if (!o.visible()) return;
    // The right side is evaluated first, so the stage itself gets 0 and each later object the next
    // number.
    order[&o] = order.size();
    Matrix m = parentToStage * o.localMatrix();
    double alpha = parentAlpha * o.alpha();
    inSubject = inSubject || &o == subject_;
    // Leaves are recorded outside the subject too, since they can lie under or over its texts;
    // controls are recorded only inside it.
    if (o.kind() == DisplayObject::Kind::Shape || o.kind() == DisplayObject::Kind::TextField) {
      drawn.push_back({&o, m, alpha});
    } else if (inSubject && &o != subject_ && isControl(o)) {
      controls.push_back({&o, m});
    }
    for (const auto& c : o.children()) visit(*c, m, alpha, inSubject);
  }

  std::vector<Drawn> drawn;
  std::vector<Control> controls;
  std::map<const DisplayObject*, size_t> order;  // every shown object, in paint order

 private:
  // What counts as a control is a button, or anything that listens for a press, a release or a
  // click, as long as the pointer is enabled on it.
  static bool isControl(const DisplayObject& o) {
    if (!o.pointerEnabled()) return false;
    return o.kind() == DisplayObject::Kind::Button || o.hasListeners(EventType::MouseDown) ||
           o.hasListeners(EventType::MouseUp) || o.hasListeners(EventType::Click);
  }
  const DisplayObject* subject_;
};

std::string number(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.4g", v);
  return b;
}

// The first caption or text of a subtree, to tell unnamed things apart.
std::string firstText(const DisplayObject& o) {
  if (auto s = dynamic_cast<const Shape*>(&o); s && !s->art().caption.empty()) return s->art().caption;
  if (auto t = dynamic_cast<const TextField*>(&o); t && !t->text().empty()) return t->text();
  for (const auto& c : o.children()) {
    if (auto t = firstText(*c); !t.empty()) return t;
  }
  return {};
}

// The first byte of the character that the byte at `at` belongs to (texts are UTF-8).
size_t characterStart(std::string_view text, size_t at) {
  while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  return at;
}

// Joins instance names from below `from` down to the object, with the child index for an unnamed
// link, as in "bgClip.#2". The first text found inside is added in quotes; one longer than 40
// bytes is cut to at most 37 plus three dots.
std::string pathOf(const DisplayObject& o, const DisplayObject* from) {
  if (&o == from) return o.name().empty() ? "the level" : o.name();
  std::string path;
  for (const DisplayObject* p = &o; p && p != from; p = p->parent()) {
    std::string link = p->name();
    if (link.empty() && p->parent()) link = "#" + std::to_string(p->parent()->childIndex(p));
    path = path.empty() ? link : link + "." + path;
  }
  std::string text = firstText(o);
  // Shortened on a character's boundary: half a character would print as garbage.
  if (text.size() > 40) text = text.substr(0, characterStart(text, 37)) + "...";
  return text.empty() ? path : path + " (\"" + text + "\")";
}

// The right and bottom edges are outside, so a point at exactly x = kWidth is off the view.
bool onView(Point p) { return p.x >= 0 && p.y >= 0 && p.x < Stage::kWidth && p.y < Stage::kHeight; }

double channel(uint32_t argb, int shift) { return static_cast<double>((argb >> shift) & 0xFF) / 255.0; }

// `top` at `alpha` over the opaque `under`.
uint32_t over(uint32_t top, double alpha, uint32_t under) {
  // The colour's own alpha byte multiplies the given alpha: opaque white at 0.5 over black gives
  // 127.5 per channel, rounded to 128, or 0xFF808080.
  alpha = std::clamp(alpha * channel(top, 24), 0.0, 1.0);
  uint32_t out = 0xFF000000;
  for (int shift : {16, 8, 0}) {
    double v = channel(top, shift) * alpha + channel(under, shift) * (1 - alpha);
    out |= static_cast<uint32_t>(std::lround(v * 255)) << shift;
  }
  return out;
}

// Relative luminance: each sRGB channel is made linear, then weighted. The weights add up to 1, so
// black gives 0 and white 1. The alpha byte is ignored, so blend with `over` first.
double luminance(uint32_t argb) {
  auto lin = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  return 0.2126 * lin(channel(argb, 16)) + 0.7152 * lin(channel(argb, 8)) + 0.0722 * lin(channel(argb, 0));
}

// Tests the point in the shape's own coordinates, where the art fills the box from (0, 0) to (w,
// h), so rotation and scale need no special care. An ellipse is the one inscribed in that box.
bool covers(const Shape& s, const Matrix& toStage, Point stagePoint) {
  const Art& a = s.art();
  Point p = toStage.inverted().apply(stagePoint);
  if (a.form == ArtForm::Ellipse) {
    double rx = a.w / 2, ry = a.h / 2;
    if (rx <= 0 || ry <= 0) return false;
    double dx = (p.x - rx) / rx, dy = (p.y - ry) / ry;
    return dx * dx + dy * dy <= 1;
  }
  return Rect{0, 0, a.w, a.h}.contains(p);
}

// Shared area of two boxes; boxes that only touch share none.
double overlap(const Rect& a, const Rect& b) {
  double w = std::min(a.right(), b.right()) - std::max(a.x, b.x);
  double h = std::min(a.bottom(), b.bottom()) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

// Size in stage units of one local unit upwards: what a font size becomes on the stage.
double verticalScale(const Matrix& m) { return std::hypot(m.c, m.d); }

// Each byte from 0x80 up counts as part of a word, since isalnum cannot judge one byte of a UTF-8
// sequence. The cast to unsigned matters: a negative char would be invalid for isalnum.
bool isWordChar(std::string_view text, size_t at) {
  auto c = static_cast<unsigned char>(text[at]);
  return c >= 0x80 || std::isalnum(c);
}

class Surveyor {
 public:
  Surveyor(Stage& stage, const SurveyScope& scope, TextLayouts& text)
      : stage_(stage), scope_(scope), text_(text) {
    walk_.visit(stage, Matrix{}, 1, false);
  }

  std::vector<Finding> run() {
    for (const Control& c : walk_.controls) checkControl(c);
    for (size_t i = 0; i < walk_.drawn.size(); ++i) checkText(i);
    return std::move(findings_);
  }

 private:
  // Without a predicate in the scope, everything counts as met here.
  bool metHere(const DisplayObject& o) const { return !scope_.metHere || scope_.metHere(o); }
  bool blocked(const DisplayObject* o) const {
    for (auto* b : scope_.blockers) {
      if (b && b->contains(o)) return true;
    }
    return false;
  }
  // A blocker shown above the control over its centre: the press is meant to go there now.
  bool blockedOnPurpose(const DisplayObject& control, Point centre) const {
    // The control must have been visited by the walk, because its entry is used without a check;
    // both callers pass objects the walk recorded.
    auto at = walk_.order.find(&control);
    for (auto* b : scope_.blockers) {
      auto above = b ? walk_.order.find(b) : walk_.order.end();
      if (above == walk_.order.end() || above->second < at->second || b->contains(&control)) continue;
      if (b->stageBounds().contains(centre)) return true;
    }
    return false;
  }
  bool inSubject(const DisplayObject& o) const { return scope_.subject && scope_.subject->contains(&o); }
  void report(const DisplayObject& o, Rule rule, std::string detail) {
    findings_.push_back({scope_.level, scope_.where, pathOf(o, scope_.pathFrom), rule, std::move(detail)});
  }

  void checkControl(const Control& c) {
    const DisplayObject& o = *c.object;
    Rect r = o.stageBounds();
    // Things centred off the view, or that the player meets in another state, are not judged at
    // all.
    if (r.empty() || !onView(r.centre()) || !metHere(o)) return;
    double need = scope_.limits.controlSide;
    // The small tolerance keeps a side that is exactly the limit from failing through rounding in
    // the matrices.
    if (r.w < need - 1e-6 || r.h < need - 1e-6)
      report(o, Rule::ControlSize,
             number(r.w) + " x " + number(r.h) + ", needs " + number(need) + " x " + number(need));
    // Asks the stage itself where a press at the centre would land. The control or anything inside
    // it is a hit; a press taken by a blocker is intended and gives no finding.
    auto target = stage_.targetAt(r.centre());
    if (target && o.contains(target.get())) return;
    if ((target && blocked(target.get())) || blockedOnPurpose(o, r.centre())) return;
    std::string by = target && target.get() != &stage_ ? pathOf(*target, scope_.pathFrom) : "nothing";
    report(
        o, Rule::ControlReach,
        "a press at its centre (" + number(r.centre().x) + ", " + number(r.centre().y) + ") goes to " + by);
  }

  void checkText(size_t i) {
    const Drawn& d = walk_.drawn[i];
    // Text below 5% opacity counts as not shown.
    if (!inSubject(*d.leaf) || d.alpha < 0.05) return;
    auto shape = dynamic_cast<const Shape*>(d.leaf);
    auto field = dynamic_cast<const TextField*>(d.leaf);
    LaidText placed = shape ? laidCaption(shape->art(), text_) : laidFieldText(*field, text_);
    if (!placed.layout) return;
    Rect ink = d.toStage.mapRect(placed.ink);
    if (ink.empty() || !onView(ink.centre()) || !metHere(*d.leaf)) return;
    const std::string_view words =
        shape ? std::string_view(shape->art().caption) : std::string_view(field->text());

    // The font size as it appears on the stage: size 20 under a vertical scale of 0.5 counts as
    // 10. Horizontal stretching does not change it.
    double size = (shape ? shape->art().captionSize : field->style().size) * verticalScale(d.toStage);
    double need = scope_.limits.textHeight;
    if (size < need - 1e-6)
      report(*d.leaf, Rule::TextSize, number(size) + " units high, needs " + number(need));

    // The fill under the text: every shape drawn before it (a caption's own shape too) that
    // covers the text's centre, over the stage's background.
    uint32_t under = kStageBackground;
    // The extra step for a shape takes in its own fill, which lies behind its caption. Going in
    // paint order lets a translucent fill blend with what is already under it.
    for (size_t j = 0; j < i + (shape ? 1 : 0); ++j) {
      const Drawn& b = walk_.drawn[j];
      auto s = dynamic_cast<const Shape*>(b.leaf);
      if (s && covers(*s, b.toStage, ink.centre())) under = over(s->art().fill, b.alpha, under);
    }
    // A control that is off shows so by fading under its blocker; its faded text is not read.
    uint32_t colour = shape ? shape->art().captionColour : field->style().colour;
    // The text colour is blended with its ground first, so faded text is measured as it looks, not
    // by its nominal colour.
    double ratio = contrastRatio(over(colour, d.alpha, under), under);
    if (ratio < scope_.limits.contrast && !blockedOnPurpose(*d.leaf, ink.centre())) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "#%06X", under & 0xFFFFFF);
      report(*d.leaf, Rule::TextContrast,
             "contrast " + number(ratio) + ":1 against " + hex + ", needs " + number(scope_.limits.contrast) +
                 ":1");
    }

    for (int at : wordBreaks(words, TextLayouts::lineStarts(placed.layout))) {
      report(*d.leaf, Rule::TextBrokenWord,
             "a line breaks inside a word: \"" + std::string(words.substr(0, static_cast<size_t>(at))) + "|" +
                 std::string(words.substr(static_cast<size_t>(at))) + "\"");
    }

    double area = ink.w * ink.h;
    for (size_t j = i + 1; j < walk_.drawn.size(); ++j) {
      const Drawn& c = walk_.drawn[j];
      auto s = dynamic_cast<const Shape*>(c.leaf);
      // Only a later shape that is opaque enough can hide text. Its opacity is the inherited alpha
      // times the fill's own, so 0.5 on a half-transparent fill counts as about 0.25. Blockers and
      // their contents are left out.
      if (!s || blocked(s) || c.alpha * channel(s->art().fill, 24) < scope_.limits.opaque) continue;
      Rect r = c.toStage.mapRect({0, 0, s->art().w, s->art().h});
      // Each shape is judged alone, by its bounding box: an overlap of 50 x 20 on ink of 100 x 20
      // is a share of 0.5. Shares of several shapes are not added up.
      if (overlap(r, ink) >= scope_.limits.coveredShare * area) {
        report(*d.leaf, Rule::TextCovered, "covered by " + pathOf(*s, scope_.pathFrom));
        // The first shape that covers enough is named, so a text gets at most one such finding.
        break;
      }
    }
  }

  Stage& stage_;
  const SurveyScope& scope_;
  TextLayouts& text_;
  // Initialised from scope_, so it has to stay declared after it: members are initialised in
  // declaration order.
  Walk walk_{scope_.subject};
  std::vector<Finding> findings_;
};

}  // namespace

// The order of the arguments does not matter. Equal colours give 1, and black with white gives
// 1.05 / 0.05 = 21, the largest value possible.
double contrastRatio(uint32_t a, uint32_t b) {
  double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Returns the byte offsets of lines that start in the middle of a word. For "keyhole" with starts
// 0 and 3, the 3 is returned because y and h are both word characters; for "a key" with a start at
// 2, the space before it makes the break a proper one.
std::vector<int> wordBreaks(std::string_view text, const std::vector<int>& lineStarts) {
  std::vector<int> out;
  for (int start : lineStarts) {
    auto at = static_cast<size_t>(start);
    // The first line's start is no break, and a start at the end of the text has no character
    // after it to test.
    if (start <= 0 || at >= text.size()) continue;
    size_t before = characterStart(text, at - 1);
    if (isWordChar(text, before) && isWordChar(text, at)) out.push_back(start);
  }
  return out;
}

std::vector<Finding> surveyStage(Stage& stage, const SurveyScope& scope, TextLayouts& text) {
  return Surveyor(stage, scope, text).run();
}

}  // namespace velmora::checks
