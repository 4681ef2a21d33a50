"""The look the rooms-and-views levels share: one palette that tells a player what a thing is
(a way to another view, a place to use an item, a control, something to take) and the buttons
and pickup art drawn in it."""
from .art import button, rect

NAV = "#B8E0F0"  # a hotspot that leads to another view
TARGET = "#F2E2A0"  # a use target: something to use an item on
CONTROL = "#FFD39A"  # a control to press: a switch, a button, a page arrow
PICKUP = "#FFF4B0"  # something to take
SEEN = "#D8D0C0"  # an item seen from afar (taken elsewhere)
STROKE = "#3A2A10"


def look_button(fill, name, caption, x, y, w, h, frames=None, size=18):
    return button(w, h, caption, fill, name=name, x=x, y=y, frames=frames, stroke=STROKE, stroke_width=3,
                  radius=10, size=size)


def nav(name, caption, x, y, w=230, h=52, frames=None, size=18):
    return look_button(NAV, name, caption, x, y, w, h, frames, size)


def target(name, caption, x, y, w=220, h=64, frames=None, size=16):
    return look_button(TARGET, name, caption, x, y, w, h, frames, size)


def control(name, caption, x, y, w=200, h=52, frames=None, size=18):
    return look_button(CONTROL, name, caption, x, y, w, h, frames, size)


def pickup(lib, item, caption, w=150, h=48, seen=False, sized=""):
    """The pickup art of an item: to take (wired where it lies) or seen from afar. A pickup is a
    control wherever it lies, so never smaller than one. `sized` names the art by its size too,
    for levels that show one item in several sizes: "w" by its width, "wh" by both."""
    w, h = max(w, 48), max(h, 44)
    name = f"pickup{item}" + ("Seen" if seen else "") + {"": "", "w": f"_{w}", "wh": f"_{w}x{h}"}[sized]
    if name not in lib.symbols:
        words = caption if seen else f"{caption} (take)"
        lib.symbol(name, [rect(w, h, words, SEEN if seen else PICKUP, stroke="#202020", stroke_width=2, radius=6,
                               size=16)])
    return name


def icon_boxes(looks):
    """An inventory icon's art: a white 84-unit box a frame, its caption following the item's
    state, frame by frame (None keeps the caption before it)."""
    kids, last = [], None
    for f, look in enumerate(looks, 1):
        last = look or last
        kids.append(rect(84, 84, last, "#FFFFFF", stroke="#202020", radius=6, size=16, frames=f))
    return kids
