"""Level 2: a ward with an x-ray cupboard, a bath, a bed that moves and a door out.

The level kit writes assets/level2.json from this file: python3 tools/levelkit/build_levels.py 2
"""
from levelkit.actions import (after, goto, hide, hide_taken, jump, offer, play, restore, set_flag, show, tap, test,
                              view, wire)
from levelkit import Level, Library, backdrop, button, labelled, cell_lock, ellipse, place, rect, text, text_width

lib = Library("level2", header=[
    "Level 2: a ward with an x-ray cupboard, a bath, a bed that moves and a door out.",
    "Lock answers stand next to the clue art that shows them: the scan picture (viewscane) shows the",
    "number lock's code, the chart card (panel 7) the arrow lock's, the note (panel 5) the weight lock's,",
    "the photo (panel 6) the colour lock's, and the tube rack (panel 4) the order of the clock's marks.",
])


def box(w, h, caption="", fill="#DDDDDD", *, radius=6, **look):
    """Level 2's outlined art."""
    return rect(w, h, caption, fill, stroke="#202020", radius=radius, **look)


def control(w, h, caption, fill="#F2E2A0", **look):
    """Level 2's buttons."""
    return button(w, h, caption, fill, stroke="#3A2A10", stroke_width=3, radius=10, **look)


# --- the locks and the clues that show them: each answer is written once, here -------------------
DIGITS = [str(d) for d in range(10)]
ARROWS = ["up ↑", "right →", "down ↓", "left ←"]
COLOURS = {"red": "#E03030", "orange": "#F09030", "yellow": "#F0E040", "green": "#40B040", "blue": "#4060E0",
           "violet": "#9040C0"}
NUMBER_CODE = ["5", "2", "8", "3"]  # the bottle box; the scan picture shows it
# The tablet box, read row by row; the chart card shows it.
ARROW_CODE = ["right →", "left ←", "up ↑", "down ↓", "down ↓", "right →", "left ←", "up ↑", "right →"]
WEIGHT_CODE = ["7", "0", "4"]  # the rack box; the note shows it in kilograms
COLOUR_CODE = ["blue", "red", "green", "yellow", "violet", "orange"]  # the exit door; the photo shows it
CLOCK_ORDER = ["violet", "green", "blue"]  # the clock's marks hit1, hit2, hit3 in turn; the tube rack says so

# --- the items ---------------------------------------------------------------------------------
ITEMS = {1: "knife", 2: "key card", 3: "weight", 4: "small key", 5: "red case", 6: "blue liquid", 7: "tube rack",
         8: "wrench", 9: "violet liquid", 10: "envelope", 11: "syringe", 12: "glass jar", 13: "note", 14: "fuse",
         15: "photo", 16: "screwdriver", 17: "aid box key", 18: "crank handle", 19: "green syringe",
         20: "green liquid", 21: "chart card"}
# The icons that change: (frames, the last frame's caption, its fill); the close rules pick the frame.
ICON_CHANGES = {5: (4, "red case (open)", "#FFD0D0"), 12: (6, "glass jar (used)", "#D0FFD0")}
ICON_W, ICON_H = 96, 84  # as wide as the bar allows, so that "screwdriver" fits unbroken
for n, item in ITEMS.items():
    frames, changed, fill = ICON_CHANGES.get(n, (1, None, None))
    looks = [box(ICON_W, ICON_H, item, "#FFFFFF", frames=[1, frames - 1] if changed else None)]
    if changed:
        looks.append(box(ICON_W, ICON_H, changed, fill, frames=frames))
    lib.symbol(f"icon{n}", looks, frames=frames, doc=f"inventory icon of item {n}, the {item}")
# Where each item lies, the picture's size; the wash corner shows two of them again, without "take".
PICKUP_SIZES = {1: (100, 50), 2: (274, 48), 3: (140, 90), 4: (120, 80), 5: (134, 48), 6: (134, 48), 7: (274, 48),
                8: (160, 90), 9: (160, 90), 10: (140, 90), 11: (160, 90), 12: (160, 90), 13: (140, 90),
                14: (140, 90), 15: (100, 44), 16: (160, 80), 17: (140, 90), 18: (140, 90), 20: (160, 90),
                21: (140, 90)}
SEEN = {1, 21}
for n, (w, h) in PICKUP_SIZES.items():
    lib.symbol(f"pickup{n}", [box(w, h, f"{ITEMS[n]} (take)", "#FFF4B0")], doc=f"the picture of item {n}")
    if n in SEEN:
        lib.symbol(f"pickup{n}Seen", [box(w, h, ITEMS[n], "#FFF4B0")])


def box_states(what, w, h, shut, opened, size=16):
    """A locked box's three frames: locked, open, empty."""
    return [box(w, h, f"{what}: {state}", fill, size=size, frames=frame)
            for frame, (state, fill) in enumerate([("locked", shut), ("open", opened), ("empty", opened)], 1)]


def mark(n, label=None, fill="#F4ECC8"):
    """Item n as the room's tiles show it: its name (or `label`), at the smallest readable size,
    flat, so that it reads as a note of what the view holds rather than a thing to take here."""
    name = f"pickup{n}Mark"
    if name not in lib.symbols:
        label = label or ITEMS[n]
        lib.symbol(name, [rect(round(text_width(label, 14)) + 12, 26, label, fill, radius=6, size=14)])
    return name

lib.symbol("Symbol12copy_2120", [
    box(200, 110, "screen off", "#102030", size=18, ink="#FFFFFF", frames=1),
    box(200, 110, "scanning… 0%", "#203040", size=18, ink="#FFFFFF", frames=2),
    box(200, 110, "scanning… 3%", "#203040", size=18, ink="#FFFFFF", frames=3),
    box(200, 110, "scanning… 7%", "#203040", size=18, ink="#FFFFFF", frames=4),
    box(200, 110, "scanning… 11%", "#203040", size=18, ink="#FFFFFF", frames=5),
    box(200, 110, "scanning… 14%", "#203040", size=18, ink="#FFFFFF", frames=6),
    box(200, 110, "scanning… 18%", "#203040", size=18, ink="#FFFFFF", frames=7),
    box(200, 110, "scanning… 22%", "#203040", size=18, ink="#FFFFFF", frames=8),
    box(200, 110, "scanning… 25%", "#203040", size=18, ink="#FFFFFF", frames=9),
    box(200, 110, "scanning… 29%", "#203040", size=18, ink="#FFFFFF", frames=10),
    box(200, 110, "scanning… 33%", "#203040", size=18, ink="#FFFFFF", frames=11),
    box(200, 110, "scanning… 37%", "#203040", size=18, ink="#FFFFFF", frames=12),
    box(200, 110, "scanning… 40%", "#203040", size=18, ink="#FFFFFF", frames=13),
    box(200, 110, "scanning… 44%", "#203040", size=18, ink="#FFFFFF", frames=14),
    box(200, 110, "scanning… 48%", "#203040", size=18, ink="#FFFFFF", frames=15),
    box(200, 110, "scanning… 51%", "#203040", size=18, ink="#FFFFFF", frames=16),
    box(200, 110, "scanning… 55%", "#203040", size=18, ink="#FFFFFF", frames=17),
    box(200, 110, "scanning… 59%", "#203040", size=18, ink="#FFFFFF", frames=18),
    box(200, 110, "scanning… 62%", "#203040", size=18, ink="#FFFFFF", frames=19),
    box(200, 110, "scanning… 66%", "#203040", size=18, ink="#FFFFFF", frames=20),
    box(200, 110, "scanning… 70%", "#203040", size=18, ink="#FFFFFF", frames=21),
    box(200, 110, "scanning… 74%", "#203040", size=18, ink="#FFFFFF", frames=22),
    box(200, 110, "scanning… 77%", "#203040", size=18, ink="#FFFFFF", frames=23),
    box(200, 110, "scanning… 81%", "#203040", size=18, ink="#FFFFFF", frames=24),
    box(200, 110, "scanning… 85%", "#203040", size=18, ink="#FFFFFF", frames=25),
    box(200, 110, "scanning… 88%", "#203040", size=18, ink="#FFFFFF", frames=26),
    box(200, 110, "scanning… 92%", "#203040", size=18, ink="#FFFFFF", frames=27),
    box(200, 110, "scanning… 96%", "#203040", size=18, ink="#FFFFFF", frames=28),
    # The code along the top, clear of the "look" button in the bottom right corner.
    box(200, 110, "", "#E0F0FF", frames=29),
    rect(192, 56, "scan code:\n" + " ".join(NUMBER_CODE), "#E0F0FF", size=22, x=4, y=2, frames=29),
    control(66, 46, "look", "#F2E2A0", name="zoomx", size=16, x=130, y=60, frames=29),
], frames=29, behaviour={
        "kind": "animation", "last": 29,
        "end": [
            {
                "do": "wire", "target": "zoomx", "handler": "tap",
                "on": [{"do": "set", "flag": "ph7"}, {"do": "jump", "label": "s8"}],
            },
        ],
    }, doc="the scan machine's screen; the scan ends on a picture with the number lock's code")
