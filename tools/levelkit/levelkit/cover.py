"""Captions that a later-drawn opaque shape covers, found within each symbol as it is written.

Within one symbol, children are drawn in order; a caption (or text field) whose words lie under an
opaque shape, button or symbol drawn after it on a frame both are on cannot be read. The words'
area is estimated as the runtime lays them out: wrapped lines, centred in the shape.
"""
from . import colour, textfit
from .library import _label_frames, span_end


def describe(child):
    """A child as a message names it: its name, its symbol, its caption, or its shape and place."""
    if child.get("name") or child.get("symbol") or child.get("caption"):
        return child.get("name") or child.get("symbol") or child["caption"]
    form = child.get("shape") or child.get("button") or "text"
    w, h, x, y = (child.get(k, 0) for k in ("w", "h", "x", "y"))
    return f"a {form} of {w:g} x {h:g} at ({x:g}, {y:g})"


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
            out += [(x + a * sx, y + b * sy, x + c2 * sx, y + d * sy)
                    for a, b, c2, d in opaque_areas(lib, c, depth + 1)]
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
                found.append((c.get("caption") or c.get("text"), describe(later)))
                break
    return found


def _press_areas(lib, child):
    """[(x0, y0, x1, y1)] of a child's art that takes presses (its own or its container's): shapes,
    buttons and symbol art, unless the child takes no presses; text fields never do."""
    if child.get("visible") is False or child.get("pointer") is False or child.get("rotation") or "text" in child:
        return []
    x, y = child.get("x", 0), child.get("y", 0)
    sx, sy = child.get("scaleX", 1), child.get("scaleY", 1)
    if "shape" in child or "button" in child:
        return [(x, y, x + child.get("w", 0) * sx, y + child.get("h", 0) * sy)]
    sym = lib.symbols.get(child.get("symbol"))
    if sym is None:
        return []
    out = []
    for c in sym["children"]:
        span = c.get("frames")
        if (span[0] if isinstance(span, list) else span) in (None, 1):
            out += [(x + a * sx, y + b * sy, x + c2 * sx, y + d * sy) for a, b, c2, d in _press_areas(lib, c)]
    return out


def _wired(sym, labels):
    """({name: frames}, toggled): what a symbol's own frame scripts wire (on the frames whose
    scripts wire it) and the pickups its holder offers (on the holder's frame); and the children
    its scripts hide or show (covers that open the way by going away)."""
    names = {}
    toggled = set()

    def walk(acts, frame):
        for a in acts:
            if isinstance(a, dict):
                if a.get("do") in ("wire", "offer"):
                    for n in [a["target"]] if "target" in a else a.get("pickups", []):
                        names.setdefault(n, set()).add(frame)
                if a.get("do") in ("hide", "show"):
                    toggled.add(a["target"].split(":")[-1])
                for key in ("then", "on"):
                    walk(a.get(key, []), frame)
                for t in a.get("tests", []):
                    walk(t.get("then", []), frame)
    for key, acts in (sym.get("actions") or {}).items():
        walk(acts, labels.get(key) or int(key))
    behaviour = sym.get("behaviour") or {}
    frame = behaviour.get("frame", 1)
    frame = labels.get(frame, frame) if isinstance(frame, str) else frame
    if behaviour.get("kind") == "holder":
        for n in behaviour.get("pickups", []):
            names.setdefault(n, set()).add(frame)
    if behaviour.get("kind") == "tapStep":
        names.setdefault(behaviour.get("control"), set()).add(frame)
    return names, toggled


def blocked(lib, name, controls=(), ignore=()):
    """[(control, what takes its presses)]: controls of symbol `name` (what it wires, on the frames
    it wires them, plus `controls` on every frame) whose centre lies under a later child that takes
    presses on such a frame. Children named in `ignore` (blockers the engine shows and hides) and
    those the symbol's scripts hide or show never count as covering."""
    sym = lib.symbols[name]
    labels = _label_frames(sym.get("labels"))
    wanted, toggled = _wired(sym, labels)
    ignore = set(ignore) | toggled
    for c in controls:
        wanted[c] = None
    kids = sym["children"]
    found = []
    for i, c in enumerate(kids):
        if c.get("name") not in wanted or c.get("visible") is False:
            continue
        own = _press_areas(lib, c)
        if not own:
            continue
        cx = (min(a[0] for a in own) + max(a[2] for a in own)) / 2
        cy = (min(a[1] for a in own) + max(a[3] for a in own)) / 2
        a0, a1 = _span(c, labels)
        frames = wanted[c["name"]]
        for later in kids[i + 1:]:
            b0, b1 = _span(later, labels)
            lo, hi = max(a0, b0), min(a1, b1)
            if lo > hi or later.get("name") in ignore or later.get("name") == c.get("name"):
                continue
            if frames is not None and not any(lo <= f <= hi for f in frames):
                continue
            if any(t[0] < cx < t[2] and t[1] < cy < t[3] for t in _press_areas(lib, later)):
                found.append((c["name"], describe(later)))
                break
    return found
