"""The level symbol being written: its frames by label, its children in layers, its behaviour.

Children go into layers drawn bottom to top, whatever order the source adds them in:

    content       rooms, views, props, hotspots, use targets
    chrome        the back button and the room arrows
    panel blocker covers everything below it while a close-up panel is open
    bar           the inventory bar, its page arrows and their blockers
    panels        the close-up panels (parked off view until opened)
    blocker       the blocker of stepped runs and of the level end, over everything

so an open panel leaves only the bar and the panel itself to tap.
"""
from .art import button, check_control, place, rect
from .parts import hotspot
from .errors import KitError, refuse
from .textfit import MIN_SIZE
from .library import _label_frames

LAYERS = ["content", "chrome", "panelBlocker", "bar", "panels", "blocker"]
STAGE = (1147, 659)
SLOTS = 30
SHOWN_SLOTS = 5

DEFAULT_NAMES = {"icon": "obj", "iconSlot": "refid", "pickup": "object", "taken": "n", "slot": "pos",
                 "hotspot": "hit", "useTarget": "hitobj", "nextArrow": "next_inv", "prevArrow": "prev_inv",
                 "nextHit": "next_hit", "prevHit": "prev_hit", "back": "backbtn", "panelBlocker": "panel_stop",
                 "blocker": "stop_mc"}


