"""Level 3's look: props in their states, pickups, hotspots, use targets and controls; and the
kit's actions the scene clips and frame scripts are written with."""
from levelkit import actions, labelled_states
from levelkit.actions import (after, goto, hide, hide_taken, jump, offer, play, set_flag, show, tap, test,  # noqa: F401
                              wire)
from levelkit.look import CONTROL, NAV, PICKUP, SEEN, STROKE, TARGET, control, nav, pickup, target  # noqa: F401


states = labelled_states  # one labelled box per frame


# --- actions: the kit's, and a restore that takes the level's restore groups (lists of tests) too
def restore(*tests):
    return actions.restore(*[t for group in tests for t in (group if isinstance(group, list) else [group])])


BLOCKER = "level:stop_mc"
