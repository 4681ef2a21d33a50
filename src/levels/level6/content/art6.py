"""Level 6's look: props in their states, pickups, hotspots, use targets and controls; and the
kit's actions the scene clips and frame scripts are written with."""
from levelkit import actions, button, labelled_states, rect
from levelkit.actions import (after, goto, hide, hide_taken, jump, offer, play, set_flag, show, tap, test,  # noqa: F401
                              wire)

NAV = "#B8E0F0"  # a hotspot that leads to another view
TARGET = "#F2E2A0"  # a use target: something to use an item on
CONTROL = "#FFD39A"  # a control to press
PICKUP = "#FFF4B0"  # something to take
STROKE = "#3A2A10"
BLOCKER = "level:stop_mc"


states = labelled_states  # one labelled box per frame


def pickup(lib, item, caption, w=150, h=48, seen=False):
    """The pickup art of an item: to take (wired where it lies) or seen from afar."""
    w, h = max(w, 48), max(h, 44)
    name = f"pickup{item}" + ("Seen" if seen else "") + f"_{w}"
    if name not in lib.symbols:
        words = caption if seen else f"{caption} (take)"
        fill = "#D8D0C0" if seen else PICKUP
        lib.symbol(name, [rect(w, h, words, fill, stroke="#202020", stroke_width=2, radius=6, size=16)])
    return name


def _button(fill, name, caption, x, y, w, h, frames, size):
    return button(w, h, caption, fill, name=name, x=x, y=y, frames=frames, stroke=STROKE, stroke_width=3,
                  radius=10, size=size)


def nav(name, caption, x, y, w=230, h=52, frames=None, size=18):
    return _button(NAV, name, caption, x, y, w, h, frames, size)


def target(name, caption, x, y, w=220, h=64, frames=None, size=16):
    return _button(TARGET, name, caption, x, y, w, h, frames, size)


def control(name, caption, x, y, w=200, h=52, frames=None, size=18):
    return _button(CONTROL, name, caption, x, y, w, h, frames, size)


def restore(*tests):
    """The kit's restore, taking the level's restore groups (lists of tests) too."""
    return actions.restore(*[t for group in tests for t in (group if isinstance(group, list) else [group])])
