"""Captions that a later-drawn opaque shape covers, found within each symbol as it is written.

Within one symbol, children are drawn in order; a caption (or text field) whose words lie under an
opaque shape, button or symbol drawn after it on a frame both are on cannot be read. The words'
area is estimated as the runtime lays them out: wrapped lines, centred in the shape.
"""
from . import colour, textfit
from .library import _label_frames, span_end


def _span(child, labels):
    span = child.get("frames")
    if span is None:
        return (1, 10 ** 6)
    first = span[0] if isinstance(span, list) else span
    start = labels.get(first, first) if isinstance(first, str) else first
    return (start, span_end(span, labels))


def words_area(child):
    """(x0, y0, x1, y1) of a caption's or text field's words in the parent's units, or None."""
    x, y = child.get("x", 0), child.get("y", 0)
    sx, sy = child.get("scaleX", 1), child.get("scaleY", 1)
    if child.get("caption"):
        size, w, h, pad = child.get("captionSize", 14), child["w"], child["h"], textfit.CAPTION_PADDING
        made = textfit.lines(child["caption"], size, w - 2 * pad) or [child["caption"]]
    elif child.get("text"):
        size, w, h, pad = child.get("size", 14), child["w"], child["h"], textfit.FIELD_GUTTER
        made = (textfit.lines(child["text"], size, w - 2 * pad, child.get("bold", False)) if child.get("wrap")
                else child["text"].split("\n")) or [child["text"]]
    else:
        return None
    tw = max(textfit.width(line, size, child.get("bold", False)) for line in made) / textfit.MARGIN
    th = len(made) * size * textfit.LINE_HEIGHT * 0.9
    cx = w / 2 if child.get("caption") or child.get("align", "left") == "centre" else pad + tw / 2
    cy = h / 2 if child.get("caption") else pad + th / 2
    return (x + (cx - tw / 2) * sx, y + (cy - th / 2) * sy, x + (cx + tw / 2) * sx, y + (cy + th / 2) * sy)


def opaque_areas(lib, child, depth=0):
    """[(x0, y0, x1, y1)] of what a child paints opaquely on its first frame."""
    if child.get("visible") is False or child.get("alpha", 1) < 1 or child.get("rotation"):
        return []  # hidden, see-through or turned art covers nothing for sure
    x, y = child.get("x", 0), child.get("y", 0)
    sx, sy = child.get("scaleX", 1), child.get("scaleY", 1)
    if "shape" in child or "button" in child:
        if not colour.opaque(child.get("fill", "#DDDDDD")) or not child.get("w") or not child.get("h"):
            return []
        return [(x, y, x + child["w"] * sx, y + child["h"] * sy)]
    sym = lib.symbols.get(child.get("symbol"))
    if sym is None or depth > 16:
        return []
    out = []
    for c in sym["children"]:
        span = c.get("frames")
        first = span[0] if isinstance(span, list) else span
        if first in (None, 1):
            out += [(x + a * sx, y + b * sy, x + c2 * sx, y + d * sy) for a, b, c2, d in opaque_areas(lib, c, depth + 1)]
    return out


def covered(lib, name):
    """[(caption, what covers it)] within symbol `name`."""
    sym = lib.symbols[name]
    labels = _label_frames(sym.get("labels"))
    kids = sym["children"]
    found = []
    for i, c in enumerate(kids):
        area = words_area(c)
        if not area:
            continue
        a0, a1 = _span(c, labels)
        for later in kids[i + 1:]:
            b0, b1 = _span(later, labels)
            if b1 < a0 or b0 > a1:
                continue
            if any(t[0] < area[2] - 1 and area[0] + 1 < t[2] and t[1] < area[3] - 1 and area[1] + 1 < t[3]
                   for t in opaque_areas(lib, later)):
                what = later.get("name") or later.get("symbol") or later.get("caption") or later.get("shape")
                found.append((c.get("caption") or c.get("text"), what))
                break
    return found