lib.symbol("scanButtonLight", [
    box(64, 44, "lamp off", "#804040", size=16, frames=1),
    box(64, 44, "lamp on", "#40FF40", size=16, frames=2),
], frames=2, doc="the scan button's lamp")
lib.symbol("Symbol5_2118", [
    box(212, 190, "", "#8090A0", x=-6, y=-6),
    place("viewscane", "Symbol12copy_2120"),
    place("butt", "scanButtonLight", 0, 120),
    control(126, 50, "press: scan", "#F2E2A0", name="pressbut", size=16, x=74, y=120),
], frames=2, actions={
        "1": [
            "stop",
            tap("pressbut", set_flag("ph8", when="!ph7"), goto("butt", 2, when="!ph7"), goto(None, 2, when="!ph7")),
        ],
        "2": [play("viewscane", 2)],
    }, doc="the scan machine: press to scan")
lib.symbol("dtgh_2115", [
    box(240, 460, "x-ray cupboard (closed)", "#A0B8C8", size=20, frames=1),
    control(100, 60, "open the door", "#F2E2A0", name="clickx", size=16, x=70, y=300, frames=1),
    box(240, 460, "x-ray cupboard: the inner door is locked", "#B8D0E0", size=16, frames=2),
    control(120, 70, "lock (use a key)", "#F2E2A0", name="hitobj2", size=16, x=60, y=280, frames=2),
    box(240, 460, "", "#D8ECF8", frames=3),
    text("open x-ray cupboard", 240, 30, size=18, ink="#202020", over="#D8ECF8", y=6, frames=3),
    place("scanmachine", "Symbol5_2118", 20, 50, frames=3),
    control(105, 70, "walk to the wash corner", "#F2E2A0", name="hita13", size=14, x=10, y=300, frames=3),
    control(105, 70, "walk to the wash corner", "#F2E2A0", name="hita14", size=14, x=125, y=300, frames=3),
], frames=3, actions={
        "1": ["stop", tap("clickx", set_flag("ph3"), goto(None, 2))],
        "2": [wire("hitobj2", "use")],
        "3": [tap("hita13", jump("s1")), tap("hita14", jump("s1"))],
    }, doc="the x-ray cupboard: handle, lock, then the open cupboard with the scan machine")
lib.symbol("rtyhrf_2243", [
    *labelled(400, 260, "scan slot: closed", "#C0C0D0", size=24, frames=1),
    *labelled(400, 260, "reading the card…", "#C8C8E0", size=24, frames=2),
    *labelled(400, 260, "reading the card…", "#D0D0F0", size=24, frames=3),
    *labelled(400, 260, "open: a keyhole", "#E0E0FF", size=24, frames=4),
    *labelled(400, 260, "opened keyhole", "#F0F0FF", size=24, frames=5),
], frames=5, actions={
        "1": ["stop"],
        "2": [goto(None, 3, after=300)],
        "3": [goto(None, 4, after=300)],
        "4": [after(300, hide("level:stop_mc"), jump("s43"))],
    }, doc="the scan slot that reads the key card")
lib.symbol("sprite20_2094", [
    *labelled(400, 260, "scan slot: closed", "#C0C0D0", size=24, frames=1),
    *labelled(400, 260, "reading the card…", "#C8C8E0", size=24, frames=2),
    *labelled(400, 260, "reading the card…", "#D0D0F0", size=24, frames=3),
    *labelled(400, 260, "open: a keyhole", "#E0E0FF", size=24, frames=4),
    *labelled(400, 260, "opened keyhole", "#F0F0FF", size=24, frames=5),
    control(100, 70, "turn the keyhole", "#F2E2A0", name="keyhole", size=16, x=150, y=150, frames=4),
    place("object4", "pickup4", 140, 140, frames=5),
], frames=5, actions={
        "1": ["stop"],
        "4": [tap("keyhole", set_flag("ph2"), goto(None, 5))],
        "5": [offer("object4")],
    }, doc="the scan cup: the keyhole opens on item 4")
lib.symbol("scanCupRoom", [
    box(180, 110, "scan slot: closed", "#C0C0D0", size=15, frames=1),
    box(180, 110, "reading the card…", "#C8C8E0", size=15, frames=2),
    box(180, 110, "reading the card…", "#D0D0F0", size=15, frames=3),
    box(180, 110, "open: a keyhole", "#E0E0FF", size=15, frames=4),
    box(180, 110, "opened keyhole", "#F0F0FF", size=15, frames=5),
    place("object4", mark(4), 10, 80, frames=5),
], frames=5, behaviour={"kind": "twin", "frame": 5, "pickups": ["object4"]},
    doc="the scan cup as the room shows it")
def gauge(name, w, h, empty_until, first, step, doc):
    """A container filling with green liquid over 12 frames: empty through frame `empty_until`,
    then `first` units high, each frame `step` units fuller from the bottom."""
    looks = [box(w, h, "", "#FFFFFF", frames=[1, empty_until])]
    for frame in range(empty_until + 1, 13):
        filled = first + (frame - empty_until - 1) * step
        looks.append(box(w, filled, "", "#40C040", y=h - filled, frames=frame))
    return lib.symbol(name, looks, frames=12, doc=doc)


gauge("syringeBarrel", 40, 90, 3, 28, 7, "the syringe's barrel, filling")
gauge("syringeHole", 40, 90, 3, 28, 7, "the drain hole, draining")
gauge("jarBarrel", 50, 120, 4, 50, 10, "a fill level in the glass jar")
gauge("jarGreens", 50, 120, 4, 50, 10, "a fill level in the glass jar")
lib.symbol("syringeInBath", [
    place("injct2", "syringeBarrel"),
    place("greenhole", "syringeHole", 50, 0),
    text("syringe", 80, 20, size=14, ink="#202020", x=-20, y=92),
    text("drain", 80, 20, size=14, ink="#202020", x=30, y=92),
], doc="the syringe in the bath")
lib.symbol("dfuyguii_2307", [
    # The barrels above, the words below them.
    box(140, 136, "", "#FFF4B0"),
    place("injct1", "syringeBarrel", 20, 4),
    place("greenhole", "syringeHole", 80, 4),
    rect(132, 38, "green syringe (take)", "#FFF4B0", size=14, x=4, y=96),
], actions={"1": ["stop"]}, doc="item 19: the filled green syringe")
lib.symbol("Symbol16_2234", [
    box(520, 300, "bath: full of green water", "#9CC8E8", size=24, frames=1),
    box(520, 300, "the syringe sucks…", "#8CB8D8", size=24, frames=[2, 4]),
    box(520, 300, "draining…", "#7CA8C8", size=24, frames=[5, 8]),
    box(520, 300, "bath drained", "#C8E8F8", size=24, frames=9),
    place("injct1", "syringeInBath", 420, 10, frames=[1, 8]),
    place("object1", "pickup1", 10, 240, frames=9),
    place("object19", "dfuyguii_2307", 360, 160, frames=9),
], frames=9, actions={
        "1": ["stop"],
        "2": [goto(None, 3, after=300)],
        "3": [goto(None, 4, after=300)],
        "4": [goto(None, 5, after=300)],
        "5": [after(300, goto("injct1.injct2", 4), goto("injct1.greenhole", 4), goto(None, 6))],
        "6": [after(300, goto("injct1.injct2", 6), goto("injct1.greenhole", 6), goto(None, 7))],
        "7": [after(300, goto("injct1.injct2", 8), goto("injct1.greenhole", 8), goto(None, 8))],
        "8": [after(300, goto("injct1.injct2", 10), goto("injct1.greenhole", 10), goto(None, 9))],
        "9": [
            goto("object19.injct1", 12), goto("object19.greenhole", 12), hide("level:stop_mc"),
            offer("object1", "object19"),
        ],
    }, doc="the bath: the syringe drains it and leaves items 1 and 19")
