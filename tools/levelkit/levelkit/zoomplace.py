"""Places of a zoom room: props drawn at the size the player sees them zoomed, put into the room
image at 1/factor where the zoomed view shows them (level-format.md section 2.9)."""
from .art import place, rect
from .errors import KitError
from .level import bounds

VIEW_CENTRE = (573.5, 329.5)

# The look the zoom rooms share: the room image's size (the stage left of the bar) and the fills
# that tell what a thing is for.
ROOM = (1040, 659)
TAKE = "#F2D16B"  # what can be taken
USE = "#F2E2A0"  # where an item is used
PRESS = "#B8E0F0"  # what is pressed
FILLS = {"red": "#E05050", "green": "#50B060", "blue": "#5080E0", "yellow": "#F0D040"}  # cell colours


class ZoomPlace:
    """Place k of a zoom room whose hotspot k zooms about `point` at `factor`: puts art drawn at
    stage size where the zoomed view shows it at that size, and refuses art that the zoomed view
    would not show whole (inside `VIEW`, clear of the title and the back button)."""

    VIEW = (30, 70, 1020, 570)  # the part of the stage a zoomed place shows its art in

    def __init__(self, lib, k, factor, point, title, title_symbol):
        self.lib = lib
        self.k = k
        self.f = factor
        self.px, self.py = point
        self.name = title
        self.title_symbol = title_symbol

    def at(self, sx, sy):
        """The room picture's point that the zoomed view shows at stage point (sx, sy)."""
        return self.px + (sx - VIEW_CENTRE[0]) / self.f, self.py + (sy - VIEW_CENTRE[1]) / self.f

    def _scaled(self, name, symbol, sx, sy, **extra):
        x, y = self.at(sx, sy)
        s = round(1 / self.f, 5)
        return place(name, symbol, round(x, 3), round(y, 3), scale_x=s, scale_y=s, **extra)

    def put(self, name, symbol, sx, sy, **extra):
        w, h = bounds(self.lib, {"symbol": symbol})
        left, top, right, bottom = self.VIEW
        if sx < left or sy < top or sx + w > right or sy + h > bottom:
            raise KitError(f'place {self.k}: "{name or symbol}" at ({sx}, {sy}) size {w:g} x {h:g} leaves the '
                           f"zoomed view {self.VIEW}")
        return self._scaled(name, symbol, sx, sy, **extra)

    def title(self):
        """The place's name along the top of its zoomed view."""
        self.lib.symbol(self.title_symbol, [rect(600, 50, self.name, "#303030", size=28, radius=8)])
        return self._scaled(None, self.title_symbol, 273.5, 10)

    def ground(self, fill, sx=30, sy=70, w=990, h=500):
        """The place's own backdrop, drawn in the picture's units."""
        x, y = self.at(sx, sy)
        return rect(round(w / self.f, 3), round(h / self.f, 3), "", fill, x=round(x, 3), y=round(y, 3))


def zoom_places(lib, factors, points, titles, title_prefix):
    """{k: ZoomPlace} for places 1..K, their titles' symbols named `title_prefix` + k."""
    return {k: ZoomPlace(lib, k, f, p, t, f"{title_prefix}{k}")
            for k, (f, p, t) in enumerate(zip(factors, points, titles), 1)}
