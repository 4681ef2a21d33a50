#pragma once
// Placeholder art: what a shape draws. Colours are 0xAARRGGBB.
#include <cstdint>
#include <string>

namespace velmora {

enum class ArtForm { Rect, Ellipse };
enum class TextAlign { Left, Centre, Right };

struct Art {
  ArtForm form = ArtForm::Rect;
  double w = 0, h = 0;  // the art spans (0,0)..(w,h) in the shape's coordinates
  uint32_t fill = 0xFFC8C8C8;
  uint32_t stroke = 0;  // alpha 0: no outline
  double strokeWidth = 2;
  double radius = 0;  // corner radius of a rectangle
  std::string caption;  // a short label in plain words drawn over the art
  double captionSize = 14;
  uint32_t captionColour = 0xFF000000;
  bool operator==(const Art&) const = default;
};

struct TextStyle {
  double size = 18;
  uint32_t colour = 0xFF000000;
  TextAlign align = TextAlign::Left;
  bool bold = false;
  bool wrap = true;
  bool operator==(const TextStyle&) const = default;
};

}  // namespace velmora