lib.symbol("edtgr_2230", [
    # The state along the top left, clear of the syringe and of what the drained bath leaves.
    *[art for caption, fill, frames in [("bath: full of green water", "#9CC8E8", 1),
                                        ("the syringe sucks…", "#8CB8D8", [2, 4]),
                                        ("draining…", "#7CA8C8", [5, 8]), ("bath drained", "#C8E8F8", 9)]
      for art in (box(300, 200, "", fill, frames=frames), rect(140, 70, caption, fill, size=18, x=4, y=4,
                                                                 frames=frames))],
    place("injct1", "syringeInBath", 210, 10, frames=[1, 8]),
    place("object1", "pickup1Seen", 10, 140, frames=9),
    place("object19", "dfuyguii_2307", 150, 62, frames=9),
], frames=9, actions={
        "1": ["stop"],
        "9": [goto("object19.injct1", 12), goto("object19.greenhole", 12), hide_taken("object1", "object19")],
    }, doc="the bath as the room and the wash corner show it")
lib.symbol("Symbol6copy_2233", [
    place("liquidbath", "Symbol16_2234"),
    place("object21", "pickup21", 560, 40),
], behaviour={"kind": "holder", "frame": 1, "pickups": ["object21"]},
    doc="the wash corner's liquids: the bath and the chart card")
lib.symbol("awde_2098", [
    place("liquidbath", "edtgr_2230"),
    place("object21", "pickup21Seen", 310, 20),
], behaviour={"kind": "twin", "frame": 1, "pickups": ["object21"]},
    doc="the liquids as the room and the wash corner show them")
lib.symbol("bathRoom", [
    box(160, 84, "bath: full of green water", "#9CC8E8", frames=1),
    box(160, 84, "the syringe sucks…", "#8CB8D8", frames=[2, 4]),
    box(160, 84, "draining…", "#7CA8C8", frames=[5, 8]),
    box(160, 84, "bath drained", "#C8E8F8", frames=9),
    place("object1", mark(1), 4, 56, frames=9),
    place("object19", mark(19, "syringe", "#B8E8B8"), 56, 56, frames=9),
], actions={"9": [hide_taken("object1", "object19")]}, doc="the bath as the room shows it")
lib.symbol("liquidsSmall", [
    place("liquidbath", "bathRoom"),
    place("object21", mark(21), 0, 92),
], behaviour={"kind": "twin", "frame": 1, "pickups": ["object21"]}, doc="the liquids as the room shows them")
lib.symbol("UKLUJKUJcopy2_2240", [
    box(460, 300, "box: taped shut", "#C8A878", size=26, frames=1),
    box(460, 300, "box: one strip off", "#C8A878", size=26, frames=2),
    box(460, 300, "box: tape left (cut it)", "#D0B080", size=26, frames=3),
    box(460, 300, "cutting the tape…", "#D8B888", size=26, frames=[4, 6]),
    box(460, 300, "box: open", "#E8D0A0", size=26, frames=7),
    control(160, 70, "pull the strip", "#F2E2A0", name="embox1", size=18, x=40, y=200, frames=1),
    control(160, 70, "pull the strip", "#F2E2A0", name="embox2", size=18, x=260, y=200, frames=2),
    control(160, 70, "tape (cut it)", "#F2E2A0", name="hitobj7", size=18, x=150, y=200, frames=3),
    place("object3", "pickup3", 160, 180, frames=7),
], frames=7, actions={
        "1": ["stop", tap("embox1", set_flag("ph5"), goto(None, 2))],
        "2": [tap("embox2", set_flag("ph6"), goto(None, 3))],
        "3": [wire("hitobj7", "use")],
        "4": [goto(None, 5, after=300)],
        "5": [goto(None, 6, after=300)],
        "6": [goto(None, 7, after=300)],
        "7": [offer("object3"), hide("level:stop_mc")],
    }, doc="the taped box: two strips, then a knife on the last tape, item 3 inside")
lib.symbol("adf_2142", [
    box(180, 110, "box: taped shut", "#C8A878", size=15, frames=1),
    box(180, 110, "box: one strip off", "#C8A878", size=15, frames=2),
    box(180, 110, "box: tape left (cut it)", "#D0B080", size=15, frames=3),
    box(180, 110, "cutting the tape…", "#D8B888", size=15, frames=[4, 6]),
    box(180, 110, "box: open", "#E8D0A0", size=15, frames=7),
    place("object3", mark(3), 10, 80, frames=7),
], frames=7, behaviour={"kind": "twin", "frame": 7, "pickups": ["object3"]},
    doc="the box as the room and the cupboard wall show it")
lib.symbol("Symbol8_2239", [
    *box_states("tablet box", 300, 200, "#A8B8A0", "#C8D8C0", size=22),
    place("object2", "pickup2", 10, 144, frames=2),
], frames=3, behaviour={"kind": "holder", "frame": 2, "pickups": ["object2"]},
    doc="the tablet box on the cupboard wall: item 2 once the tablet lock is open")
lib.symbol("tabcupCopy", [
    *box_states("tablet box", 160, 110, "#A8B8A0", "#C8D8C0", size=15),
], frames=3, doc="the tablet box as other views show it")
lib.symbol("Symbol9_2238", [
    *box_states("bottle box", 300, 200, "#B0A0C0", "#D0C0E0", size=22),
    place("object5", "pickup5", 10, 144, frames=2),
    place("object6", "pickup6", 150, 144, frames=2),
], frames=3, behaviour={"kind": "holder", "frame": 2, "pickups": ["object5", "object6"]},
    doc="the bottle box: items 5 and 6 once the number lock is open")
lib.symbol("dg_2077", [
    *box_states("bottle box", 180, 110, "#B0A0C0", "#D0C0E0", size=14),
    place("object5", mark(5), 4, 80, frames=2),
    place("object6", mark(6), 80, 80, frames=2),
], frames=3, behaviour={"kind": "twin", "frame": 2, "pickups": ["object5", "object6"]},
    doc="the bottle box as other views show it")
lib.symbol("Symbol14_2237", [
    *box_states("rack box", 300, 200, "#C0A0A0", "#E0C0C0", size=22),
    place("object7", "pickup7", 10, 144, frames=2),
], frames=3, behaviour={"kind": "holder", "frame": 2, "pickups": ["object7"]},
    doc="the rack box: item 7 once the weight lock is open")
lib.symbol("dfg_2071", [
    *box_states("rack box", 160, 110, "#C0A0A0", "#E0C0C0", size=15),
    place("object7", mark(7), 8, 80, frames=2),
], frames=3, behaviour={"kind": "twin", "frame": 2, "pickups": ["object7"]},
    doc="the rack box as the room shows it")
# The cupboard's three boxes as the room shows them, drawn at the room's size so that their
# captions stay readable: each names its state along its top, with what lies in it below, hidden
# once taken (a twin of the box its view shows).
CUPBOARD_BOXES = [("tabcup", "tablet box", "#A8B8A0", "#C8D8C0", []),
                  ("bottlecup", "bottle box", "#B0A0C0", "#D0C0E0", [5, 6]),
                  ("emptycup", "rack box", "#C0A0A0", "#E0C0C0", [7])]
for i, (child, what, shut, opened, items) in enumerate(CUPBOARD_BOXES):
    looks = []
    for frame, (state, fill) in enumerate([("locked", shut), ("open", opened), ("empty", opened)], 1):
        looks += [box(120, 110, "", fill, frames=frame),
                  rect(112, 44, f"{what}: {state}", fill, x=4, y=2, frames=frame)]
    marks = [place(f"object{n}", mark(n), 4, 50 + k * 28, frames=2) for k, n in enumerate(items)]
    behaviour = {"kind": "twin", "frame": 2, "pickups": [m["name"] for m in marks]} if marks else None
    lib.symbol(f"{child}Room", looks + marks, behaviour=behaviour, doc=f"the {what} as the room shows it")
lib.symbol("cupboardRoom", [place(child, f"{child}Room", i * 128, 0) for i, (child, *_) in enumerate(CUPBOARD_BOXES)],
           doc="the cupboard as the room shows it")
lib.symbol("cupboardWall", [
    place("tabcup", "Symbol8_2239", 40, 160),
    place("bottlecup", "dg_2077", 420, 200),
], doc="the cupboard wall")
lib.symbol("cupboardShelves", [
    place("tabcup", "tabcupCopy", 30, 120),
    place("bottlecup", "Symbol9_2238", 220, 100),
    place("emptycup", "Symbol14_2237", 560, 100),
], doc="the cupboard's shelves")
lib.symbol("cupboardAid", [
    place("tabcup", "tabcupCopy"),
    place("bottlecup", "dg_2077", 180, 0),
], doc="the cupboard seen from the aid box")
lib.symbol("Symbol13_2251", [
    box(460, 300, "bed side: a handle slot", "#A0A8B8", size=26, frames=1),
    box(460, 300, "winding…", "#B0B8C8", size=26, frames=[2, 4]),
    box(460, 300, "bed side: open drawer", "#C8D0E0", size=26, frames=5),
    place("object8", "pickup8", 40, 180, frames=5),
    place("object9", "pickup9", 260, 180, frames=5),
], frames=5, actions={
        "1": ["stop"],
        "2": [goto(None, 3, after=300)],
        "3": [goto(None, 4, after=300)],
        "4": [goto(None, 5, after=300)],
        "5": [offer("object8", "object9"), hide("level:stop_mc")],
    }, doc="the bed side: the crank opens a drawer with items 8 and 9")
