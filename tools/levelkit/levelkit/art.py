"""Placeholder art and placements: shapes with captions, buttons, text fields, symbol instances.

Each function returns one placement (a dict the loader reads) and checks it as it is made:
captions and text are at least 14 stage units high and fit their box without a word broken,
their ink has a contrast of at least 4.5:1 with the fill under them (the kit picks black or
white ink when none is given), and buttons offer at least 44 x 44 stage units. `zoom` is the
factor a view shows the art at (a zoom room's image): the limits are then 14/zoom and 44/zoom.
"""
from . import colour, textfit
from .errors import KitError, refuse

MIN_CONTROL = 44  # stage units, each side
DEFAULT_FILL = "#DDDDDD"
DEFAULT_STROKE = "#202020"
STAGE_BACKDROP = "#FFFFFF"  # what a see-through fill is judged against when `over` is not given


def _common(d, name=None, frames=None, x=0, y=0, **extra):
    out = {}
    if name is not None:
        out["name"] = name
    out.update(d)
    if x or y:
        out["x"], out["y"] = x, y
    if frames is not None:
        out["frames"] = frames
    for key, value in extra.items():
        out[_loader_key(key)] = value
    return out


_KEYS = {"scale_x": "scaleX", "scale_y": "scaleY", "hand_cursor": "handCursor", "child_pointer": "childPointer",
         "stroke_width": "strokeWidth", "caption_size": "captionSize", "caption_colour": "captionColour"}


def _loader_key(key):
    return _KEYS.get(key, key)


def ink_for(text, fill, ink, over, what):
    """The caption or text colour: `ink` checked against the fill as seen, or black or white."""
    seen = colour.over(fill, over) if fill else colour.over(over, "#FFFFFF")
    if ink is None:
        return colour.readable_ink(seen)
    ratio = colour.contrast(colour.over(ink, seen), seen)
    if ratio < colour.MIN_CONTRAST:
        refuse(f'{what} "{text}": {ink} on {seen} has a contrast of {ratio:.1f}:1, below {colour.MIN_CONTRAST}:1')
    return ink


def _shape(form, key, w, h, caption, fill, stroke, stroke_width, radius, size, ink, over, zoom, extra):
    if w < 0 or h < 0:
        refuse(f"{form} of {w} x {h}: sizes are never negative")
    d = {key: form, "w": w, "h": h}
    if fill is not None:
        d["fill"] = fill
    if stroke is not None:
        d["stroke"] = stroke
        d["strokeWidth"] = 2 if stroke_width is None else stroke_width
    if radius:
        d["radius"] = radius
    if caption:
        what = "button caption" if key == "button" else "caption"
        d["caption"] = caption
        d["captionSize"] = textfit.fit(caption, size, w, h, textfit.CAPTION_PADDING, textfit.MIN_SIZE / zoom,
                                       what=what)
        chosen = ink_for(caption, fill, ink, over or STAGE_BACKDROP, what)
        if chosen != colour.BLACK:
            d["captionColour"] = chosen
    return _common(d, **extra)


def rect(w, h, caption="", fill=DEFAULT_FILL, *, stroke=None, stroke_width=None, radius=0, size=16, ink=None,
         over=None, zoom=1, **placement):
    """A rectangle with an optional caption. `placement`: name, frames, x, y and any loader key
    (`alpha`, `visible`, `pointer`, `scale_x`, ...). `over` is the colour under a see-through fill."""
    return _shape("rect", "shape", w, h, caption, fill, stroke, stroke_width, radius, size, ink, over, zoom, placement)


def ellipse(w, h, caption="", fill=DEFAULT_FILL, *, stroke=None, stroke_width=None, size=16, ink=None, over=None,
            zoom=1, **placement):
    return _shape("ellipse", "shape", w, h, caption, fill, stroke, stroke_width, 0, size, ink, over, zoom, placement)


