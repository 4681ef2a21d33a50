#pragma once
// Art leaves of the display tree: shapes and text fields. A shape is never a pointer target
// itself; the clip holding it is. A text field takes presses only when it is pointer-enabled
// (it is not by default), and then itself; otherwise the pointer passes through it to whatever
// lies below, so text drawn over a control never swallows the control's presses. Buttons are
// plain containers that always take the press for their whole subtree and have no timeline
// scripts.
#include "platform/art.h"
#include "platform/display_object.h"

namespace velmora {

class Shape : public DisplayObject {
 public:
  explicit Shape(Art art = {}) : DisplayObject(Kind::Shape), art_(std::move(art)) {}
  const Art& art() const { return art_; }
  void setArt(Art a) {
    if (!(a == art_)) art_ = std::move(a), markChanged(/*geometry=*/true);
  }

 protected:
  Rect ownBounds() const override { return {0, 0, art_.w, art_.h}; }

 private:
  Art art_;
};

class TextField : public DisplayObject {
 public:
  TextField(double w, double h, TextStyle style = {})
      : DisplayObject(Kind::TextField), w_(w), h_(h), style_(style) {
    setPointerEnabled(false);  // text over a control must not swallow its presses
  }
  const std::string& text() const { return text_; }
  void setText(std::string t) {
    if (t != text_) text_ = std::move(t), markChanged();
  }
  const TextStyle& style() const { return style_; }
  void setStyle(TextStyle s) {
    if (!(s == style_)) style_ = s, markChanged();
  }
  double boxWidth() const { return w_; }
  double boxHeight() const { return h_; }

 protected:
  Rect ownBounds() const override { return {0, 0, w_, h_}; }

 private:
  double w_, h_;
  TextStyle style_;
  std::string text_;
};

class Button : public DisplayObject {
 public:
  Button() : DisplayObject(Kind::Button) { setChildrenPointerEnabled(false); }
};

}  // namespace velmora