lib.symbol("dtg_2133", [
    box(170, 110, "bed side: a handle slot", "#A0A8B8", size=15, frames=1),
    box(170, 110, "winding…", "#B0B8C8", size=15, frames=[2, 4]),
    box(170, 110, "bed side: open drawer", "#C8D0E0", size=15, frames=5),
    place("object8", mark(8), 4, 80, frames=5),
    place("object9", mark(9), 71, 80, frames=5),
], frames=5, behaviour={"kind": "twin", "frame": 5, "pickups": ["object8", "object9"]},
    doc="the bed side as the room and the under-bed view show it")
lib.symbol("Symbol27_2254", [
    box(460, 300, "bed head: empty fuse socket", "#505060", size=26, frames=1),
    box(460, 300, "the fuse clicks in…", "#606070", size=26, frames=2),
    box(460, 300, "bed head: power on", "#707090", size=26, frames=3),
    box(460, 300, "the bed moves…", "#9090C0", size=26, frames=4),
    control(140, 70, "switch: move the bed", "#F2E2A0", name="black2", size=16, x=160, y=200, frames=3),
], frames=4, actions={
        "1": ["stop"],
        "2": [goto(None, 3, after=300)],
        "3": [hide("level:stop_mc"), tap("black2", set_flag("ph10"), goto(None, 4))],
        "4": [jump("bg1", after=300)],
    }, doc="the bed head: the fuse powers it, a switch moves the bed")
lib.symbol("blackholeCopy", [
    box(170, 110, "bed head: empty fuse socket", "#505060", size=14, frames=1),
    box(170, 110, "the fuse clicks in…", "#606070", size=14, frames=2),
    box(170, 110, "bed head: power on", "#707090", size=14, frames=3),
    box(170, 110, "the bed moves…", "#9090C0", size=14, frames=4),
], frames=4, doc="the bed head as the room shows it")
lib.symbol("olulo_2136", [
    box(170, 110, "bed: in place", "#8898A8", size=15, frames=1),
    box(170, 110, "bed moving… 1/4", "#98A8B8", size=15, frames=[2, 12]),
    box(170, 110, "bed moving… 2/4", "#98A8B8", size=15, frames=[13, 24]),
    box(170, 110, "bed moving… 3/4", "#98A8B8", size=15, frames=[25, 35]),
    box(170, 110, "bed moving… 4/4", "#98A8B8", size=15, frames=[36, 46]),
    box(170, 110, "bed moved aside", "#B8C8D8", size=15, frames=47),
    place("object15", "pickup15", 35, 62, frames=47),
], frames=47, behaviour={
        "kind": "animation", "last": 47,
        "end": [{"do": "hideTaken", "pickups": ["object15"]}, {"do": "hide", "target": "level:stop_mc"}],
    }, actions={"2": [show("level:stop_mc")]},
    doc="the bed's one-time move as the room shows it")
lib.symbol("Symbol3_2252", [
    box(460, 300, "under the bed: the bed is in the way", "#706050", size=21, frames=[1, 46]),
    box(460, 300, "under the bed: free", "#A09080", size=24, frames=47),
    place("object15", "pickup15", 150, 180, frames=47),
], frames=47, behaviour={"kind": "holder", "frame": 47, "pickups": ["object15"]},
    doc="under the bed: item 15 once the bed has moved")
lib.symbol("mribedRoom", [
    place("mriside", "dtg_2133"),
    place("blackhole", "blackholeCopy", 200, 0),
    place("movebed", "olulo_2136", 400, 0),
], doc="the bed as the room shows it")
lib.symbol("mribedSide", [place("mriside", "Symbol13_2251")], doc="the bed's side")
lib.symbol("mribedHead", [place("blackhole", "Symbol27_2254")], doc="the bed's head")
lib.symbol("mribedUnder", [
    place("mriside", "dtg_2133", 560, 20),
    place("movebed", "Symbol3_2252"),
], doc="the bed seen from below")
lib.symbol("Symbol21_2258", [
    box(460, 300, "statue heads: a loose bolt", "#B8A890", size=26, frames=1),
    box(460, 300, "turning the bolt…", "#C0B098", size=26, frames=[2, 4]),
    box(460, 300, "a second bolt shows", "#C8B8A0", size=26, frames=5),
    box(460, 300, "turning the bolt…", "#D0C0A8", size=26, frames=[6, 7]),
    box(460, 300, "the heads open", "#E0D0B8", size=26, frames=8),
    control(140, 70, "second bolt (use a tool)", "#F2E2A0", name="hitobj13", size=15, x=160, y=200, frames=5),
    place("object10", "pickup10", 160, 180, frames=8),
], frames=8, actions={
        "1": ["stop"],
        "2": [goto(None, 3, after=300)],
        "3": [goto(None, 4, after=300)],
        "4": [goto(None, 5, after=300)],
        "5": [
            hide("level:stop_mc"), {'do': 'showIcon', 'item': 8}, hide("icon:8", when="use5 & use15"),
            wire("hitobj13", "use"),
        ],
        "6": [goto(None, 7, after=300)],
        "7": [goto(None, 8, after=300)],
        "8": [
            offer("object10"), hide("level:stop_mc"), {'do': 'showIcon', 'item': 8},
            hide("icon:8", when="use5 & use15"),
        ],
    }, doc="the statue heads: the wrench turns two bolts, item 10 inside")
lib.symbol("Symbol22_2263", [
    box(460, 300, "aid box: locked", "#E0A0A0", size=26, frames=1),
    box(460, 300, "unlocking…", "#E8B0B0", size=26, frames=[2, 3]),
    box(460, 300, "aid box: unlocked", "#F0C0C0", size=26, frames=4),
    box(460, 300, "aid box: open", "#F8D8D8", size=26, frames=5),
    control(140, 70, "lift the lid", "#F2E2A0", name="redclick", size=18, x=160, y=200, frames=4),
    place("object11", "pickup11", 40, 180, frames=5),
    place("object12", "pickup12", 260, 180, frames=5),
], frames=5, actions={
        "1": ["stop"],
        "2": [goto(None, 3, after=300)],
        "3": [goto(None, 4, after=300)],
        "4": [tap("redclick", set_flag("ph4"), goto(None, 5)), hide("level:stop_mc")],
        "5": [offer("object11", "object12")],
    }, doc="the aid box: its key, then its lid; items 11 and 12 inside")
lib.symbol("rsgf_2126", [
    box(190, 76, "aid box: locked", "#E0A0A0", size=14, frames=1),
    box(190, 76, "unlocking…", "#E8B0B0", size=14, frames=[2, 3]),
    box(190, 76, "aid box: unlocked", "#F0C0C0", size=14, frames=4),
    box(190, 76, "aid box: open", "#F8D8D8", size=14, frames=5),
    place("object11", mark(11), 4, 48, frames=5),
    place("object12", mark(12), 74, 48, frames=5),
], frames=5, behaviour={"kind": "twin", "frame": 5, "pickups": ["object11", "object12"]},
    doc="the aid box as the room shows it")
lib.symbol("Symbol23_2265", [
    box(460, 300, "scale box: the pan is empty", "#A0A0A0", size=26, frames=1),
    box(460, 300, "the pan sinks…", "#B0B0B0", size=26, frames=2),
    box(460, 300, "scale box: open", "#D0D0D0", size=26, frames=3),
    place("object13", "pickup13", 160, 180, frames=3),
], frames=3, actions={
        "1": ["stop"],
        "2": [goto(None, 3, after=500)],
        "3": [hide("level:stop_mc"), offer("object13")],
    }, doc="the scale box: the weight opens it after half a second, item 13 inside")
lib.symbol("fthy_2147", [
    box(190, 76, "scale box: the pan is empty", "#A0A0A0", size=14, frames=1),
    box(190, 76, "the pan sinks…", "#B0B0B0", size=14, frames=2),
    box(190, 76, "scale box: open", "#D0D0D0", size=14, frames=3),
    place("object13", mark(13), 50, 48, frames=3),
], frames=3, behaviour={"kind": "twin", "frame": 3, "pickups": ["object13"]},
    doc="the scale box as the room shows it")
