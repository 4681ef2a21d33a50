"""Level 3's look: props in their states, pickups, hotspots, use targets and controls; and the
kit's actions the scene clips and frame scripts are written with."""
from levelkit import labelled_states
from levelkit.actions import (after, goto, hide, hide_taken, jump, offer, play, restore, set_flag, show, tap,  # noqa: F401
                              test, wire)
from levelkit.look import CONTROL, NAV, PICKUP, SEEN, STROKE, TARGET, control, nav, pickup, target  # noqa: F401


states = labelled_states  # one labelled box per frame


BLOCKER = "level:stop_mc"
