"""Level 7's look: props in their states, pickups, hotspots, use targets and controls."""
from levelkit import labelled_states
from levelkit.look import CONTROL, NAV, PICKUP, SEEN, STROKE, TARGET, control, nav, target  # noqa: F401
from levelkit.look import pickup as kit_pickup

BLOCKER = "level:stop_mc"


states = labelled_states  # one labelled box per frame


def pickup(lib, item, caption, w=150, h=48, seen=False):
    return kit_pickup(lib, item, caption, w, h, seen, sized="wh")