lib.symbol("Symbol26_2269", [
    box(460, 300, "meter stand: dark", "#909880", size=26, frames=1),
    box(460, 300, "the meter clicks…", "#A8B090", size=26, frames=[2, 3]),
    box(460, 300, "meter stand: open", "#C8D0B0", size=26, frames=4),
    place("object14", "pickup14", 160, 180, frames=4),
], frames=4, actions={
        "1": ["stop"],
        "2": [show("level:stop_mc"), goto(None, 3, after=300)],
        "3": [goto(None, 4, after=300)],
        "4": [hide("level:stop_mc"), offer("object14")],
    }, doc="the meter stand: opens once the clock is set, item 14 inside")
lib.symbol("Symbol26copy_2154", [
    box(190, 76, "meter stand: dark", "#909880", size=14, frames=1),
    box(190, 76, "the meter clicks…", "#A8B090", size=14, frames=[2, 3]),
    box(190, 76, "meter stand: open", "#C8D0B0", size=14, frames=4),
    place("object14", mark(14), 50, 48, frames=4),
], frames=4, behaviour={"kind": "twin", "frame": 4, "pickups": ["object14"]},
    doc="the meter stand as the room shows it")
lib.symbol("Symbol30_2283", [
    box(200, 170, "meter stand: dark", "#909880", size=16, frames=1),
    box(200, 170, "meter stand: open", "#C8D0B0", size=16, frames=2),
    control(120, 50, "fuse (take)", "#FFF4B0", name="object14", size=15, x=40, y=108, frames=2),
], frames=2, behaviour={"kind": "twin", "frame": 2, "pickups": ["object14"]},
    doc="the meter stand beside the exit door")
lib.symbol("Symbol7_2253", [place("object16", "pickup16")],
           behaviour={"kind": "holder", "frame": 1, "pickups": ["object16"]},
           doc="the screwdriver on the shelf")
lib.symbol("dght_2138", [place("object16", mark(16))],
           behaviour={"kind": "twin", "frame": 1, "pickups": ["object16"]},
           doc="the screwdriver as the room shows it")
lib.symbol("Symbol28_2273", [
    box(300, 420, "exit door: locked", "#604030", size=26, frames=1),
    box(300, 420, "exit door: open", "#A08060", size=26, frames=2),
    box(300, 420, "leaving…", "#E0C090", size=26, frames=3),
    control(180, 80, "go out", "#F2E2A0", name="door1", size=24, x=60, y=300, frames=2),
], frames=3, behaviour={"kind": "levelEnd", "frame": 3, "delay": 300},
           actions={"2": [tap("door1", set_flag("ph9"), goto(None, 3))]},
           doc="the exit door: opens with the colour lock, a tap ends the level")
lib.symbol("ry6u_2208", [
    box(500, 300, "red case: a screw holds the lid", "#D04040", size=26, frames=1),
    box(500, 300, "unscrewing…", "#D86060", size=26, frames=[2, 3]),
    box(500, 300, "red case: open", "#F0A0A0", size=26, frames=4),
    control(140, 70, "screw (use a tool)", "#F2E2A0", name="hitobj3", size=16, x=180, y=200, frames=1),
    place("object18", "pickup18", 180, 190, frames=4),
], frames=4, actions={
        "1": ["stop", wire("hitobj3", "use")],
        "2": [goto(None, 3, after=300)],
        "3": [goto(None, 4, after=300)],
        "4": [hide("level:stop_mc"), offer("object18")],
    }, doc="inside the red case: the screw, then item 18")
lib.symbol("panel1Art", [
    box(840, 520, "", "#F4ECD8", x=-420, y=-260),
    text("red case", 700, 44, size=28, ink="#302010", over="#F4ECD8", x=-400, y=-250),
    place("redhandle", "ry6u_2208", -250, -170),
    control(80, 64, "close ✕", "#E07060", name="close1", size=18, x=330, y=-254),
], doc="close-up of red case")
lib.symbol("sder_2212", [
    *labelled(400, 240, "envelope: a small key inside", "#F8F0E0", size=22),
    place("object17", "pickup17", 130, 130),
], behaviour={"kind": "holder", "frame": 1, "pickups": ["object17"]}, doc="inside the envelope: item 17")
lib.symbol("panel2Art", [
    box(840, 520, "", "#F4ECD8", x=-420, y=-260),
    text("envelope", 700, 44, size=28, ink="#302010", over="#F4ECD8", x=-400, y=-250),
    place("envelope", "sder_2212", -200, -150),
    control(80, 64, "close ✕", "#E07060", name="close2", size=18, x=330, y=-254),
], doc="close-up of envelope")
lib.symbol("jarInject", [
    place("inject2", "jarBarrel"),
    place("greens", "jarGreens", 60, 0),
    text("syringe", 80, 20, size=16, ink="#202020", x=-15, y=122),
    text("jar", 80, 20, size=16, ink="#202020", x=45, y=122),
], doc="the syringe over the jar")
lib.symbol("tr4et_2215", [
    box(500, 300, "glass jar: empty", "#D0E8D0", size=26, frames=1),
    box(500, 300, "filling…", "#C0E0C0", size=26, frames=[2, 5]),
    box(500, 300, "glass jar: green liquid", "#A0D8A0", size=26, frames=6),
    place("inject1", "jarInject", 380, 168),
    control(160, 70, "jar mouth (pour in)", "#F2E2A0", name="hitobj11", size=16, x=160, y=200, frames=1),
    place("object20", "pickup20", 160, 190, frames=6),
], frames=6, actions={
        "1": ["stop", wire("hitobj11", "use")],
        "2": [goto(None, 3, after=300)],
        "3": [after(300, goto("inject1.inject2", 5), goto("inject1.greens", 5), goto(None, 4))],
        "4": [after(300, goto("inject1.inject2", 8), goto("inject1.greens", 8), goto(None, 5))],
        "5": [after(300, goto("inject1.inject2", 12), goto("inject1.greens", 12), goto(None, 6))],
        "6": [hide("level:stop_mc"), offer("object20")],
    }, doc="the glass jar: the green syringe fills it, item 20 out")
lib.symbol("panel3Art", [
    box(840, 520, "", "#F4ECD8", x=-420, y=-260),
    text("glass jar", 700, 44, size=28, ink="#302010", over="#F4ECD8", x=-400, y=-250),
    place("empbottle", "tr4et_2215", -250, -170),
    control(80, 64, "close ✕", "#E07060", name="close3", size=18, x=330, y=-254),
], doc="close-up of glass jar")
lib.symbol("ght_2220", [
    box(500, 200, "tube rack: three empty tubes", "#F0F0F0", size=24, frames=1),
    box(500, 200, "violet poured (1st)", "#D8C0F0", size=24, frames=[2, 5]),
    box(500, 200, "tube rack", "#F0F0F0", size=24, frames=6),
    box(500, 200, "green poured (2nd)", "#C0F0C0", size=24, frames=[7, 10]),
    box(500, 200, "tube rack", "#F0F0F0", size=24, frames=11),
    box(500, 200, "blue poured (3rd)", "#C0D8F8", size=24, frames=[12, 15]),
], frames=15, actions={
        "1": ["stop"],
        "2": [goto(None, 3, after=300)],
        "3": [goto(None, 4, after=300)],
        "4": [set_flag("ph11"), goto(None, 5, after=300)],
        "5": [hide("level:stop_mc"), {'do': 'showIcon', 'item': 9}],
        "7": [goto(None, 8, after=300)],
        "8": [goto(None, 9, after=300)],
        "9": [set_flag("ph12"), goto(None, 10, after=300)],
        "10": [hide("level:stop_mc"), {'do': 'showIcon', 'item': 20}],
        "12": [goto(None, 13, after=300)],
        "13": [goto(None, 14, after=300)],
        "14": [set_flag("ph13"), goto(None, 15, after=300)],
        "15": [hide("level:stop_mc"), {'do': 'showIcon', 'item': 6}],
    }, doc="the three tubes: each liquid fills its own")
