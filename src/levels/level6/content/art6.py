"""Level 6's look: props in their states, pickups, hotspots, use targets and controls; and the
kit's actions the scene clips and frame scripts are written with."""
from levelkit import labelled_states
from levelkit.actions import (after, goto, hide, hide_taken, jump, offer, play, restore, set_flag, show, tap,  # noqa: F401
                              test, wire)
from levelkit.look import CONTROL, NAV, PICKUP, SEEN, STROKE, TARGET, control, nav, target  # noqa: F401
from levelkit.look import pickup as kit_pickup

BLOCKER = "level:stop_mc"


states = labelled_states  # one labelled box per frame


def pickup(lib, item, caption, w=150, h=48, seen=False):
    return kit_pickup(lib, item, caption, w, h, seen, sized="w")
