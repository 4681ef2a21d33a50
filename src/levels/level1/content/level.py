"""Level 1: two rooms of a hospital ward, twelve views, seventeen close-up panels, as placeholder art.

The lock answers and the door code are defined once below; the locks and the clue art that shows
them both read them. The level kit writes assets/level1.json from this file:
python3 tools/levelkit/build_levels.py 1
"""
import re

from levelkit import Level, Library, place as kit_place, rect as kit_rect

lib = Library("level1", header=["Level 1: a ward and an office, twelve views, seventeen close-up panels."])
VIEWS = [f"zs{n}" for n in range(1, 13)]
LABELS = {"bg1": 2, "bg2": 3, **{v: i + 4 for i, v in enumerate(VIEWS)}}
ROOM_OF = {"zs1": "bg1", "zs2": "bg2", "zs3": "bg2", "zs4": "bg2", "zs5": "bg2", "zs6": "bg1", "zs7": "bg2",
           "zs8": "bg2", "zs9": "bg1", "zs10": "bg1", "zs11": "bg2", "zs12": "bg2"}

# Lock answers and the clue texts that show them.
CODE = [4, 7, 1, 9, 3, 6]
FLASK_COLOURS = ["red", "blue", "green", "yellow"]
FLASK = [3, 2, 4, 2]
CAPSULE = [2, 4, 3, 2]
BANDAID_SHAPES = ["circle", "square", "triangle"]
BANDAID = [2, 3, 2]
ICE_MARKS = ["clear", "frost", "blue"]
ICE = [3, 2, 3]
TRAY_FACES = ["moon", "sun", "star"]
TRAY_OPEN = 3

symbols = lib.symbols


def rect(w, h, caption, fill="#C8C8C8", captionSize=16, captionColour=None, **kw):
    return kit_rect(w, h, caption, fill, size=captionSize, ink=captionColour, **kw)


def sym(name, frames=1, children=None, labels=None, behaviour=None, actions=None, doc=None):
    return lib.symbol(name, children or [], frames=frames, labels=labels, behaviour=behaviour, actions=actions,
                      doc=doc)


def states(name, captions, w=70, h=70, colours=None, size=16):
    """A cell or prop whose frame N shows captions[N-1] (made once, however often it is asked for)."""
    if name in symbols:
        return name
    return lib.states(name, captions, w, h, colours, size=size)


def place(name, symbol, frames, x, y, **kw):
    return kit_place(name, symbol, x, y, frames, **kw)


def span(*labels):
    f = sorted(LABELS[l] for l in labels)
    return f[0] if len(f) == 1 else [f[0], f[-1]]


# --- small shared art -----------------------------------------------------------------------------
sym("hotspot", 1, [rect(120, 90, "look closer", "#FFFFFF33", stroke="#3366CC")])
ITEM_NAMES = {1: "fan key", 2: "red needle", 3: "blue needle", 4: "yellow needle", 5: "green needle",
              6: "first-aid box", 7: "glove", 8: "crutch", 9: "lens clue", 10: "ice bag", 11: "cupboard key",
              12: "electrode box", 13: "flask", 14: "capsule box", 15: "capsule strip", 16: "tablet box",
              17: "clue paper", 18: "band-aid box", 19: "tray", 20: "band-aid", 21: "scissors",
              22: "plastic bag", 23: "final clue", 24: "pin"}
# A needle shows its own colour, here and in the bar, so the four never look alike.
ITEM_FILLS = {2: "#F07070", 3: "#8CA4F4", 4: "#F0E060", 5: "#78D078"}
for n in range(1, 25):
    sym(f"pickup{n}", 1, [rect(84, 64, ITEM_NAMES[n], ITEM_FILLS.get(n, "#F2D16B"), stroke="#806000",
                               captionSize=15)])
sym("slot1", 1, [rect(78, 78, "", "#EEEEEE", stroke="#999999")])
sym("cover", 1, [rect(1147, 659, "", "#00000022")])
sym("arrowOff", 1, [rect(60, 60, "", "#00000022")])

# An icon's later frames are the states its close-up leaves it in; the close rule picks the frame.
ICON_STATES = {6: ["open"], 7: ["turning", "turned", "pin in", "done"], 8: ["open"], 9: ["read"],
               10: ["opening", "open"], 12: ["read"], 13: ["open"], 14: ["open"], 16: ["open"], 17: ["read"],
               18: ["open"], 20: ["turned"], 22: ["open"], 23: ["read"]}
for n, label in ITEM_NAMES.items():
    captions = [label] + [f"{label}: {st}" for st in ICON_STATES.get(n, [])]
    kids = [dict(rect(78, 78, c, "#FFF4C8" if f == 1 else "#E8F4D0", stroke="#806000", captionSize=15), frames=f)
            for f, c in enumerate(captions, 1)]
    if n == 19:
        inner = states("trayInner", ["shut", "open"], 66, 22, size=14)
        kids.append({"name": "object19", "symbol": inner, "x": 6, "y": 52})
    sym(f"icon{n}", len(captions), kids)

inv = [dict(rect(1147, 99, "", "#404040"), y=560)]
for k in range(1, 31):
    # Only the first page's homes lie in the bar; later homes sit below the stage.
    x, y = (373 + (k - 1) * 82, 573) if k <= 5 else (373 + (k - 6) * 82, 1200)
    inv.append(place(f"pos{k}", "slot1", 1, x, y))
for n in range(1, 25):
    inv.append(place(f"object{n}", f"icon{n}", 1, -400, -400 - n * 70))
sym("inventoryBar", 1, inv)

