"""The level kit: every shipped level's JSON is written from its Python source with these parts.

    from levelkit import Library, Level, rect, button, text, place
    lib = Library("level3", header=["Level 3: ..."])
    level = Level(lib, number=3, labels=["bg1", "s1"], items=2, flags=["n1..n2"])
    ...
    level.finish()
    return lib

See docs/level-format.md, "Writing a level with the kit".
"""
from . import actions
from .art import backdrop, button, check_control, ellipse, labelled, labelled_states, moved, place, rect, text
from .colour import contrast, luminance, readable_ink
from .errors import KitError
from .level import Level, bounds
from .library import Library, numbered
from .textfit import width as text_width
from .parts import (answer_frames, cell_lock, centred_row, holder, hotspot, lock_frame, panel_art, room_image,
                    stepped, twin)
from .zoomplace import ZoomPlace, zoom_places

__all__ = [
    "actions", "backdrop", "labelled", "labelled_states", "Library", "Level", "KitError", "rect", "ellipse", "button", "text",
    "place", "moved", "check_control", "contrast", "luminance", "readable_ink", "bounds", "numbered",
    "panel_art", "cell_lock", "answer_frames", "holder", "twin", "stepped", "hotspot", "room_image",
    "text_width", "ZoomPlace", "zoom_places", "lock_frame", "centred_row",
]