lib.symbol("rtyh_2219", [
    box(840, 520, "", "#F4ECD8", x=-420, y=-260),
    text("tube rack", 700, 44, size=28, ink="#302010", over="#F4ECD8", x=-400, y=-250),
    place("tubes1", "ght_2220", -250, -190),
    text("the clock marks go: " + ", ".join(f"{c} {n}" for c, n in zip(CLOCK_ORDER, ["first", "second", "third"])),
         800, 40, size=22, ink="#402060", over="#F4ECD8", x=-400, y=30),
    control(240, 80, "rack (pour a liquid)", "#F2E2A0", name="hitobj12", size=18, x=-120, y=90),
    control(80, 64, "close ✕", "#E07060", name="close4", size=18, x=330, y=-254),
], actions={"1": ["stop", wire("hitobj12", "use")]}, doc="close-up of the tube rack")
lib.symbol("clockNeedle", [
    box(160, 44, "", "#303030", y=-22, rotation=40),
    place("hit", "needleTip", 104.9, 86.4),
], doc="the clock's hand, drawn 40 degrees ahead of its rotation")
lib.symbol("needleTip", [box(20, 20, "", "#F0D040")], doc="the part of the hand that must touch a mark")
CLOCK_MARKS = [(117.0, 27.3), (-138.9, 72.4), (-75.3, -165.0)]  # where the hand's tip meets hit1, hit2, hit3
CLOCK_LABELS = [(166.4, 63.0), (-217.4, 130.6), (-122.0, -225.4)]
lib.symbol("clockpuzzle", [
    box(880, 520, "", "#3A3A50", x=-440, y=-280),
    text("wall clock", 840, 40, size=26, ink="#FFFFFF", over="#3A3A50", x=-420, y=-272),
    ellipse(400, 400, "", "#F8F4E8", stroke="#202020", stroke_width=3, x=-200, y=-200),
    # The marks hit1, hit2, hit3 in the order the hand must touch them, each named by its colour.
    *[art for n, (colour, (x, y), (lx, ly)) in enumerate(zip(CLOCK_ORDER, CLOCK_MARKS, CLOCK_LABELS), 1)
      for art in (box(48, 48, "", COLOURS[colour], name=f"hit{n}", x=x, y=y),
                  rect(90, 30, colour, "#2A2A3A", size=20, x=lx, y=ly))],
    text("drag the hand onto the marks in the rack's order", 840, 34, size=20, ink="#D8E0E8", over="#3A3A50",
         x=-420, y=204),
    place("bigneedle", "clockNeedle", rotation=-133),
], behaviour={
        "kind": "clockMarks", "mode": "sequence", "rest": -133,
        "needles": [{"needle": "bigneedle", "offset": 320, "hit": "hit", "marks": ["hit1", "hit2", "hit3"]}],
        "gate": ["ph11", "ph12", "ph13"], "solved": "openclk", "consume": 3, "moveOn": {"jump": "s21"},
    }, doc="the clock lock: the hand set on three marks in turn")

# --- the locks ---------------------------------------------------------------------------------
lib.states("digitWheel", DIGITS, 96, 96, art=lambda c, f: box(96, 96, c, "#FFFFFF", size=26),
           doc="a digit wheel: frame k shows k − 1")
lib.states("arrowCell", ARROWS, 96, 96, art=lambda c, f: box(96, 96, c, "#E0E8F0", size=26),
           doc="an arrow tile: up, right, down, left")
lib.states("colourCell", list(COLOURS), 96, 96, art=lambda c, f: box(96, 96, c, COLOURS[c], size=26),
           doc="a colour tile")


def lock_face(title, hint):
    """A lock's backdrop, its name along the top and how to work it along the bottom."""
    return [box(880, 500, "", "#3A4A5A", x=-440, y=-250),
            text(title, 840, 44, size=28, over="#3A4A5A", x=-420, y=-240),
            text(hint, 840, 40, size=20, ink="#D8E0E8", over="#3A4A5A", x=-420, y=190)]


def row(count, y, step=110):
    """Cell spots in a row, centred on the lock."""
    return [(-48 - (count - 1) * step / 2 + k * step, y) for k in range(count)]


cell_lock(lib, "puzzleb1", values=DIGITS, answer=NUMBER_CODE, cell="digitWheel", spots=row(4, -65), prefix="z",
          children=lock_face("number lock", "tap a wheel to turn it"), gate=["ph8"], solved=["opennumber"],
          moveOn={"jump": "s9"}, doc="number lock of the bottle box; the scan picture shows its code")
cell_lock(lib, "puzzleb2", values=ARROWS, answer=ARROW_CODE, cell="arrowCell",
          spots=[xy for y in (-175, -65, 45) for xy in row(3, y)], prefix="z",
          children=lock_face("arrow lock", "tap a tile to turn its arrow"), gate=["n21"], solved=["opentablet"],
          consume="freefun4", moveOn={"jump": "s4"}, doc="tablet lock: nine arrows, as the chart card shows")
cell_lock(lib, "puzzleb3", values=DIGITS, answer=WEIGHT_CODE, cell="digitWheel", spots=row(3, -65), prefix="z",
          children=lock_face("weight lock", "tap a wheel to turn it"), gate=["n13"], solved=["openweight"],
          consume="freefun2", moveOn={"jump": "s9"}, doc="weight lock of the rack box; the note shows its code")
cell_lock(lib, "puzzleb4", values=list(COLOURS), answer=COLOUR_CODE, cell="colourCell", spots=row(6, -65),
          prefix="z", children=lock_face("colour lock", "tap a tile to change its colour"), gate=["n15"],
          solved=["openclue"], consume="freefun1", moveOn={"jump": "s25"},
          doc="colour lock of the exit door; the photo shows its colours")

# --- the clues ---------------------------------------------------------------------------------


def clue_panel(name, title, close, contents, doc):
    """A clue's close-up: a card with its title, what it shows, and its close button."""
    lib.symbol(name, [box(840, 520, "", "#F4ECD8", x=-420, y=-260),
                      text(title, 700, 44, size=28, ink="#302010", over="#F4ECD8", x=-400, y=-250)] + contents +
               [control(80, 64, "close ✕", "#E07060", name=close, size=18, x=330, y=-254)], doc=doc)


clue_panel("panel5Art", "note", "close5",
           [box(600, 330, "weights: " + " — ".join(f"{w} kg" for w in WEIGHT_CODE), "#FFFFF0", size=40, x=-300,
                y=-170)], "close-up of note")
clue_panel("panel6Art", "photo", "close6",
           [box(780, 330, "", "#FFFFFF", x=-390, y=-180)] +
           [box(110, 160, c, COLOURS[c], size=20, x=-370 + k * 125, y=-100) for k, c in enumerate(COLOUR_CODE)] +
           [text("the colours, left to right", 760, 40, size=24, ink="#303030", over="#FFFFFF",
                 x=-380, y=90)], "close-up of photo")