# --- scene clips ----------------------------------------------------------------------------------
sym("vnbcv_2010", 8, [dict(rect(300, 300, "fan: off (tap it)", "#B0C4DE"), frames=[1, 8]),
                      {"name": "cluePaper1", "frames": [1, 3],
                       "symbol": sym("cluePaper1Art", 1, [rect(200, 60, "door code: %d %d %d _ _ _" % tuple(CODE[:3]),
                                                               "#FFFFFF")]), "x": 50, "y": 320},
                      dict(rect(300, 40, "the fan spins...", "#FFFFFF"), frames=[2, 7], y=-50),
                      {"name": "thing1", "symbol": "pickup1", "frames": 8, "x": 120, "y": 200}])
sym("vnbcvcopy2_1638", 8, [dict(rect(140, 140, "a fan", "#B0C4DE"), frames=[1, 8]),
                           {"name": "thing1", "symbol": "pickup1", "frames": 8, "x": 28, "y": 166}])
NEEDLE_FILLS = {"red": "#E04040", "blue": "#4060E0", "yellow": "#E0D040", "green": "#40B040"}
needle_marks = []
for i, (c, fill) in enumerate(NEEDLE_FILLS.items()):
    needle_marks.append({"name": c, "symbol": sym(f"mark_{c}", 1, [rect(56, 100, c, fill)]), "x": 40 + i * 60, "y": 80,
                         "alpha": 0})
    # The table's reminder of the box: a swatch that shows faint until its needle is in, named
    # below it at full strength, so the name reads either way.
    sym(f"swatch_{c}", 1, [rect(56, 70, "", fill)])
# The needles' holes lie under their marks, so an empty box still shows where they go.
sym("bvcvbcnvcopy3_1963", 1, [rect(280, 220, "", "#D8C8B0"),
                              dict(rect(280, 60, "needle box: 4 empty holes, put the needles in", "#D8C8B0",
                                        captionSize=15), y=10)] +
    [dict(rect(56, 100, "hole", "#A89880", captionSize=15), x=40 + i * 60, y=80) for i in range(4)] + needle_marks)
sym("nbmn_1940", 2, [dict(rect(200, 60, "drawer 1: shut", "#A08060"), frames=1),
                     dict(rect(200, 60, "drawer 1: open", "#C0A080"), frames=2),
                     {"name": "thing6", "symbol": "pickup6", "frames": 2, "x": 58, "y": -66}])

ICE_FILLS = {"clear": "#FAFAFF", "frost": "#C8DCE8", "blue": "#6080E0"}
ice_lens = states("iceLens", ICE_MARKS, 50, 50, ICE_FILLS, 15)
ice_cells = [{"name": f"icePuz{k}", "symbol": ice_lens, "x": 10 + (k - 1) * 64, "y": 5}
             for k in range(1, 4)]
ice_row = {"kind": "level1TapDial", "cells": ["icePuz1", "icePuz2", "icePuz3"], "states": 3, "targets": ICE,
           "match": ["icePuzVar1", "icePuzVar2", "icePuzVar3"], "clears": "first", "gate": "d17", "solved": "d9",
           "latch": "dummyVar4", "consume": 9, "reward": "thing10", "testMs": 100, "open": "table.draw2",
           "openOn": ["bg2", "zs3"]}
for cls in ["vcnxvcv_2016", "vcnxvcvcopy_1943"]:
    sym(cls, 2, [dict(rect(200, 80, "", "#A08060"), frames=1), dict(rect(200, 22, "drawer 2: 3 lenses", "#A08060",
                                                                        captionSize=15), frames=1, y=58)] +
        [dict(c, frames=1) for c in ice_cells] +
        [dict(rect(200, 60, "drawer 2: open", "#C0A080"), frames=2),
         {"name": "thing10", "symbol": "pickup10", "frames": 2, "x": 58, "y": -66}], behaviour=ice_row)
sym("tableRoom", 1, [rect(460, 200, "a table", "#8B6B4B"),
                     place("draw1", "nbmn_1940", 1, 20, 120), place("draw2", "vcnxvcv_2016", 1, 240, 120)])
sym("tableView", 1, [rect(460, 200, "a table", "#8B6B4B"),
                     place("draw1", "nbmn_1940", 1, 20, 120), place("draw2", "vcnxvcvcopy_1943", 1, 240, 120)])
cup_kids = [dict(rect(300, 320, "cupboard: locked", "#9A7A5A", captionSize=18), frames=[1, 2]),
            dict(rect(300, 320, "cupboard: open", "#C8A882", captionSize=18), frames=3)]