class Level:
    """`Level(lib, number=3, labels=["bg1", "s1", ...], items=12, flags=[...], ...)`.

    `labels` is a list (frame N carries labels[N-1]; None leaves a frame unlabelled) or a dict
    label -> frame. Every other keyword is a parameter of the level behaviour (level-format.md
    section 2.2), kept in `params` for the source to extend.
    """

    def __init__(self, lib, number, labels, *, frames=None, stage=STAGE, symbol=None, **params):
        self.lib = lib
        self.number = number
        self.labels = labels
        self.label_frames = _label_frames(labels)
        self.frames = frames or max(self.label_frames.values())
        self.stage = stage
        self.symbol_name = symbol or f"level{number}"
        self.params = {"kind": "level", "number": number, **params}
        self.layers = {layer: [] for layer in LAYERS}
        self.scripts = {}
        self.doc = None

    # --- names and frames ----------------------------------------------------------------------
    def name(self, key, number=None):
        """The level's instance name for a `names` key (level-format.md 2.1), plus `number`."""
        base = self.params.get("names", {}).get(key, DEFAULT_NAMES[key])
        return base if number is None else f"{base}{number}"

    def frame(self, label):
        if label not in self.label_frames:
            refuse(f'unknown label "{label}"', f"level{self.number}")
        return self.label_frames[label]

    def span(self, first, last=None):
        """`frames` for a child shown from label `first` through label `last`'s section (or only `first`'s)."""
        self.frame(first)
        if last is None:
            return first
        self.frame(last)
        return [first, self._section_end(last)]

    def everywhere(self):
        return [1, self.frames]

    def _section_end(self, label):
        start = self.label_frames[label]
        later = [f for f in self.label_frames.values() if f > start]
        return min(later) - 1 if later else self.frames

    # --- children ------------------------------------------------------------------------------
    def add(self, *children, layer="content"):
        """Adds placements to a layer (content unless told otherwise)."""
        if layer not in self.layers:
            refuse(f'unknown layer "{layer}" (one of {", ".join(LAYERS)})', f"level{self.number}")
        self.layers[layer].extend(dict(c) for c in children)

    def script(self, label, *actions):
        """Appends actions to the level's frame script of `label`."""
        self.frame(label)
        self.scripts.setdefault(label, []).extend(actions)

    # --- the parts every level has -------------------------------------------------------------
    def back_button(self, x, y, w=120, h=60, caption="◀ back", frames=None, **look):
        """The views' back button (the level's `back` name), on every frame but the first room's."""
        self.add(button(w, h, caption, look.pop("fill", "#E8E8E8"), name=self.name("back"),
                        frames=frames or self.everywhere(), x=x, y=y, **look), layer="chrome")

    def room_arrow(self, name, x, y, w, h, caption, frames=None, **look):
        """An arrow between rooms (the `arrow` of a room in `rooms`)."""
        self.add(button(w, h, caption, look.pop("fill", "#D0E0FF"), name=name, frames=frames or self.everywhere(),
                        x=x, y=y, **look), layer="chrome")

    def blockers(self, caption="please wait…", blocker_fill="#00000028", panel_fill="#00000070", panel_area=None):
        """The blocker (over everything, for stepped runs and the level end) and the panel blocker
        (over everything but the bar and the panels). `panel_area` is (x, y, w, h), the stage by default."""
        w, h = self.stage
        px, py, pw, ph = panel_area or (0, 0, w, h)
        self.add(rect(pw, ph, "", panel_fill, name=self.name("panelBlocker"), frames=self.everywhere(), x=px, y=py,
                      visible=False), layer="panelBlocker")
        self.add(rect(w, h, caption, blocker_fill, size=30, over="#404040", name=self.name("blocker"),
                      frames=self.everywhere(), visible=False), layer="blocker")

    def inventory(self, icons, *, first, step, hidden, at=(0, 0), slot_art, backdrop=(), park=(-400, -400),
                  park_step=(0, 0), icon_fields=None, symbol=None, slot_symbol=None):
        """The bar: `slot_art` (placements) makes one slot; slots 1..5 sit at `first` + k*`step`,
        slots 6..30 out of view from `hidden` on; icon N (`icons[N]`, a symbol) waits parked at
        `park` + N*`park_step`. `icon_fields(n)` gives an icon's fields. Returns the bar's symbol,
        named `symbol` (default level<N>InventoryBar; its slot level<N>Slot)."""
        symbol = symbol or f"level{self.number}InventoryBar"
        slot_symbol = slot_symbol or f"level{self.number}Slot"
        self.lib.symbol(slot_symbol, slot_art, doc="an inventory slot")
        kids = list(backdrop)
        for k in range(1, SLOTS + 1):
            origin, i = (first, k - 1) if k <= SHOWN_SLOTS else (hidden, k - 1 - SHOWN_SLOTS)
            kids.append(place(self.name("slot", k), slot_symbol, origin[0] + i * step[0], origin[1] + i * step[1]))
        for n in sorted(icons):
            extra = {"fields": icon_fields(n)} if icon_fields else {}
            kids.append(place(self.name("icon", n), icons[n], park[0] + n * park_step[0], park[1] + n * park_step[1],
                              **extra))
        self.lib.symbol(symbol, kids,
                        doc=f"the inventory bar: {SLOTS} slots, {SHOWN_SLOTS} shown, and the item icons")
        self.add(place("inventory", symbol, at[0], at[1], frames=self.everywhere()), layer="bar")
        return symbol

    def side_bar(self, icons, *, views):
        """The chrome that the rooms-and-views levels share: the back button at the bottom left over
        the views (frames `views`), the bar of 84-unit slots down the right side with its up and down
        arrows, and the blockers."""
        look = dict(stroke="#3A2A10", stroke_width=3, radius=10)
        self.back_button(10, 592, w=150, h=60, frames=views, size=22, **look)
        self._side_slots(icons)
        self.page_arrows((1042, 74, 100, 52, "▲ up"), (1042, 596, 100, 52, "▼ down"), **look, size=18)
        self.blockers()

    def zoom_side_bar(self, icons):
        """The chrome that the zoom levels share: the same bar of slots, over a dark strip down the
        right side, with plain up and down arrows, and the blockers, the panel blocker over the
        room beside the bar."""
        self._side_slots(icons, backdrop=[rect(107, 659, "", "#2A2A2A", x=-10, y=-134)])
        self.page_arrows((1042, 74, 100, 52, "▲ up"), (1042, 596, 100, 52, "▼ down"))
        self.blockers(panel_area=(0, 0, 1040, 659))

    def icon_states(self, looks):
        """The bar's icons as labelled white boxes, one caption per state: `looks` maps each item
        number to its captions, frame by frame."""
        return {n: self.lib.states(f"l{self.number}Icon{n}", captions, 84, 84, fill="#FFFFFF", stroke="#202020",
                                   radius=6, size=16)
                for n, captions in looks.items()}

    def _side_slots(self, icons, **extra):
        """The bar of 84-unit slots down the right side, five shown at a time."""
        self.inventory(icons, first=(0, 0), step=(0, 92), hidden=(0, 700), at=(1050, 134),
                       slot_art=[rect(84, 84, "", "#5A4A3A", stroke="#202020", radius=6)],
                       park=(0.45, -428.6), icon_fields=lambda n: {"id": n, "refid": 0, "pressed": 0}, **extra)

    def page_arrows(self, prev, next, *, off_fill="#00000000", alpha=None, **look):
        """The bar's page arrows, each (x, y, w, h, caption), with the blockers shown while an arrow is off."""
        extra = {} if alpha is None else {"alpha": alpha}
        for key, hit, (x, y, w, h, caption) in (("prevArrow", "prevHit", prev), ("nextArrow", "nextHit", next)):
            self.add(button(w, h, caption, look.get("fill", "#E8E8E8"), name=self.name(key), frames=self.everywhere(),
                            x=x, y=y, **{k: v for k, v in look.items() if k != "fill"}, **extra), layer="bar")
            self.add(rect(w, h, "", off_fill, name=self.name(hit), frames=self.everywhere(), x=x, y=y), layer="bar")

    def panel(self, item, symbol, *, name=None, close=None, close_rule=None, on_open=None, when=None,
              parked=(580, 1500), scale=None, **look):
        """A close-up panel opened by selecting `item`: its placement (parked off view, at `scale`
        until it opens) and its entry; `look` takes the entry's look keys (mode, open, ...)."""
        panels = self.params.setdefault("panels", {}).setdefault("list", [])
        name = name or f"panel{len(panels) + 1}_mc"
        entry = {"panel": name, "item": item}
        if close:
            entry["close"] = close
        if when:
            entry["if"] = when
        if on_open:
            entry["onOpen"] = on_open
        if close_rule is not None:
            entry["closeRule"] = close_rule
        entry.update(look)
        panels.append(entry)
        extra = {} if scale is None else {"scale_x": scale, "scale_y": scale}
        self.add(place(name, symbol, parked[0], parked[1], frames=self.everywhere(), **extra), layer="panels")
        return name

    def zoom_room(self, label, image, spots, *, back, image_name="baseImage", back_name="pback_btn", scale=1,
                  spot_fill="#FFFFFF40", **room):
        """A room explored by zooming (level-format.md 2.9): the image `image` (a symbol) at (0, 0)
        at `scale`, hotspots hit1..hitK over it, one per spot (centre x, centre y, w, h, caption,
        factor) in level coordinates, their art centred on the spot, and the zoom-out button `back`
        (x, y, w, h, caption). `room` takes the room's other keys (onPress, onSettle, ...)."""
        extra = {} if scale == 1 else {"scale_x": scale, "scale_y": scale}
        self.add(place(image_name, image, 0, 0, frames=label, **extra))
        factors = []
        for n, (cx, cy, w, h, caption, factor) in enumerate(spots, 1):
            art = hotspot(self.lib, f"level{self.number}_{label}_hit{n}", w, h, caption, spot_fill)
            self.add(place(self.name("hotspot", n), art, cx, cy, frames=label))
            factors.append(factor)
        x, y, w, h, caption = back
        self.add(button(w, h, caption, "#E8E8E8", name=back_name, frames=label, x=x, y=y), layer="chrome")
        entry = {"factors": factors}
        if image_name != "baseImage":
            entry["image"] = image_name
        if back_name != "pback_btn":
            entry["back"] = back_name
        entry.update(room)
        self.params.setdefault("zoom", {}).setdefault("rooms", {})[label] = entry
        self.params.setdefault("startGame", {}).setdefault("roomImage", image_name)

    # --- the level symbol ----------------------------------------------------------------------
    def finish(self, doc=None):
        """Checks the controls and adds the level symbol to the library."""
        children = [c for layer in LAYERS for c in self.layers[layer]]
        where = f"level{self.number}"
        for c in children:
            if self._is_control(c.get("name")):
                try:
                    self._check_control(c)
                except KitError as e:
                    raise e.within(where)
        zoomed = {room.get("image", "baseImage"): max(room["factors"])
                  for room in self.params.get("zoom", {}).get("rooms", {}).values() if room.get("factors")}
        panels = self.params.get("panels", {})
        for entry in panels.get("list", []):
            mode = entry.get("mode", panels.get("mode", "grow"))
            scale = entry.get("scale", panels.get("scale", [0.935, 0.935])) if mode == "grow" else [1, 1]
            zoomed[entry["panel"]] = min(scale)
        for c in children:
            try:
                shown = dict(c, scaleX=1, scaleY=1) if c.get("name") in zoomed else c  # as it shows, not parked
                check_text_scale(self.lib, shown, zoomed.get(c.get("name"), 1))
            except KitError as e:
                raise e.within(where)
        self.lib.controls[self.symbol_name] = [c["name"] for c in children if self._is_control(c.get("name"))]
        # Blockers lie over controls by design: the engine shows them only while an arrow is off, a
        # panel is open or a run is under way.
        self.lib.see_through[self.symbol_name] = [self.name(k) for k in ("nextHit", "prevHit", "panelBlocker",
                                                                          "blocker")]
        actions = {label: acts for label, acts in self.scripts.items()}
        try:
            return self.lib.symbol(self.symbol_name, children, frames=self.frames, labels=self.labels,
                                   behaviour=self.params, actions=actions, doc=doc or self.doc, stop=False)
        except KitError as e:
            raise e.within(where)

    def _is_control(self, name):
        if not name:
            return False
        fixed = {self.name(k) for k in ("back", "nextArrow", "prevArrow")}
        fixed |= set(self.params.get("jumps", {}))
        for room in self.params.get("rooms", {}).values():
            fixed.add(room.get("arrow"))
        families = [self.name("hotspot"), self.name("useTarget"), self.name("pickup")]
        return name in fixed or any(name.startswith(f) and name[len(f):].isdigit() for f in families)

    def _check_control(self, child):
        w, h = bounds(self.lib, child)
        if w is not None:
            check_control(w, h, 1, f'control "{child["name"]}"')