clue_panel("panel7Art", "chart card", "close7",
           [box(440, 400, "", "#FFFFFF", x=-220, y=-190)] +
           [box(120, 110, a, "#E0E8F0", size=26, x=-200 + (k % 3) * 135, y=-175 + (k // 3) * 125)
            for k, a in enumerate(ARROW_CODE)], "close-up of chart card")

ROOM_FILL, VIEW_FILL = "#6A5A48", "#4E5E6E"
STAGE_W = 1035  # the bar takes the rest of the 1147 units
# The frames in order: the room, then its views, each with its title.
TITLES = {"bg1": "the room", "s1": "wash corner", "s3": "the bath", "s4": "cupboard wall", "s5": "the box",
          "s6": "arrow lock", "s43": "scan room", "s7": "scan slot", "s8": "the scan", "s9": "the cupboard",
          "s10": "number lock", "s13": "bed side", "s14": "the shelf", "s15": "statue heads",
          "s16": "aid box wall", "s17": "the scale", "s21": "meter stand", "s22": "wall clock",
          "s23": "bed head", "s24": "under the bed", "s25": "exit door", "s26": "colour lock",
          "s28": "weight lock"}
LABELS = list(TITLES)
level = Level(lib, 2, LABELS, **{
    "items": 21,
    "flags": [
        "n1..n40", "use1..use40", "ph1..ph40", "ph", "phx", "opentablet", "opennumber", "openclue", "openweight",
        "openclk", "fr1..fr4", "a17", "a18", "a20",
    ],
    "hotspots": ["s1", "s4", "s5", "s43", "s9", "s23", "s13", "s14", "s16", "s17", "s21", "s25", "s24"],
    "jumps": {
        "hita1": "s6", "hita2": "s7", "hita3": "s10", "hita4": "s28", "hita5": "s15", "hita6": "s22",
        "hita7": "s26", "hita8": "s3",
    },
    "startGame": {
        "blocker": [
            {"do": "hide", "target": "stop_mc", "if": "!ph10"},
            {"do": "show", "target": "stop_mc", "if": "ph10"},
            {"do": "hide", "target": "stop_mc", "if": "phx"},
        ],
    },
    "rules": [
        {"item": 2, "target": 1, "send": {"target": "scanecup", "frame": 2}, "blocker": True, "hideTarget": True},
        {"item": 4, "target": 2, "send": {"target": "xraycup", "frame": 3}},
        {"item": 16, "target": 3, "send": {"target": "panel1_mc.redhandle", "frame": 2}, "blocker": True},
        {
            "item": 18, "target": 4,
            "send": {"target": "mribed.mriside", "frame": 2},
            "blocker": True, "hideTarget": True,
        },
        {
            "item": 8, "target": 5, "send": {"target": "heads", "frame": 2}, "blocker": True, "hideTarget": True,
            "use": "retain",
        },
        {
            "item": 17, "target": 6, "send": {"target": "aidbox", "frame": 2}, "blocker": True, "hideTarget": True,
            "ad": True,
        },
        {"item": 1, "target": 7, "send": {"target": "empbox", "frame": 4}, "blocker": True},
        {
            "item": 11, "target": 8,
            "send": {"target": "liquids.liquidbath", "frame": 2},
            "blocker": True, "hideTarget": True,
        },
        {"item": 3, "target": 9, "send": {"target": "weightbox", "frame": 2}, "hideTarget": True, "ad": True},
        {
            "item": 14, "target": 10,
            "send": {"target": "mribed.blackhole", "frame": 2},
            "blocker": True, "hideTarget": True,
        },
        {"item": 19, "target": 11, "send": {"target": "panel3_mc.empbottle", "frame": 2}, "blocker": True},
        {
            "item": 9, "target": 12,
            "send": {"target": "panel4_mc.tubes1", "frame": 2},
            "blocker": True, "use": "retain",
        },
        {
            "item": 20, "target": 12,
            "send": {"target": "panel4_mc.tubes1", "frame": 7},
            "blocker": True, "use": "retain",
        },
        {
            "item": 6, "target": 12,
            "send": {"target": "panel4_mc.tubes1", "frame": 12},
            "blocker": True, "use": "retain",
        },
        {"item": 8, "target": 13, "send": {"target": "heads", "frame": 6}, "blocker": True, "ad": True},
    ],
    "consumers": [
        {"flag": "openclue", "items": [15]}, {"flag": "openweight", "items": [13]},
        {"flag": "openclk", "items": [9, 7, 20, 6]},
        {"flag": "opentablet", "items": [21]},
    ],
})
# Each frame's backdrop and title: the room (frame 1) and its views.
for label, title in TITLES.items():
    fill = ROOM_FILL if label == "bg1" else VIEW_FILL
    level.add(*backdrop(STAGE_W, 659, fill, title, frames=label, title_x=200, y=12))
level.add(box(390, 180, "", "#8A7A64", radius=8, x=260, y=60, frames=1))
level.add(box(190, 180, "", "#8A7A64", radius=8, x=660, y=60, frames=1))
level.add(box(170, 180, "", "#8A7A64", radius=8, x=860, y=60, frames=1))
level.add(box(190, 170, "", "#8A7A64", radius=8, x=260, y=245, frames=1))
level.add(box(570, 170, "", "#8A7A64", radius=8, x=460, y=245, frames=1))
level.add(box(190, 160, "", "#8A7A64", radius=8, x=260, y=420, frames=1))
level.add(box(190, 160, "", "#8A7A64", radius=8, x=460, y=420, frames=1))
level.add(box(190, 160, "", "#8A7A64", radius=8, x=660, y=420, frames=1))
level.add(box(170, 160, "", "#8A7A64", radius=8, x=860, y=420, frames=1))
level.add(place("cupboard1", "cupboardRoom", 265, 65, frames=1))
level.add(place("scanecup", "scanCupRoom", 665, 65, frames=1))
level.add(place("liquids", "liquidsSmall", 866, 64, frames=1))
level.add(place("empbox", "adf_2142", 265, 250, frames=1))
level.add(place("mribed", "mribedRoom", 465, 250, frames=1))
level.add(place("aidbox", "rsgf_2126", 260, 424, frames=1))
level.add(place("weightbox", "fthy_2147", 460, 424, frames=1))
level.add(place("meterstand", "Symbol26copy_2154", 660, 424, frames=1))
level.add(place("sixteen", "dght_2138", 870, 426, frames=1))
level.add(place("xraycup", "dtgh_2115", 10, 60, frames=1))
level.add(control(185, 46, "go to the cupboard wall", "#B8E0F0", name="hit2", size=16, x=265, y=188, frames=1))
level.add(control(185, 46, "open the cupboard", "#B8E0F0", name="hit5", size=16, x=460, y=188, frames=1))
level.add(control(180, 46, "go to the scan room", "#B8E0F0", name="hit4", size=16, x=665, y=188, frames=1))
level.add(control(160, 46, "go to the wash corner", "#B8E0F0", name="hit1", size=16, x=865, y=188, frames=1))
level.add(control(180, 46, "go to the box", "#B8E0F0", name="hit3", size=16, x=265, y=364, frames=1))
level.add(control(180, 46, "look at the bed side", "#B8E0F0", name="hit7", size=16, x=465, y=364, frames=1))
level.add(control(180, 46, "look at the bed head", "#B8E0F0", name="hit6", size=16, x=655, y=364, frames=1))
level.add(control(170, 46, "look under the bed", "#B8E0F0", name="hit13", size=16, x=855, y=364, frames=1))
level.add(control(180, 46, "go to the aid box", "#B8E0F0", name="hit9", size=16, x=265, y=528, frames=1))
level.add(control(180, 46, "go to the scale", "#B8E0F0", name="hit10", size=16, x=465, y=528, frames=1))
level.add(control(180, 46, "go to the meter stand", "#B8E0F0", name="hit11", size=16, x=665, y=528, frames=1))
level.add(control(160, 46, "go to the shelf", "#B8E0F0", name="hit8", size=16, x=865, y=474, frames=1))
level.add(control(160, 46, "go to the exit door", "#B8E0F0", name="hit12", size=16, x=865, y=528, frames=1))
level.add(place("liquids", "awde_2098", 120, 160, frames=2))
level.add(control(240, 70, "look at the bath", "#B8E0F0", name="hita8", size=18, x=600, y=480, frames=2))
level.add(place("liquids", "Symbol6copy_2233", 60, 120, frames=3))
level.add(control(220, 70, "bath drain (use a tool)", "#F2E2A0", name="hitobj8", size=18, x=120, y=460, frames=3))
level.add(place("cupboard1", "cupboardWall", frames=4))
level.add(place("empbox", "adf_2142", 760, 380, frames=4))
level.add(control(240, 70, "look at the tablet lock", "#B8E0F0", name="hita1", size=18, x=60, y=420, frames=4))
level.add(place("empbox", "UKLUJKUJcopy2_2240", 280, 150, frames=5))
level.add(place("puzzleb2", "puzzleb2", 515, 330, frames=6))
level.add(place("scanecup", "sprite20_2094", 300, 130, frames=7))
level.add(control(230, 70, "look at the scan slot", "#B8E0F0", name="hita2", size=18, x=760, y=460, frames=7))
level.add(place("scanecup", "rtyhrf_2243", 300, 130, frames=8))
level.add(control(220, 80, "card slot (insert a card)", "#F2E2A0", name="hitobj1", size=16, x=760, y=300, frames=8))
level.add(place("scanmachine", "Symbol5_2118", 300, 150, frames=9, scale_x=2, scale_y=2))
level.add(place("cupboard1", "cupboardShelves", frames=10))
level.add(control(240, 70, "look at the number lock", "#B8E0F0", name="hita3", size=18, x=200, y=360, frames=10))
level.add(control(240, 70, "look at the weight lock", "#B8E0F0", name="hita4", size=18, x=560, y=360, frames=10))
level.add(place("puzzleb1", "puzzleb1", 515, 330, frames=11))
level.add(place("mribed", "mribedSide", 280, 130, frames=12))
level.add(control(220, 80, "handle slot (use a handle)", "#F2E2A0", name="hitobj4", size=16, x=780, y=300, frames=12))
level.add(box(800, 60, "a shelf", "#806040", size=22, x=100, y=150, frames=13))
level.add(place("sixteen", "Symbol7_2253", 200, 230, frames=13))
level.add(control(260, 70, "look at the statue heads", "#B8E0F0", name="hita5", size=18, x=600, y=240, frames=13))
level.add(place("heads", "Symbol21_2258", 280, 130, frames=14))
level.add(control(220, 80, "loose bolt (use a tool)", "#F2E2A0", name="hitobj5", size=16, x=780, y=300, frames=14))
level.add(place("cupboard1", "cupboardAid", 40, 80, frames=15))
level.add(place("aidbox", "Symbol22_2263", 280, 220, frames=15))
level.add(control(220, 80, "aid box lock (use a key)", "#F2E2A0", name="hitobj6", size=16, x=780, y=400, frames=15))
level.add(place("weightbox", "Symbol23_2265", 280, 130, frames=16))
level.add(control(220, 80, "scale pan (put a weight)", "#F2E2A0", name="hitobj9", size=16, x=780, y=300, frames=16))
level.add(place("meterstand", "Symbol26_2269", 280, 130, frames=17))
level.add(control(220, 70, "look at the wall clock", "#B8E0F0", name="hita6", size=18, x=780, y=460, frames=17))
level.add(place("clockpuzzle", "clockpuzzle", 515, 340, frames=18))
level.add(place("mribed", "mribedHead", 280, 130, frames=19))
level.add(control(220, 80, "fuse socket (put a fuse)", "#F2E2A0", name="hitobj10", size=16, x=780, y=300, frames=19))
level.add(place("mribed", "mribedUnder", 100, 150, frames=20))
level.add(place("meterstand", "Symbol30_2283", 60, 200, frames=21))
level.add(place("escapeway", "Symbol28_2273", 380, 110, frames=21))
level.add(control(240, 70, "look at the colour lock", "#B8E0F0", name="hita7", size=18, x=760, y=460, frames=21))
level.add(place("puzzleb4", "puzzleb4", 515, 330, frames=22))
level.add(place("puzzleb3", "puzzleb3", 515, 330, frames=23))
level.back_button(10, 592, 150, 60, "◀ back", stroke="#3A2A10", stroke_width=3, radius=10, size=22,
                  frames=[2, 23])
level.page_arrows((1042, 74, 100, 52, "▲ up"), (1042, 596, 100, 52, "▼ down"), stroke="#3A2A10", stroke_width=3,
                  radius=10, size=18)
level.inventory({n: f"icon{n}" for n in ITEMS}, first=(0, 0), step=(0, 92), hidden=(0, 700), at=(1046, 134),
                slot_art=[box(ICON_W, ICON_H, "", "#5A4A3A")], park=(0.45, -428.6),
                icon_fields=lambda n: {"id": n, "refid": 0, "pressed": 0}, symbol="inventoryBar", slot_symbol="slot")
level.blockers(panel_area=(0, 0, STAGE_W, 659))
# The close-up panels, each opened by selecting its item; closing shows the icon again, or
# consumes the item once the panel has given what it holds.
for item, art, close_rule in [
    (5, "panel1Art", [{"do": "goto", "target": "icon", "frame": 4, "if": "use3"}, {"do": "showIcon", "if": "!n18"},
                      {"do": "consumeOnce", "latch": "a18", "if": "n18"}]),
    (10, "panel2Art", [{"do": "showIcon", "if": "!n17"}, {"do": "consumeOnce", "latch": "a17", "if": "n17"}]),
    (12, "panel3Art", [{"do": "goto", "target": "icon", "frame": 6, "if": "use11"}, {"do": "showIcon", "if": "!n20"},
                       {"do": "consumeOnce", "latch": "a20", "if": "n20"}]),
    (7, "rtyh_2219", [{"do": "goto", "target": "tubes1", "frame": 1}, "showIcon"]),
    (13, "panel5Art", ["showIcon"]),
    (15, "panel6Art", ["showIcon"]),
    (21, "panel7Art", ["showIcon"]),
]:
    level.panel(item, art, close_rule=close_rule, scale=0)
# Restore tests that several frames share: the taped box and the bottle box show their state
# wherever they are seen.
TAPED_BOX = [test("ph5", goto("empbox", 2)), test("ph6", goto("empbox", 3)), test("use7", goto("empbox", 7))]
BOTTLE_BOX = [test("opennumber", goto("cupboard1.bottlecup", 2)), test("n5 & n6", goto("cupboard1.bottlecup", 3))]
level.script("bg1",
    "stop", "room",
    restore(
        test("opentablet", goto("cupboard1.tabcup", 2)),
        test("n2", goto("cupboard1.tabcup", 3)),
        test("use1", goto("scanecup", 4)),
        test("ph2", goto("scanecup", 5)),
        test("use8", goto("liquids.liquidbath", 9)),
        test("use9", goto("weightbox", 3)),
        *BOTTLE_BOX,
        test("openweight", goto("cupboard1.emptycup", 2)),
        test("n7", goto("cupboard1.emptycup", 3)),
        test("use4", goto("mribed.mriside", 5)),
        test("use6", goto("aidbox", 4)),
        test("ph3", goto("xraycup", 2)),
        test("use2", hide("hit1"), goto("xraycup", 3)),
        test("ph8", goto("xraycup.scanmachine.butt", 2), goto("xraycup.scanmachine.viewscane", 29)),
        test("ph4", goto("aidbox", 5)),
        *TAPED_BOX,
        test("use10", goto("mribed.blackhole", 3)),
        test("ph10", goto("mribed.blackhole", 4)),
        test("openclk", goto("meterstand", 2)),
        test("ph", goto("meterstand", 4)),
        test("phx", goto("mribed.movebed", 47)),
        test("ph10", play("mribed.movebed", 2), once="phx"),
    ),
)
level.script("s1", "stop", view("bg1"), wire("hita8", "jump"), restore(test("use8", goto("liquids.liquidbath", 9))))
level.script("s3",
    "stop", view("s1"), wire("hitobj8", "use"),
    restore(test("use8", hide("hitobj8"), goto("liquids.liquidbath", 9))),
)
level.script("s4",
    "stop", view("bg1"), wire("hita1", "jump"),
    restore(
        test("opentablet", hide("hita1"), goto("cupboard1.tabcup", 2)),
        test("n2", goto("cupboard1.tabcup", 3)),
        *BOTTLE_BOX,
        *TAPED_BOX,
    ),
)
level.script("s5",
    "stop", view("bg1"),
    restore(*TAPED_BOX),
)
level.script("s6", "stop", view("s4"))
level.script("s43",
    "stop", view("bg1"), wire("hita2", "jump"),
    restore(test("use1", hide("hita2"), goto("scanecup", 4)), test("ph2", goto("scanecup", 5))),
)
level.script("s7",
    "stop", view("s43"), wire("hitobj1", "use"), restore(test("use1", hide("hitobj1"), goto("scanecup", 4))),
)
level.script("s8", "stop", view("bg1"), restore(test("ph8", goto("scanmachine.viewscane", 29))))
level.script("s9",
    "stop", view("bg1"), wire("hita3", "jump"), wire("hita4", "jump"),
    restore(
        test("opentablet", goto("cupboard1.tabcup", 2)),
        test("n2", goto("cupboard1.tabcup", 3)),
        test("opennumber", hide("hita3"), goto("cupboard1.bottlecup", 2)),
        test("n5 & n6", goto("cupboard1.bottlecup", 3)),
        test("openweight", hide("hita4"), goto("cupboard1.emptycup", 2)),
        test("n7", goto("cupboard1.emptycup", 3)),
    ),
)
level.script("s10", "stop", view("s9"))
level.script("s13",
    "stop", view("bg1"), wire("hitobj4", "use"), restore(test("use4", hide("hitobj4"), goto("mribed.mriside", 5))),
)
level.script("s14", "stop", view("bg1"), wire("hita5", "jump"))
level.script("s15",
    "stop", view("s14"), wire("hitobj5", "use"),
    restore(test("use5", hide("hitobj5"), goto("heads", 5)), test("use15", goto("heads", 8))),
)
level.script("s16",
    "stop", view("bg1"), wire("hitobj6", "use"),
    restore(
        test("opentablet", goto("cupboard1.tabcup", 2)),
        test("n2", goto("cupboard1.tabcup", 3)),
        *BOTTLE_BOX,
        test("use6", hide("hitobj6"), goto("aidbox", 4)),
        test("ph4", goto("aidbox", 5)),
    ),
)
level.script("s17",
    "stop", view("bg1"), wire("hitobj9", "use"), restore(test("use9", hide("hitobj9"), goto("weightbox", 3))),
)
level.script("s21",
    "stop", view("bg1"), wire("hita6", "jump"),
    restore(
        test("ph", hide("hita6"), goto("meterstand", 4)),
        test("openclk", hide("hita6"), goto("meterstand", 2), once="ph"),
    ),
)
level.script("s22", "stop", view("s21"))
level.script("s23",
    "stop", view("bg1"), wire("hitobj10", "use"),
    restore(test("use10", hide("hitobj10"), goto("mribed.blackhole", 3)), test("ph10", goto("mribed.blackhole", 4))),
)
level.script("s24",
    "stop", view("bg1"), restore(test("use4", goto("mribed.mriside", 5)), test("phx", goto("mribed.movebed", 47))),
)
level.script("s25",
    "stop", view("bg1"), wire("hita7", "jump"),
    restore(
        test("ph", goto("meterstand", 2)),
        test("openclue", hide("hita7"), goto("escapeway", 2)),
        test("ph9", goto("escapeway", 3)),
    ),
)
level.script("s26", "stop", view("s25"))
level.script("s28", "stop", view("s9"))
level.finish(doc="level 2: the room, its 22 views, the bar, the panels and the blockers")


def build():
    return lib
