"""Level 5's look: props in their states, pickups, use targets and controls."""
from levelkit import labelled_states
from levelkit.look import CONTROL, NAV, PICKUP, SEEN, STROKE, TARGET, control, look_button, pickup, target  # noqa: F401

BLOCKER = "level:stop_mc"


states = labelled_states  # one labelled box per frame


def nav(name, caption, x, y, w=190, h=52, frames=None, size=17):
    return look_button(NAV, name, caption, x, y, w, h, frames, size)