def check_text_scale(lib, child, scale, path=(), depth=0):
    """Refuses a caption or text that a placement's scale (times the zoom that shows it) makes
    smaller than 14 stage units."""
    scale *= min(abs(child.get("scaleX", 1)), abs(child.get("scaleY", 1)))
    path = path + (child["name"],) if child.get("name") else path
    size = None
    if child.get("caption"):
        size = child.get("captionSize", 14)
    elif child.get("text"):
        size = child.get("size", 14)
    if size is not None and size * scale < MIN_SIZE - 1e-6:
        words = child.get("caption") or child.get("text")
        where = ".".join(path) or "(unnamed)"
        refuse(f'"{words}" in {where} shows {size * scale:.1f} units high (size {size:g} at scale {scale:.2f}); '
               f"a player reads {MIN_SIZE} or more")
    sym = lib.symbols.get(child.get("symbol"))
    if sym is not None and depth < 32:
        for c in sym["children"]:
            check_text_scale(lib, c, scale, path + (f'[{child["symbol"]}]',) if not child.get("name") else path,
                             depth + 1)


def bounds(lib, child, depth=0):
    """(w, h) of a placement's art on its first frame, scaled; (None, None) when unknown."""
    sx, sy = child.get("scaleX", 1), child.get("scaleY", 1)
    if "width" in child or "height" in child:
        return child.get("width"), child.get("height")
    if "shape" in child or "button" in child or "text" in child:
        return child.get("w", 0) * sx, child.get("h", 0) * sy
    sym = lib.symbols.get(child.get("symbol"))
    if sym is None or depth > 20:
        return None, None
    xs, ys = [], []
    for c in sym["children"]:
        span = c.get("frames")
        first = span[0] if isinstance(span, list) else span
        if first not in (None, 1) or c.get("visible") is False:
            continue
        w, h = bounds(lib, c, depth + 1)
        if w is None:
            continue
        x, y = c.get("x", 0), c.get("y", 0)
        xs += [x, x + w]
        ys += [y, y + h]
    if not xs:
        return None, None
    return (max(xs) - min(xs)) * sx, (max(ys) - min(ys)) * sy
