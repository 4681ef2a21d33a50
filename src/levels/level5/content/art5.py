"""Level 5's look: props in their states, pickups, use targets and controls."""
from levelkit import button, labelled_states, rect

NAV = "#B8E0F0"  # a hotspot that leads to another view
TARGET = "#F2E2A0"  # a use target: something to use an item on
CONTROL = "#FFD39A"  # a control to press
PICKUP = "#FFF4B0"  # something to take
SEEN = "#D8D0C0"  # an item seen from afar (taken elsewhere)
STROKE = "#3A2A10"
BLOCKER = "level:stop_mc"


states = labelled_states  # one labelled box per frame


def pickup(lib, item, caption, w=150, h=48, seen=False):
    """The pickup art of an item: to take (wired where it lies) or seen from afar."""
    w, h = max(w, 48), max(h, 44)  # a pickup is a control wherever it lies
    name = f"pickup{item}" + ("Seen" if seen else "")
    if name not in lib.symbols:
        words = caption if seen else f"{caption} (take)"
        lib.symbol(name, [rect(w, h, words, SEEN if seen else PICKUP, stroke="#202020", stroke_width=2, radius=6,
                               size=16)])
    return name


def _button(fill, name, caption, x, y, w, h, frames, size):
    return button(w, h, caption, fill, name=name, x=x, y=y, frames=frames, stroke=STROKE, stroke_width=3, radius=10,
                  size=size)


def nav(name, caption, x, y, w=190, h=52, frames=None, size=17):
    return _button(NAV, name, caption, x, y, w, h, frames, size)


def target(name, caption, x, y, w=220, h=64, frames=None, size=16):
    return _button(TARGET, name, caption, x, y, w, h, frames, size)


def control(name, caption, x, y, w=200, h=52, frames=None, size=18):
    return _button(CONTROL, name, caption, x, y, w, h, frames, size)