def button(w, h, caption="", fill=DEFAULT_FILL, *, form="rect", stroke=DEFAULT_STROKE, stroke_width=None, radius=0,
           size=16, ink=None, over=None, zoom=1, **placement):
    """A plain button (hand cursor, takes presses): at least 44 x 44 stage units."""
    check_control(w, h, zoom, f'button "{placement.get("name") or caption}"')
    return _shape(form, "button", w, h, caption, fill, stroke, stroke_width, radius, size, ink, over, zoom, placement)


def text(words, w, h, *, size=20, ink=None, over=STAGE_BACKDROP, align="centre", bold=False, wrap=False, zoom=1,
         **placement):
    """A text field showing `words` (empty for a field content fills in later: then only its size is checked)."""
    if words:
        size = textfit.fit(words, size, w, h, textfit.FIELD_GUTTER, textfit.MIN_SIZE / zoom, bold, wrap,
                           what="text")
    elif size < textfit.MIN_SIZE / zoom:
        refuse(f"text field of size {size:g}: below the readable {textfit.MIN_SIZE / zoom:g}")
    d = {"text": words, "w": w, "h": h, "size": size, "colour": ink_for(words or "(field)", None, ink, over, "text"),
         "align": align}
    if bold:
        d["bold"] = True
    if wrap:
        d["wrap"] = True
    return _common(d, **placement)


def labelled(w, h, label, fill=DEFAULT_FILL, *, size=18, stroke=DEFAULT_STROKE, radius=6, ink=None, zoom=1,
             frames=None, x=0, y=0):
    """A prop's body with its label in a strip along the top, so that what lies on the body
    (pickups, buttons) never covers the words: two placements, the body and the strip. The strip
    is as high as the wrapped label needs."""
    from .textfit import CAPTION_PADDING, LINE_HEIGHT, lines
    wrapped = lines(label, size, w - 8 - 2 * CAPTION_PADDING) or [label]
    strip = min(h, round(len(wrapped) * size * LINE_HEIGHT + 8))
    body = rect(w, h, "", fill, stroke=stroke, radius=radius, frames=frames, x=x, y=y)
    words = rect(w - 8, strip, label, fill, size=size, ink=ink, zoom=zoom, frames=frames, x=x + 4, y=y + 2)
    return [body, words]


def labelled_states(w, h, looks, *, size=18, **placement):
    """A prop whose frame N is a labelled box: looks[N-1] = (label, fill), None repeats the previous."""
    out, last = [], None
    for f, look in enumerate(looks, 1):
        last = look or last
        out += labelled(w, h, last[0], last[1], size=size, frames=f, **placement)
    return out


def backdrop(w, h, fill, title, *, frames=None, title_x=None, title_w=620, size=28, y=10):
    """A view's background and its title along the top (taking no presses)."""
    x = (w - title_w) / 2 if title_x is None else title_x
    return [rect(w, h, "", fill, frames=frames),
            text(title, title_w, 44, size=size, over=fill, bold=True, x=x, y=y, frames=frames, pointer=False)]


def place(name, symbol, x=0, y=0, frames=None, **extra):
    """An instance of `symbol` (a name) called `name` (None: unnamed)."""
    return _common({"symbol": symbol}, name=name, frames=frames, x=x, y=y, **extra)


def check_control(w, h, zoom=1, what="control"):
    least = MIN_CONTROL / zoom
    if w < least or h < least:
        refuse(f"{what} is {w:g} x {h:g}; a control offers at least {least:g} x {least:g}")


def moved(child, dx=0, dy=0, **changes):
    """A copy of a placement moved by (dx, dy), with other keys changed."""
    out = dict(child)
    if dx or dy:
        out["x"], out["y"] = child.get("x", 0) + dx, child.get("y", 0) + dy
    for key, value in changes.items():
        out[_loader_key(key)] = value
    return out


__all__ = ["rect", "ellipse", "button", "text", "place", "moved", "labelled", "backdrop", "check_control", "KitError"]