for i, n in enumerate([12, 13, 14, 18, 19]):
    cup_kids.append({"name": f"thing{n}", "symbol": f"pickup{n}", "frames": 3, "x": 20 + (i % 3) * 90,
                     "y": 30 + (i // 3) * 170})
sym("vcnvxbnv_1972", 3, cup_kids)
sym("vcnvxbnvcopy4_2024", 3, [dict(rect(200, 200, "cupboard lock: locked (use its key)", "#8A8A8A"), frames=1),
                              dict(rect(200, 200, "cupboard lock: turning", "#A0A0A0"), frames=2),
                              dict(rect(200, 200, "cupboard lock: open", "#C8D8C8"), frames=3),
                              {"name": "thing12", "symbol": "pickup12", "frames": 3, "x": 70, "y": 128}])
sym("w33t3tcopy_2029", 3, [dict(rect(220, 160, "glucose pack: sealed", "#F0F0FF"), frames=1),
                           dict(rect(220, 160, "cutting...", "#E0E0F0"), frames=2),
                           dict(rect(220, 160, "glucose pack: cut open", "#D0D0E0"), frames=3),
                           {"name": "thing22", "symbol": "pickup22", "frames": 3, "x": 80, "y": 96}])
sym("w33t3tcopy3_1624", 3, [dict(rect(120, 90, "glucose pack: sealed", "#F0F0FF"), frames=[1, 2]),
                            dict(rect(120, 90, "glucose pack: cut", "#D0D0E0", captionSize=15), frames=3),
                            {"name": "plasticClue", "symbol": sym("plasticClueArt", 1, [rect(90, 26, "plastic bag",
                                                                                              "#FFFFFF",
                                                                                              captionSize=15)]),
                             "frames": 3, "x": 15, "y": 60}])
sym("vhvcnmb_1911", 2, [dict(rect(260, 420, "door: locked", "#6B4B2B", captionSize=18, captionColour="#FFFFFF"),
                             frames=1),
                        dict(rect(260, 420, "door: open!", "#E8E0C0", captionSize=18), frames=2)])

keys = []
for d in range(10):
    col, row = ((d - 1) % 3, (d - 1) // 3) if d else (1, 3)
    keys.append(place(f"b{d}", sym(f"key{d}", 1, [rect(64, 64, str(d), "#E8E8E8", stroke="#404040",
                                                      captionSize=24)]), 1, 60 + col * 80, 90 + row * 80))
keys.append(place("b11", sym("key11", 1, [rect(64, 64, "*", "#E8E8E8", stroke="#404040", captionSize=24)]), 1, 60, 330))
keys.append(place("b12", sym("key12", 1, [rect(64, 64, "clear", "#F0C0C0", stroke="#404040", captionSize=16)]), 1,
                  220, 330))
keys.append(dict(rect(240, 50, "", "#F0F8E8"), x=50, y=20))
keys.append({"name": "passWordTxt", "text": "", "w": 240, "h": 50, "size": 30, "align": "centre", "x": 50, "y": 20})
sym("doorKeypad", 1, [rect(340, 420, "", "#303030")] + keys, behaviour={"kind": "level1Keypad", "code": CODE})

# --- close-up panels ------------------------------------------------------------------------------
def switch(name, first, second, extra=None):
    kids = [dict(rect(260, 200, first, "#FFF8E0"), frames=1), dict(rect(260, 200, second, "#FFFFFF"), frames=2)]
    return sym(name, 2 if not extra else extra[0], kids + (extra[1] if extra else []))


def centred(kids):
    """A panel's parts around its origin, so that it grows from the middle of the screen."""
    return [dict(k, x=k.get("x", 0) - 300, y=k.get("y", 0) - 210) for k in kids]


def panel(n, contents, cls=None):
    kids = [rect(600, 420, "", "#F8F4EC", stroke="#806040"),
            dict(rect(400, 40, f"close-up: {ITEM_NAMES[n]}", "#F8F4EC", captionSize=18), x=100, y=20)] + contents
    kids.append(place(f"closeMc{n}", sym(f"closeBtn{n}", 1, [rect(56, 56, "close", "#F08080")]), 1, 540, 4))
    name = cls or f"panel{n}Art"
    if name not in symbols:
        sym(name, 1, centred(kids))
    return place(f"panelMc{n}", name, [2, 15], 580, 1500)


panels = [
    panel(1, [dict(rect(260, 200, "fan key: a small key that was in the fan", "#FFF4C8"), x=170, y=110)]),
    panel(6, [place("firstAidBox", sym("hvfnbvcopy2_1720", 2, [dict(rect(260, 200, "first-aid box (tap)", "#FFE0E0"),
                                                                   frames=1),
                                                              dict(rect(260, 200, "first-aid box: open", "#FFF0F0"),
                                                                   frames=2),
                                                              place("thing7", "pickup7", 2, 100, 124)]), 1, 170, 110)]),
    panel(7, [place("glove", sym("hvvbnvbcopy2_1727", 5, [dict(rect(260, 200, "a glove (tap)", "#E0F0E0"), frames=1),
                                                          dict(rect(260, 200, "glove turning", "#E0F0E0"), frames=2),
                                                          dict(rect(260, 200, "glove: a small hole", "#E0F0E0"),
                                                               frames=3),
                                                          place("clueMc", sym("holeArt", 1, [rect(60, 60, "hole",
                                                                                                  "#A0A0A0")]), 3,
                                                                100, 124),
                                                          dict(rect(260, 200, "glove: the pin is in the hole",
                                                                    "#E0F0E0"),
                                                               frames=4),
                                                          place("glove4", sym("glove4Art", 1, [rect(80, 60,
                                                                                                    "tap glove",
                                                                                                    "#C0E0C0")]),
                                                                4, 90, 124),
                                                          dict(rect(260, 200, "glove: done", "#E0F0E0"), frames=5)]),
                    1, 170, 110)]),
    panel(8, [place("crutch", sym("er3ey34ycopy6_1755", 3, [dict(rect(260, 200, "a crutch (tap)", "#E0E0F8"),
                                                                frames=1),
                                                           dict(rect(260, 200, "opening...", "#E0E0F8"), frames=2),
                                                           dict(rect(260, 200, "crutch: open", "#F0F0FF"), frames=3),
                                                           place("thing9", "pickup9", 3, 100, 124)]), 1, 170, 110)]),
    panel(9, [place("clue1", switch("clue1Art", "folded note (tap to open)", "drawer 2's lenses: " + " ".join(
        ICE_MARKS[t - 1] for t in ICE)), 1, 170, 110)]),
    panel(10, [place("iceBag", sym("vnvcnvbccopy7_1731", 3, [dict(rect(260, 200, "an ice bag (tap)", "#E0F8FF"),
                                                                  frames=1),
                                                             dict(rect(260, 200, "opening...", "#E0F8FF"), frames=2),
                                                             dict(rect(260, 200, "ice bag: open", "#F0FFFF"), frames=3),
                                                             place("thing11", "pickup11", 3, 100, 124)]), 1, 170,
                     110)]),
    panel(12, [place("electrodeBox", switch("electrodeBoxArt", "electrode box (tap)", "flask: " + ", ".join(
        FLASK_COLOURS[t - 1] for t in FLASK)), 1, 170, 110)]),
    panel(13, [place("flask", sym("xsdsa_1760", 2, [dict(rect(300, 120, "", "#D0E8D0"), frames=1),
        dict(rect(300, 30, "flask lock: tap each colour", "#D0E8D0", captionSize=15), frames=1)] + [
        dict(place(f"color{k}", states("flaskCell", FLASK_COLOURS, 60, 60, {"red": "#E04040", "blue": "#4060E0",
                                                                            "green": "#40B040",
                                                                            "yellow": "#E0D040"}, 15),
                   1, 10 + (k - 1) * 72, 40)) for k in range(1, 5)] + [
        dict(rect(300, 120, "flask: open", "#F0FFF0"), frames=2), place("thing15", "pickup15", 2, 225, 30)],
        behaviour={"kind": "level1TapDial", "cells": [f"color{k}" for k in range(1, 5)], "states": 4,
                   "targets": FLASK, "match": [f"colorVar{k}" for k in range(1, 5)], "clears": "none",
                   "gate": "d12", "solved": "d18", "latch": "dummyVar9", "consume": 12, "reward": "thing15"}),
                     1, 150, 130)]),
    panel(14, [place("capsuleBox", sym("vncxmnvcbcopy12_1778", 2, [dict(rect(300, 120, "", "#E8E0F0"), frames=1),
        dict(rect(300, 30, "capsule box: tap the numbers", "#E8E0F0", captionSize=15), frames=1)] + [
        place(f"capsule{k}", states("capsuleCell", ["1", "2", "3", "4"], 60, 60, size=26), 1, 10 + (k - 1) * 72, 40)
        for k in range(1, 5)] + [dict(rect(300, 120, "capsule box: open", "#F8F0FF"), frames=2),
                                 place("thing16", "pickup16", 2, 225, 30)],
        behaviour={"kind": "level1TapDial", "cells": [f"capsule{k}" for k in range(1, 5)], "states": 4,
                   "targets": CAPSULE, "match": [f"capsuleVar{k}" for k in range(1, 5)], "clears": "first",
                   "gate": "temp15", "solved": "d13", "latch": "dummyVar7", "consume": 15,
                   "reward": "thing16"}), 1, 150, 130)]),
    panel(15, [place("stripArt", sym("capsuleStrip", 1, [rect(300, 100, "capsule strip: " + " ".join(
        map(str, CAPSULE)), "#FFFFFF")]), 1, 150, 150)]),
    panel(16, [place("tablet", sym("hvvncbcopy_1764", 2, [dict(rect(260, 200, "tablet box (tap)", "#F0E8E0"),
                                                               frames=1),
                                                          dict(rect(260, 200, "tablet box: open", "#FFF8F0"), frames=2),
                                                          place("thing17", "pickup17", 2, 100, 124)]), 1, 170, 110)]),
    panel(17, [place("cluePaper2", switch("cluePaper2Art", "clue paper (tap)", "band-aid box: " + ", ".join(
        BANDAID_SHAPES[t - 1] for t in BANDAID)), 1, 170, 110)]),
    panel(19, [place("trayClip", sym("cnbmnbvmcopy7_1812", 2, [
        dict(rect(300, 30, "tray: locked, tap the face", "#E0E0E0", captionSize=15), frames=1),
        dict(rect(300, 130, "", "#E0E0E0"), frames=1, y=30),
        place("clue3", states("trayCard", TRAY_FACES, 80, 80, {"moon": "#C8C8F0", "sun": "#F8E070",
                                                                "star": "#F0A050"}), 1, 110, 50),
        dict(rect(300, 160, "tray: open", "#F4F4F4"), frames=2), place("thing21", "pickup21", 2, 225, 50)],
        behaviour={"kind": "level1Tray", "card": "clue3", "states": 3, "open": TRAY_OPEN, "wraps": True,
                   "when": ["temp20", "d19"], "flag": "d20", "reward": "thing21"}), 1, 150, 130)]),
    panel(20, [place("bandAid", switch("bandAidArt", "band-aid (tap to turn)", "back of band-aid: tray shows the "
                                       + TRAY_FACES[TRAY_OPEN - 1]), 1, 170, 110)]),
    panel(22, [place("plasticBag", sym("vhcxjvnmbcopy3_1820", 2, [dict(rect(260, 200, "plastic bag (tap)",
                                                                            "#F8F8F8"), frames=1),
                                                                  dict(rect(260, 200, "plastic bag: open", "#FFFFFF"),
                                                                       frames=2),
                                                                  place("thing23", "pickup23", 2, 100, 124)]), 1, 170,
                     110)], "hbgtfh_1819"),
    panel(23, [place("finalClue", sym("vcnvmcvncopy5_1816", 2, [dict(rect(260, 200, "final clue (tap)", "#FFFFE0"),
                                                                     frames=1),
                                                                dict(rect(260, 200, "door code: _ _ _ %d %d %d" % tuple(
                                                                    CODE[3:]), "#FFFFFF"), frames=2),
                                                                place("thing24", "pickup24", 2, 180, 130)]), 1, 170,
                     110)], "hbtfgh_1815"),
]
# The band-aid box panel passes through its frames while its box is unsolved.
bandaid_box = sym("bvcvbcvcopy3_1799", 2, [dict(rect(300, 120, "", "#F8E8D8"), frames=1),
    dict(rect(300, 30, "band-aid box: tap the shapes", "#F8E8D8", captionSize=15), frames=1)] + [
    place(f"des{k}", states("bandAidCell", BANDAID_SHAPES, 70, 60, {"circle": "#F0B0B0", "square": "#B0D0F0",
                                                                    "triangle": "#C0E8A0"}, 15), 1,
          30 + (k - 1) * 90, 40) for k in range(1, 4)] + [
    # Open: what lies inside along the top, the name along the bottom, the band-aid beside it.
    dict(rect(300, 120, "", "#FFF4EC"), frames=2),
    dict(rect(200, 30, "band-aid box: open", "#FFF4EC"), x=4, y=86, frames=2),
    place("ttt", sym("tttArt", 1, [rect(90, 30, "inside", "#FFFFFF")]), 2, 10, 10),
    place("ttt1", "tttArt", 2, 110, 10), place("ttt2", "tttArt", 2, 210, 10),
    place("thing20", "pickup20", 2, 212, 50)],
                  behaviour={"kind": "level1TapDial", "cells": ["des1", "des2", "des3"], "states": 3,
                             "targets": BANDAID, "match": ["desVar1", "desVar2", "desVar3"], "clears": "each",
                             "gate": "d15", "solved": "d16", "latch": "dummyVar10", "consume": 17,
                             "reward": "thing20", "unwire": True, "inert": ["ttt", "ttt1", "ttt2"]})
sym("gfhnf_1798", 2, centred([rect(600, 420, "", "#F8F4EC", stroke="#806040"),
                      dict(rect(400, 40, "close-up: band-aid box", "#F8F4EC", captionSize=18), x=100, y=20),
                      place("bandAidBox", bandaid_box, [1, 2], 150, 130),
                      place("closeMc18", "closeBtn1", [1, 2], 540, 4)]),
    behaviour={"kind": "level1BlinkPanel", "until": "d16", "ms": 100})
panels.append(place("panelMc18", "gfhnf_1798", [2, 15], 580, 1500))
panels.sort(key=lambda p: int(p["name"][7:]))

# --- the level ------------------------------------------------------------------------------------
kids = []
ROOM_CAPTIONS = {"bg1": "room 1: the ward", "bg2": "room 2: the office"}
VIEW_CAPTIONS = {"zs1": "the fan", "zs2": "the needle box", "zs3": "the table", "zs4": "the cupboard lock",
                 "zs5": "the cupboard", "zs6": "the glucose pack", "zs7": "the door keypad: enter the 6-digit code",
                 "zs8": "the exit door", "zs9": "under the bed", "zs10": "the shelf", "zs11": "the chair",
                 "zs12": "the bin"}
# A room names itself in a title that takes no presses, clear of its hotspots.
ROOM_TITLES = {"bg1": (300, 14, 560), "bg2": (206, 30, 248)}
for label, caption in ROOM_CAPTIONS.items():
    x, y, w = ROOM_TITLES[label]
    kids.append(dict(rect(1147, 560, "", "#E8E4DA"), frames=LABELS[label]))
    kids.append(dict(rect(w, 40, caption, "#E8E4DA", captionSize=20), x=x, y=y, pointer=False, frames=LABELS[label]))
# A view names itself along the top, clear of its props; the title takes no presses.
for label, caption in VIEW_CAPTIONS.items():
    kids.append(dict(rect(1147, 560, "", "#DCE4E8"), frames=LABELS[label]))
    kids.append(dict(rect(560, 40, caption, "#DCE4E8", captionSize=20), x=294, y=14, pointer=False,
                     frames=LABELS[label]))
# The room's pictures, drawn under the hotspots that frame them: a picture is seen through its
# hotspot and a tap on it is a tap on the hotspot, so nothing in a room looks tappable but is not.
# The table's drawers lie below its frame: their lenses and what they hold are tapped in the room.
kids += [
    place("fan", "vnbcvcopy2_1638", span("bg1"), 120, 192), place("thing8", "pickup8", span("bg1"), 640, 440),
    place("redNeedle", sym("redNeedlePic", 1, [rect(64, 80, "red needle", "#E04040")]), span("bg1"), 983, 140),
    dict(rect(150, 12, "", "#A07850"), x=940, y=222, frames=span("bg1")),
    dict(rect(150, 90, "a bed", "#C8C0D8"), x=370, y=436, frames=span("bg1")),
    place("blueNeedle", sym("blueNeedlePic", 1, [rect(64, 80, "blue needle", "#4060E0")]), span("bg1"), 295, 436),
    place("glucosePack", "w33t3tcopy3_1624", span("bg1"), 810, 332),
    place("yellowNeedle", sym("yellowNeedlePic", 1, [rect(60, 80, "yellow needle", "#E0D040")]), span("bg2"), 665, 62),
    place("greenNeedle", sym("greenNeedlePic", 1, [rect(60, 80, "green needle", "#40B040")]), span("bg2"), 835, 62),
    place("cupBoard", "vcnvxbnv_1972", span("bg2"), 106, 152),
    place("table", "tableRoom", span("bg2"), 450, 290),
]
HOTSPOT_FRAMES = {
    "bg1": [("bg1_hit1", 110, 150, 160, 200, "fan"), ("bg1_hit2", 770, 290, 200, 150, "glucose pack"),
            ("bg1_hit3", 280, 390, 250, 150, "under the bed"), ("bg1_hit4", 930, 100, 170, 150, "shelf")],
    "bg2": [("bg2_hit1", 60, 20, 140, 90, "needle box"), ("bg2_hit2", 440, 250, 480, 158, "table"),
            ("bg2_hit3", 96, 110, 320, 378, "cupboard"), ("bg2_hit4", 460, 20, 140, 90, "cupboard lock"),
            ("bg2_hit5", 960, 100, 140, 90, "door"), ("bg2_hit6", 620, 20, 150, 150, "bin"),
            ("bg2_hit7", 790, 20, 150, 150, "chair")]}
for room, spots in HOTSPOT_FRAMES.items():
    for name, x, y, w, h, what in spots:
        art = sym(f"hot_{name}", 1, [rect(w, h, "", "#FFFFFF30", stroke="#3366CC", stroke_width=3),
                                     dict(rect(w - 8, 36, f"look: {what}", "#F4F8FF"), x=4, y=4)])
        kids.append(place(name, art, LABELS[room], x, y))
kids += [
    place("fan", "vnbcv_2010", span("zs1"), 420, 120),
    place("needleBox", "bvcvbcnvcopy3_1963", span("zs2"), 430, 160),
    place("table", "tableView", span("zs3"), 340, 160),
] + [place(c, f"swatch_{c}", span("zs3"), 380 + i * 60, 400, alpha=0.2) for i, c in enumerate(NEEDLE_FILLS)] + [
    dict(rect(56, 24, c, "#DCE4E8", captionSize=15), x=380 + i * 60, y=472, pointer=False, frames=span("zs3"))
    for i, c in enumerate(NEEDLE_FILLS)] + [
    dict(rect(236, 26, "needles in the needle box:", "#DCE4E8", captionSize=15), x=380, y=372, pointer=False,
         frames=span("zs3")),
    place("cupBoardLock", "vcnvxbnvcopy4_2024", span("zs4"), 470, 160),
    place("cupBoard", "vcnvxbnv_1972", span("zs5"), 420, 100),
    place("glucosePack", "w33t3tcopy_2029", span("zs6"), 460, 160),
    place("keypad", "doorKeypad", span("zs7"), 400, 60),
    place("door", "vhvcnmb_1911", span("zs8"), 440, 60),
    place("passWordZoom", sym("keypadSpot", 1, [rect(90, 90, "keypad", "#C0C0FF", stroke="#3030A0")]),
          span("zs8"), 740, 240),
] + [
    # What the needle lies on, drawn under it and taking no presses, so the view shows its thing.
    dict(rect(420, 120, caption, colour, captionSize=16), x=360, y=370, pointer=False, frames=span(view))
    for view, caption, colour in [("zs10", "a shelf board", "#A07850"), ("zs11", "a chair seat", "#8C6A4A"),
                                  ("zs12", "a waste bin", "#909890")]] + [
    place("thing3", "pickup3", span("zs9"), 540, 300), place("thing2", "pickup2", span("zs10"), 540, 300),
    place("thing5", "pickup5", span("zs11"), 540, 300), place("thing4", "pickup4", span("zs12"), 540, 300),
] + panels

# The frame around the content: the back button and the room arrows, the blockers, the bar.
CHROME = [
    place("nextBg", sym("nextRoom", 1, [rect(80, 60, "room 2 >", "#D0E0FF")]), [2, 15], 1060, 260),
    place("prevBg", sym("prevRoom", 1, [rect(80, 60, "< room 1", "#D0E0FF")]), [2, 15], 8, 260),
    place("bck_btn", sym("backArt", 1, [rect(100, 60, "< back", "#FFE0B0", stroke="#806040")]), [2, 15], 10, 10),
]
BAR = [
    place("inventory", "inventoryBar", [2, 15], 0, 0),
    place("prevInv", sym("prevArrow", 1, [rect(60, 60, "<", "#D0D0D0", captionSize=24)]), [2, 15], 300, 579,
          alpha=0.5),
    place("prev_hit", "arrowOff", [2, 15], 300, 579),
    place("nextInv", sym("nextArrow", 1, [rect(60, 60, ">", "#D0D0D0", captionSize=24)]), [2, 15], 787, 579,
          alpha=0.5),
    place("next_hit", "arrowOff", [2, 15], 787, 579),
]

# --- the level's behaviour and frame scripts -----------------------------------------------------
HOTSPOTS = {"bg1_hit1": "zs1", "bg1_hit2": "zs6", "bg1_hit3": "zs9", "bg1_hit4": "zs10", "bg2_hit1": "zs2",
            "bg2_hit2": "zs3", "bg2_hit3": "zs5", "bg2_hit4": "zs4", "bg2_hit5": "zs8", "bg2_hit6": "zs12",
            "bg2_hit7": "zs11"}
# Close-up switches: panel item -> (switch, flag); each acts once, while its flag is clear.
SWITCHES = {6: ("firstAidBox", "d5"), 7: ("glove", "d6"), 8: ("crutch", "d8"), 9: ("clue1", "d17"),
            10: ("iceBag", "d10"), 12: ("electrodeBox", "d12"), 16: ("tablet", "d14"), 17: ("cluePaper2", "d15"),
            20: ("bandAid", "d19")}
PANEL_ITEMS = [1, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22, 23]


def panel_entry(n):
    e = {"panel": f"panelMc{n}", "item": n, "close": f"closeMc{n}"}
    on_open = []
    if n in SWITCHES:
        sw, flag = SWITCHES[n]
        on_open.append({"do": "wire", "target": sw, "handler": "tap", "if": f"frame({sw}) == 1",
                        "on": [{"do": "goto", "target": sw, "frame": 2, "if": "!" + flag},
                               {"do": "set", "flag": flag}]})
    if n == 7:
        on_open.append({"do": "set", "flag": "dummyVar12", "if": "d6"})
    if on_open:
        e["onOpen"] = on_open
    return e


def hide_if(target, flag):
    return {"do": "hide", "target": target, "if": flag}


def goto_if(target, frame, flag):
    return {"do": "goto", "target": target, "frame": frame, "if": flag}


def view(room, *steps):
    return ["stop", {"do": "view", "back": room}] + list(steps)


def pickup_view(room, n):
    return view(room, {"do": "wire", "target": f"thing{n}", "handler": "pickup"}, hide_if(f"thing{n}", f"temp{n}"))


def tap_hook(target, hook):
    return {"do": "wire", "target": target, "handler": "tap", "on": [{"do": "hook", "name": hook}]}


SCRIPTS = {
    "bg1": ["stop", "room", goto_if("fan", 8, "dummyVar1"), {"do": "wire", "target": "thing8", "handler": "pickup"},
            hide_if("redNeedle", "temp2"), hide_if("blueNeedle", "temp3"), hide_if("thing8", "temp8"),
            goto_if("glucosePack", 3, "d21")],
    "bg2": ["stop", "room", hide_if("yellowNeedle", "temp4"), hide_if("greenNeedle", "temp5"),
            goto_if("cupBoard", 3, "d11"), goto_if("table.draw1", 2, "dummyVar2"), goto_if("table.draw2", 2, "d9")],
    "zs1": view("bg1", tap_hook("fan", "getClueFunc1"), hide_if("fan.cluePaper1", "d7")),
    "zs2": view("bg2", {"do": "wire", "target": "needleBox", "handler": "use", "if": "d7 & temp1"}),
    "zs3": view("bg2", goto_if("table.draw1", 2, "dummyVar2"), goto_if("table.draw2", 2, "d9"),
                {"do": "restore", "tests": [{"if": "dummyVar2", "once": "dummyVar3",
                                             "then": [{"do": "consume", "item": 1}]}]},
                {"do": "hook", "name": "needleMarks"}),
    "zs4": view("bg2", {"do": "wire", "target": "cupBoardLock", "handler": "use"},
                goto_if("cupBoardLock", 3, "d11")),
    "zs5": view("bg2", goto_if("cupBoard", 3, "d11")),
    "zs6": view("bg1", {"do": "wire", "target": "glucosePack", "handler": "use"}, goto_if("glucosePack", 3, "d21")),
    "zs7": view("bg2"),
    "zs8": view("bg2", tap_hook("passWordZoom", "gotoPassWordZoomShot"), hide_if("passWordZoom", "d23"),
                goto_if("door", 2, "d23"), {"do": "consume", "item": 7, "if": "d23"}),
    "zs9": pickup_view("bg1", 3), "zs10": pickup_view("bg1", 2), "zs11": pickup_view("bg2", 5),
    "zs12": pickup_view("bg2", 4),
}
LEVEL = {
    "kind": "level", "number": 1, "items": 24, "glow": 30, "pointer": "click",
    "names": {"icon": "object", "iconSlot": "refId", "pickup": "thing", "taken": "temp", "nextArrow": "nextInv",
              "prevArrow": "prevInv", "back": "bck_btn", "panelBlocker": "stopPanel"},
    "flags": ["temp1..temp24"] + [f"extra{n}" for n in (7, 9, 11, 15, 16, 17, 20, 21, 23, 24)] +
             ["d1..d24", "dummyVar1..dummyVar14", "codeStep1..codeStep6", "colorVar1..colorVar4",
              "capsuleVar1..capsuleVar4", "desVar1..desVar3", "icePuzVar1..icePuzVar3"],
    "jumps": HOTSPOTS,
    "rooms": {"bg1": {"other": "bg2", "arrow": "nextBg", "start": True,
                      "hotspots": [h for h in HOTSPOTS if h.startswith("bg1")]},
              "bg2": {"other": "bg1", "arrow": "prevBg", "hotspots": [h for h in HOTSPOTS if h.startswith("bg2")]}},
    "startGame": {"call": "direct", "slotGlow": "every",
                  "blocker": [{"do": "hide", "target": "stop_mc"}, {"do": "hide", "target": "stopPanel"}]},
    "panels": {"openSeconds": 0.3, "closeSeconds": 0.5, "keepSelection": True,
               "list": [panel_entry(n) for n in PANEL_ITEMS]},
    "end": {"page": "escapepage"},
}
params = {k: v for k, v in LEVEL.items() if k not in ("kind", "number")}
level = Level(lib, 1, LABELS, frames=15, **params)
level.params = LEVEL
level.add(*(k for k in kids if k.get("name") not in ("panelMc%d" % n for n in range(1, 25))))
level.add(*CHROME, layer="chrome")
level.add(place("stopPanel", "cover", [2, 15], 0, 0, visible=False), layer="panelBlocker")
level.add(*BAR, layer="bar")
level.add(*panels, layer="panels")
level.add(place("stop_mc", "cover", [2, 15], 0, 0, visible=False), layer="blocker")
level.scripts = SCRIPTS

# --- scene clip steps (the framework's action vocabulary) ----------------------------------------
def offer(*pickups):
    # Wired one by one: the framework's "offer" knows only the pickups of levels 2 to 11.
    out = []
    for p in pickups:
        out += [{"do": "wire", "target": p, "handler": "pickup"}, {"do": "hide", "target": p, "if": "temp" + p[5:]}]
    return out
def step(frame, ms):
    return {"do": "goto", "frame": frame, "after": ms}
SCENE_STEPS = {
    # The fan of "zs1": 1.5 s from the tap to room 1 (frame 3 is never shown).
    "vnbcv_2010": {"2": [{"do": "hide", "target": "level:bck_btn"}, step(4, 300)], "4": [step(5, 300)],
                   "5": [step(6, 300)], "6": [step(7, 300)], "7": [step(8, 300)],
                   "8": [{"do": "set", "flag": "dummyVar1"}, {"do": "jump", "label": "bg1"}]},
    "vnbcvcopy2_1638": {"8": offer("thing1")},
    "bvcvbcnvcopy3_1963": {"1": ["stop", {"do": "hook", "name": "needleMarks"}]},
    "nbmn_1940": {"2": offer("thing6")},
    "vcnvxbnvcopy4_2024": {"2": [step(3, 200)], "3": offer("thing12")},
    "vcnvxbnv_1972": {"3": offer("thing13", "thing14", "thing18", "thing19") + [
        {"do": "hide", "target": "thing12", "if": "temp12"}]},
    "w33t3tcopy_2029": {"2": [step(3, 100)], "3": offer("thing22")},
    "w33t3tcopy3_1624": {"3": [{"do": "hide", "target": "plasticClue", "if": "temp22"}]},
    "hvfnbvcopy2_1720": {"2": offer("thing7")},
    "er3ey34ycopy6_1755": {"2": [step(3, 300)], "3": offer("thing9")},
    "vnvcnvbccopy7_1731": {"2": [step(3, 300)], "3": offer("thing11")},
    "hvvncbcopy_1764": {"2": offer("thing17")},
    "vhcxjvnmbcopy3_1820": {"2": offer("thing23")},
    "vcnvmcvncopy5_1816": {"2": offer("thing24")},
    "hvvbnvbcopy2_1727": {"2": [step(3, 300)], "3": [{"do": "wire", "target": "clueMc", "handler": "use"}],
                          "4": [{"do": "wire", "target": "glove4", "handler": "tap",
                                 "on": [{"do": "set", "flag": "d24"}, {"do": "goto", "frame": 5}]}]},
    "hbgtfh_1819": {"1": [{"do": "wire", "target": "plasticBag", "handler": "tap",
                           "on": [{"do": "goto", "target": "plasticBag", "frame": 2, "if": "!dummyVar11"},
                                  {"do": "set", "flag": "dummyVar11"}]}]},
    "hbtfgh_1815": {"1": [{"do": "wire", "target": "finalClue", "handler": "tap",
                           "on": [{"do": "goto", "target": "finalClue", "frame": 2, "if": "!d22"},
                                  {"do": "set", "flag": "d22"}]}]},
    # The door: the level side of the level end, then the level-complete page 300 ms later.
    "vhvcnmb_1911": {"2": [{"do": "hide", "target": "level:bck_btn"}, {"do": "hide", "target": "level:stop_mc"},
                           {"do": "hide", "target": "root:options"}, {"do": "score"}, {"do": "inc"},
                           {"do": "endLevel", "after": 300}]},
}
for name, steps in SCENE_STEPS.items():
    acts = dict(symbols[name].get("actions", {}))
    for frame, lst in steps.items():
        acts[frame] = (acts.get(frame, []) + [a for a in lst if a != "stop"]) if frame == "1" else lst
    acts.setdefault("1", ["stop"])
    if "stop" not in acts["1"]:
        acts["1"] = ["stop"] + acts["1"]
    symbols[name]["actions"] = acts

# --- rule tables ----------------------------------------------------------------------------------
SPENT = [(24, [23]), (23, [22]), (21, [19, 20]), (20, [18]), (17, [16]), (16, [14]), (15, [13]), (9, [8]),
         (7, [6]), (11, [10])]
needle_check = {"do": "after", "ms": 300, "then": [{"do": "hook", "name": "getFirstAidBoxFunc1"}]}
use = [{"item": n, "view": "zs2", "flag": f"d{n - 1}",
        "then": [{"do": "clearGlow"}, {"do": "consume"}, {"do": "hook", "name": "needleMarks"}, needle_check]}
       for n in (2, 3, 4, 5)]
use += [{"item": 11, "view": "zs4", "flag": "d11",
         "then": [{"do": "clearGlow"}, {"do": "consume"}, {"do": "goto", "target": "level:cupBoardLock", "frame": 2}]},
        {"item": 21, "view": "zs6", "flag": "d21",
         "then": [{"do": "clearGlow"}, {"do": "consume"}, {"do": "goto", "target": "level:glucosePack", "frame": 2},
                  {"do": "interstitial"}]},
        {"item": 24, "needs": ["panelVar", "dummyVar12"], "flag": "dummyVar13",
         "then": [{"do": "clearGlow"}, {"do": "consume"}, {"do": "goto", "target": "level:panelMc7.glove",
                                                            "frame": 4}]}]
def icon_goto(n, f, cond):
    return {"do": "goto", "target": f"icon:{n}", "frame": f, "if": cond}
def icon_show(n, cond):
    return {"do": "show", "target": f"icon:{n}", "if": cond}
def cells(path, prefix, count, cond):
    return [{"do": "goto", "target": f"level:{path}.{prefix}{k}", "frame": 1, "if": cond} for k in range(1, count + 1)]
close_rule = [icon_goto(6, 2, "d5"), icon_show(6, "!temp7"), icon_goto(7, 3, "d6"), icon_show(8, "!temp9"),
              icon_goto(8, 2, "d8"), icon_goto(10, 3, "d10"), icon_show(10, "!temp11"), icon_goto(12, 2, "d12"),
              icon_show(9, "!d9"), icon_goto(9, 2, "d17"), icon_show(13, "!temp15"), icon_goto(13, 2, "d18"),
              icon_show(1, "!dummyVar2"), icon_show(2, "!d1"), icon_show(3, "!d2"), icon_show(4, "!d3"),
              icon_show(5, "!d4"), icon_show(12, "!d18"), icon_goto(14, 2, "d13"), icon_show(15, "!d13")] + \
    cells("panelMc14.capsuleBox", "capsule", 4, "!d13") + \
    [icon_show(14, "!temp16"), icon_goto(16, 2, "d14"), icon_goto(17, 2, "d15"), icon_show(17, "!d16"),
     icon_show(16, "!temp17"), icon_goto(18, 2, "d16")] + cells("panelMc18.bandAidBox", "des", 3, "!d16") + \
    cells("panelMc13.flask", "color", 4, "!d18") + \
    [icon_show(18, "!temp20"), icon_goto(20, 2, "d19"),
     {"do": "goto", "target": "level:inventory.object19.object19", "frame": 2, "if": "d20 & temp20"},
     icon_show(22, "!temp23"), icon_show(23, "!temp24"), icon_goto(23, 2, "d22"), icon_goto(22, 2, "dummyVar11"),
     icon_goto(7, 4, "dummyVar13"), icon_show(19, "!temp21"), icon_show(20, "!temp21"), icon_goto(7, 5, "d24"),
     icon_show(7, "!dummyVar14 & temp7")]
LEVEL["panels"]["closeRule"] = close_rule
sym("level1Rules", 1, [], behaviour={
    "kind": "level1Rules", "spent": [{"taken": t, "consume": c, "latch": f"extra{t}"} for t, c in SPENT],
    "use": use})

level.finish()

# Every library of a load shares one name space: level 1's own art symbols carry its prefix.
lib.prefixed("level1", lambda n: n in ("level1", "level1Rules") or re.search(r"_\d+$", n))
lib.sort()


def build():
    return lib
