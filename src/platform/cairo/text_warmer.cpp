/*
 * Copies the visible captions and texts of a symbol's placements into a queue, then hands them to
 * the layout cache's prepare(), oldest first, until a deadline.
 */
#include "platform/cairo/text_warmer.h"

#include "platform/cairo/leaf_painter.h"
#include "platform/symbol.h"

namespace velmora {

namespace {

bool opaqueEnough(uint32_t argb) { return (argb >> 24) != 0; }

}  // namespace

void TextWarmer::add(const Symbol& symbol) {
  for (const Placement& p : symbol.children) {
    if (p.kind == Placement::Kind::Shape || p.kind == Placement::Kind::Button) {
      if (p.art.caption.empty() || !opaqueEnough(p.art.captionColour)) continue;
      queue_.push_back({p.art.caption, captionSpec(p.art)});
    } else if (p.kind == Placement::Kind::Text) {
      if (p.text.empty() || !opaqueEnough(p.textStyle.colour)) continue;
      queue_.push_back({p.text, fieldSpecOf({}, p.textStyle, p.textW)});
    }
  }
}

bool TextWarmer::warm(std::chrono::steady_clock::time_point until, cairo_t* glyphs) {
  while (!queue_.empty() && std::chrono::steady_clock::now() < until) {
    Queued& q = queue_.front();
    // Pointed at the queued copy only now: a view taken while queueing would dangle once the
    // string moved into the deque.
    q.spec.text = q.text;
    PangoLayout* layout = text_.prepare(q.spec);
    if (layout && glyphs) {
      cairo_move_to(glyphs, 0, 0);
      pango_cairo_show_layout(glyphs, layout);
    }
    // Dropped even when prepare() gave null; such a text is laid out when drawn.
    queue_.pop_front();
  }
  return !queue_.empty();
}

}  // namespace velmora
