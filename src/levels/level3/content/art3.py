"""Level 3's look: labelled boxes for props and their states, pickups, hotspots, use targets and
the small actions the scene clips are written with."""
import math

from levelkit import button, place, rect, text
from levelkit.textfit import FIELD_GUTTER, LINE_HEIGHT, lines

NAV = "#B8E0F0"  # a hotspot that leads to another view
TARGET = "#F2E2A0"  # a use target: something to use an item on
CONTROL = "#FFD39A"  # a control to press: a switch, a button, a page arrow
PICKUP = "#FFF4B0"  # something to take
SEEN = "#D8D0C0"  # an item seen from afar (taken elsewhere)
STROKE = "#3A2A10"


def box(w, h, label, fill, *, size=18, label_h=None, frames=None, x=0, y=0, stroke="#202020"):
    """A prop's body with its label along the top (so pickups below never cover the words)."""
    made = lines(label, size, w - 12 - 2 * FIELD_GUTTER) or [label]
    lh = label_h or math.ceil(len(made) * size * LINE_HEIGHT + 4)
    out = [rect(w, h, "", fill, stroke=stroke, radius=6, x=x, y=y),
           text(label, w - 12, lh, size=size, over=fill, x=x + 6, y=y + 4, wrap=True)]
    return [dict(c, frames=frames) for c in out] if frames is not None else out


def states(w, h, looks, *, size=18, label_h=None):
    """One box per frame: looks[N-1] = (label, fill) is frame N (None repeats the previous)."""
    out, last = [], None
    for f, look in enumerate(looks, 1):
        last = look or last
        out += box(w, h, last[0], last[1], size=size, label_h=label_h, frames=f)
    return out


def pickup(lib, item, caption, w=150, h=48, seen=False):
    """The pickup art of an item: to take (wired where it lies) or seen from afar."""
    w, h = max(w, 48), max(h, 44)  # a pickup is a control wherever it lies
    name = f"pickup{item}" + ("Seen" if seen else "")
    if name not in lib.symbols:
        words = caption if seen else f"{caption} (take)"
        fill = SEEN if seen else PICKUP
        lib.symbol(name, [rect(w, h, words, fill, stroke="#202020", stroke_width=2, radius=6, size=16)])
    return name


def nav(name, caption, x, y, w=230, h=52, frames=None, size=18):
    return button(w, h, caption, NAV, name=name, x=x, y=y, frames=frames, stroke=STROKE, stroke_width=3,
                  radius=10, size=size)


def target(name, caption, x, y, w=220, h=64, frames=None, size=16):
    return button(w, h, caption, TARGET, name=name, x=x, y=y, frames=frames, stroke=STROKE, stroke_width=3,
                  radius=10, size=size)


def control(name, caption, x, y, w=200, h=52, frames=None, size=18):
    return button(w, h, caption, CONTROL, name=name, x=x, y=y, frames=frames, stroke=STROKE, stroke_width=3,
                  radius=10, size=size)


def backdrop(w, h, fill, title, frames, *, title_x=170, title_w=700):
    """A view's background and its title along the top."""
    return [rect(w, h, "", fill, frames=frames),
            text(title, title_w, 44, size=28, over=fill, bold=True, x=title_x, y=6, frames=frames)]


# --- actions ---------------------------------------------------------------------------------
def goto(target_, frame, **more):
    """Sends `target_` (None: the clip running the action) to `frame` and stops it there."""
    return {"do": "goto", **({"target": target_} if target_ else {}), "frame": frame, **more}


def play(target_, frame):
    return {"do": "play", "target": target_, "frame": frame}


def show(target_, **more):
    return {"do": "show", "target": target_, **more}


def hide(target_, **more):
    return {"do": "hide", "target": target_, **more}


def setf(flag, **more):
    return {"do": "set", "flag": flag, **more}


def jump(label, **more):
    return {"do": "jump", "label": label, **more}


def tap(control_, *on):
    return {"do": "wire", "target": control_, "handler": "tap", "on": list(on)}


def wire(control_, handler):
    return {"do": "wire", "target": control_, "handler": handler}


def offer(*pickups):
    return {"do": "offer", "pickups": list(pickups)}


def hide_taken(*pickups):
    return {"do": "hideTaken", "pickups": list(pickups)}


def test(cond, *then, once=None):
    t = {"if": cond, "then": list(then)}
    if once:
        t = {"once": once, **t}
    return t


def restore(*tests):
    return {"do": "restore", "tests": [t for group in tests for t in (group if isinstance(group, list) else [group])]}


BLOCKER = "level:stop_mc"
