#!/usr/bin/env python3
"""Level 4: a clinic with a ticking bomb, as placeholder art.

The lock answers sit at the top, each next to the clue art that shows it; the locks and the clue
art both read them. The level kit writes assets/level4.json from this file:
python3 tools/levelkit/build_levels.py 4
"""
import math

from levelkit import KitError, Level, Library, button as kit_button, ellipse as kit_ellipse, place as kit_place
from levelkit import rect as kit_rect, text as kit_text
from levelkit.actions import restore
from levelkit.art import labelled

lib = Library("level4", header=["Level 4: a clinic, its bomb's countdown, four teeth, a drill box and a cylinder door.",
                                "Lock answers stand at the top of the source, next to the clue art that shows them."])

# --- answers and the clues that show them --------------------------------------------------------
SWITCH_STATES = ["down", "up"]
SWITCHES = [2, 1, 2, 2]  # tablet switches: the wires of "s3" read up, down, up, up
BOARD_CODE = [5, 2, 9]  # switch board lock: the note on the desk ("s4")
COLOURS = ["red", "green", "blue"]
COLOUR_FILLS = {"red": "#E06060", "green": "#60C060", "blue": "#6080E0"}
GLASS_CODE = [3, 1, 2]  # blood cupboard lock: the colours behind the test glass ("s21")
HOOK_CODE = [7, 3, 0, 6]  # hook cupboard lock: the wall note ("s24")
TOOL_CODE = [2, 8, 4, 1]  # tool cupboard lock: the code card (item 11's close-up)
# The four dials of "s17" and the card ("s12" to "s15") that tells each its way round.
FORWARD = ["r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9", "r10", "r1"]
BACKWARD = ["r1", "r10", "r9", "r8", "r7", "r6", "r5", "r4", "r3", "r2"]
DIALS = [(FORWARD, "ph14"), (BACKWARD, "ph15"), (FORWARD, "ph16"), (BACKWARD, "ph17")]
DIAL_CLUE = {FORWARD[0]: "turn the hand clockwise from mark 1 all the way round and let go on mark 1",
             BACKWARD[0]: "turn the hand anticlockwise from mark 1 round to mark 2 and let go on mark 2"}
COUNTDOWN = 60  # seconds; the time box adds 60 more at each visit

VIEW_W, STAGE_H = 1035, 659
LABELS = {"bg1": 2, "s1": 3, "s2": 4, "s3": 5, "s4": 6, "s43": 9, "s7": 10, "s8": 11, "s9": 12, "s10": 13,
          "s11": 14, "s12": 15, "s13": 16, "s14": 17, "s15": 18, "s16": 19, "s17": 20, "s18": 21, "s19": 22,
          "s20": 23, "s21": 24, "s22": 25, "s23": 26, "s24": 27, "s25": 28, "s26": 29, "s27": 30, "s29": 32,
          "s30": 33, "s31": 34, "s32": 35, "s33": 36, "s34": 37, "s35": 38, "s36": 39, "s37": 40, "s40": 44}
FRAMES = 44
HOTSPOTS = ["s2", "s4", "s43", "s8", "s9", "s12", "s13", "s14", "s15", "s16", "s19", "s20", "s22", "s24", "s25",
            "s27", "s31", "s35", "s36", "s40"]
BACK = {"s1": "bg1", "s2": "bg1", "s3": "s2", "s4": "bg1", "s43": "bg1", "s7": "s43", "s8": "bg1", "s9": "bg1",
        "s10": "bg1", "s11": "bg1", "s12": "bg1", "s13": "bg1", "s14": "bg1", "s15": "bg1", "s16": "bg1",
        "s17": "s16", "s18": "s16", "s19": "bg1", "s20": "bg1", "s21": "s20", "s22": "bg1", "s23": "s22",
        "s24": "bg1", "s25": "bg1", "s26": "s25", "s27": "bg1", "s29": "s35", "s30": "bg1", "s31": "bg1",
        "s32": "bg1", "s33": "bg1", "s34": "bg1", "s35": "bg1", "s36": "bg1", "s37": "s36", "s40": "bg1"}
JUMPS = {"hita1": "s3", "hita2": "s7", "hita3": "s10", "hita4": "s11", "hita5": "s17", "hita6": "s18",
         "hita7": "s23", "hita8": "s26", "hita9": "s30", "hita10": "s29", "hita11": "s32", "hita12": "s37",
         "hita14": "s33", "hits1": "s40", "hits3": "s34"}
TITLES = {"bg1": "the clinic", "s1": "behind the side door", "s2": "wire wall", "s3": "the wires", "s4": "the desk",
          "s43": "machine corner", "s7": "the machine's socket", "s8": "drip stand", "s9": "switch board",
          "s10": "switch board, close", "s11": "board lock", "s12": "card 1", "s13": "card 2", "s14": "card 3",
          "s15": "card 4", "s16": "drawer cabinet", "s17": "four dials", "s18": "the red box",
          "s19": "syringe table", "s20": "blood machine", "s21": "behind the test glass", "s22": "blood cupboard",
          "s23": "colour lock", "s24": "wall note", "s25": "hook cupboard", "s26": "hook cupboard lock",
          "s27": "the window", "s29": "tool cupboard", "s30": "tool cupboard lock", "s31": "tooth box",
          "s32": "the sockets", "s33": "drill box", "s34": "switch room", "s35": "far corner",
          "s36": "the exit", "s37": "cylinder lock", "s40": "fuse box"}

ITEMS = {1: "tablet case", 2: "fuse", 3: "needle", 4: "red key", 5: "blood sample", 6: "test tube",
         7: "crank handle", 8: "jaw cast D", 9: "jaw cast C", 10: "hook rod", 11: "code card", 12: "dental pliers",
         13: "battery", 14: "drill", 15: "drill bit", 16: "lock disc", 17: "jaw cast A", 18: "jaw cast B",
         19: "tooth 1", 20: "tooth 2", 21: "tooth 3", 22: "tooth 4"}
# The jaw casts' panels and the tooth each holds: panel, item, tooth clip, target.
TOOTH_PANELS = [(3, 17, 1), (4, 18, 2), (5, 9, 3), (6, 8, 4)]
SOCKET_CLASSES = ["uliklu_1096", "lu_1097", "khk_1099", "tyur_1098"]
SOCKET_TWINS = ["Symbol32copy7_864", "rhrt_866", "tyhyh_863", "socketTwin4"]
TOOTH_CLASSES = ["rdtgred_971", "ery_975", "rtcopy_979", "rtgre_983"]


def socket_flag(d, t):
    return f"ph{21 + 4 * d + t}"


symbols = lib.symbols
SHORT = {1: "case", 2: "fuse", 3: "needle", 4: "key", 5: "sample", 6: "tube", 7: "crank", 8: "cast D", 9: "cast C",
         10: "rod", 11: "card", 12: "pliers", 13: "battery", 14: "drill", 15: "bit", 16: "disc", 17: "cast A",
         18: "cast B"}

VIEW_FILL, ROOM_FILL = "#4E5E6E", "#5A4C3E"
BUTTON = {"fill": "#B8E0F0", "stroke": "#3A2A10", "strokeWidth": 3, "radius": 10}
TARGET = {"fill": "#F2E2A0", "stroke": "#3A2A10", "strokeWidth": 3, "radius": 10}
PROP = {"stroke": "#202020", "strokeWidth": 2, "radius": 6}


def rect(x, y, w, h, fill, caption=None, size=16, *, over=None, **kw):
    """Prop art: a box with a caption, at (x, y)."""
    return kit_rect(w, h, caption or "", fill, stroke=kw.pop("stroke", PROP["stroke"]),
                    stroke_width=kw.pop("strokeWidth", PROP["strokeWidth"]), radius=kw.pop("radius", PROP["radius"]),
                    size=size, ink=kw.pop("captionColour", None), over=over, x=x, y=y, **kw)


def text(x, y, w, h, words, size=20, colour="#FFFFFF", *, over=VIEW_FILL, **kw):
    return kit_text(words, w, h, size=size, ink=colour, over=over, x=x, y=y, **kw)


def button(name, x, y, w, h, caption, size=16, style=BUTTON, **kw):
    fill = kw.pop("fill", style["fill"])
    return kit_button(w, h, caption, fill, stroke=style["stroke"], stroke_width=style["strokeWidth"],
                      radius=style["radius"], size=size, name=name, x=x, y=y, **kw)


def place(name, symbol, x, y, **kw):
    return kit_place(name, symbol, x, y, **kw)


def sym(name, frames=1, children=(), actions=None, behaviour=None, labels=None):
    return lib.symbol(name, list(children), frames=frames, behaviour=behaviour, actions=actions, labels=labels)


def body(x, y, w, h, fill, caption, size=16, frames=None):
    """A prop's body with its caption in a strip along the top, clear of what lies on it."""
    return labelled(w, h, caption, fill, size=size, stroke=PROP["stroke"], radius=PROP["radius"], frames=frames,
                    x=x, y=y)


def states(captions, x, y, w, h, fills, size=16):
    """Art whose frame N shows captions[N-1] (a list of (frames, caption) pairs or plain captions),
    each caption in a strip along the top of its frame's body."""
    out = []
    for i, c in enumerate(captions):
        frames, cap = c if isinstance(c, tuple) else (i + 1, c)
        fill = fills[i] if isinstance(fills, list) else fills
        # Small state boxes hold nothing; larger props keep their words clear of what lies on them.
        out += body(x, y, w, h, fill, cap, size, frames) if h >= 60 else [dict(rect(x, y, w, h, fill, cap, size),
                                                                              frames=frames)]
    return out


def go(target, frame, **kw):
    return {"do": "goto", "target": target, "frame": frame, **kw}


def wire(target, handler, on=None):
    d = {"do": "wire", "target": target, "handler": handler}
    if on is not None:
        d["on"] = on
    return d


def hide(target, **kw):
    return {"do": "hide", "target": target, **kw}


def show(target, **kw):
    return {"do": "show", "target": target, **kw}


def setf(flag, **kw):
    return {"do": "set", "flag": flag, **kw}


def test(cond, *then, once=None):
    d = {"if": cond, "then": list(then)}
    if once:
        d["once"] = once
    return d


def steps(frames, delay=300):
    """Frame actions that step each of `frames` on to the next after `delay` ms."""
    return {str(f): [{"do": "goto", "frame": f + 1, "after": delay}] for f in frames}


# --- pickups and icons ---------------------------------------------------------------------------
for n in range(1, 19):
    sym(f"pickup{n}", 1, [rect(0, 0, 130, 70, "#FFF4B0", f"{ITEMS[n]} (take)", 16)], actions={})
    # Twins show what lies in a prop at the room's small size.
    sym(f"pickup{n}Seen", 1, [rect(0, 0, 64, 28, "#FFF4B0", SHORT[n], 14)], actions={})
ICON_STATES = {1: [ITEMS[1], "tablet case: switched"],
               12: ["pliers: empty"] + [f"pliers: tooth {t}" for t in range(1, 5)]}
for n in range(1, 23):
    caps = ICON_STATES.get(n, [ITEMS[n]])
    sym(f"icon{n}", len(caps), [dict(rect(0, 0, 84, 84, "#FFFFFF" if f == 1 else "#E8F4D0", c, 15),
                                     frames=f) for f, c in enumerate(caps, 1)],
        actions={"1": ["stop"]} if len(caps) > 1 else {})
sym("slot", 1, [rect(0, 0, 84, 84, "#5A4A3A")], actions={})
bar = []
for k in range(1, 31):
    bar.append(place(f"pos{k}", "slot", 0, (k - 1) * 92 if k <= 5 else 700 + (k - 6) * 92))
for n in range(1, 23):
    bar.append(place(f"obj{n}", f"icon{n}", 0.45, -428.6, fields={"id": n, "refid": 0, "pressed": 0}))
sym("inventoryBar", 1, bar, actions={})


def pickups(*items):
    return [f"object{n}" for n in items]


# --- decorations: a 50 ms rest on frame 1, then the frames at the display rate, round again -------
def decoration(name, frames, stops, caption, fills):
    kids = [dict(rect(0, 0, 150, 50, fills[(f - 1) % len(fills)], caption, 15), frames=f)
            for f in range(1, frames + 1)]
    first = (["stop"] if stops else []) + [{"do": "play", "after": 50}]
    sym(name, frames, kids, actions={"1": first, str(frames): [{"do": "goto", "frame": 1}]})


decoration("fvgfcopy10_1004", 20, False, "blinking lamp", ["#F0E080", "#D8C860", "#C0B040", "#D8C860"])
decoration("fvgfcopy11_1009", 10, False, "monitor light", ["#90E090", "#70C070"])
decoration("fvgfcopy12_999", 20, False, "warning light", ["#F0A0A0", "#E08080", "#D06060", "#E08080"])
decoration("fvgfcopy13_1003", 10, True, "pulse screen", ["#A0C8F0", "#80A8E0"])


# --- the wires of "s3" and the switches of the board ---------------------------------------------
def wire_clip(cls, control, flag, number, up):
    kids = [*body(0, 0, 180, 200, "#C8C0B0", f"wire {number}: loose", 16, frames=1),
            button(control, 20, 130, 140, 56, f"join wire {number}", 16, frames=1),
            *body(0, 0, 180, 200, "#D8F0C8", f"wire {number}: joined", 16, frames=2),
            dict(text(0, 120, 180, 60, f"switch {number}: {up}", 22, "#202020", bold=True, over="#D8F0C8"), frames=2)]
    sym(cls, 2, kids, behaviour={"kind": "tapStep", "control": control, "set": flag, "goto": 2})


for i, cls in enumerate(["Symbol36copy3_1014", "Symbol37copy4_1016", "Symbol38copy3_1018", "Symbol39copy3_1020"]):
    wire_clip(cls, f"longw{i + 1}", f"ph{i + 3}", i + 1, SWITCH_STATES[SWITCHES[i] - 1])

LAMP = sym("boardLamp", 2, [rect(0, 0, 48, 8, "#605040", frames=1), rect(0, 0, 48, 8, "#F0E070", frames=2)])
BOARD_SWITCHES = ["Symbol43copy3_1037", "jutjtu_1039", "ret_1041", "rty5_1040"]
for i, cls in enumerate(BOARD_SWITCHES):
    sym(cls, 2, [*body(0, 0, 170, 150, "#B0B8C0", f"switch {i + 1}: off", 16, frames=1),
                 button(f"boards{i + 1}", 20, 80, 130, 56, "turn on", 16, frames=1),
                 *body(0, 0, 170, 150, "#D0F0C0", f"switch {i + 1}: on", 16, frames=2)],
        behaviour={"kind": "tapStep", "control": f"boards{i + 1}", "set": f"ph{i + 10}", "goto": 2})
# The board's pictures: the room and "s9" show it with the switches' lamps.
for i in range(4):
    kids = [rect(0, 0, 48, 30, "#B0B8C0", "off", 14, frames=1), rect(0, 0, 48, 30, "#F0E070", "on", 14, frames=2)]
    if i:
        kids.append(place(f"ss{i}", LAMP, 0, 32))
    sym(f"boardSwitchPicture{i + 1}", 2, kids)
board_pic = [rect(0, 0, 200, 30, "#707880", "switch board: locked", 14, frames=1),
             rect(0, 0, 200, 30, "#8890A0", "switch board: open", 14, frames=2)]
board_pic += [place(f"s{i + 1}", f"boardSwitchPicture{i + 1}", i * 51, 34, frames=2) for i in range(4)]
sym("boardPicture", 2, board_pic)
board_live = [rect(0, 0, 720, 260, "#707880", "switch board: locked", 22, frames=1),
              rect(0, 0, 720, 260, "#8890A0", "", frames=2),
              dict(text(0, 4, 720, 34, "switch board: open", 22, "#202020", over="#8890A0"), frames=2)]
board_live += [place(f"s{i + 1}", cls, 10 + i * 178, 60, frames=2) for i, cls in enumerate(BOARD_SWITCHES)]
sym("boardLive", 2, board_live)

# Fans of the room: one per board switch, spinning once its switch is on.
FAN_FRAMES = ["off", "spinning |", "spinning /", "spinning -", "spinning \\"]
for i in range(4):
    sym(f"fan{i + 1}Art", len(FAN_FRAMES),
        states([f"fan {i + 1}: {w}" for w in FAN_FRAMES], 0, 0, 150, 34, ["#A0A8B0"] + ["#C8E8F8"] * 4, 14),
        actions={"1": ["stop"], str(len(FAN_FRAMES)): [{"do": "play", "frame": 2}]})

# --- machines, boxes and cupboards -----------------------------------------------------------------
# The machine of "s43" and "s7": the fuse arms its button, the button runs the drip ("s8").
sym("_789e56copy_1026", 3,
    states(["machine: no fuse", "machine: fuse in, button ready", "machine: running"], 0, 0, 420, 260,
           ["#B0B0C8", "#C8C8E0", "#D8F0D8"], 22) +
    [button("button1", 130, 170, 160, 64, "press the button", 16, frames=2)],
    actions={"1": ["stop"], "2": [wire("button1", "tap", [setf("ph8"), {"do": "goto", "frame": 3}])],
             "3": [{"do": "jump", "label": "s8", "after": 300}]})
sym("acmachinePicture", 3, states(["machine: no fuse", "machine: fuse in", "machine: running"], 0, 0, 190, 40,
                                  ["#B0B0C8", "#C8C8E0", "#D8F0D8"], 14))
# The drip stand: three drops run once the machine runs.
DROP = ["still", "drop", "drop.", "drop..", "drop...", "drip"]
sym("dripDrop", len(DROP), states([f"{w}" for w in DROP], 0, 0, 60, 30, "#C0E0F8", 14),
    actions={"1": ["stop"], str(len(DROP)): [{"do": "play", "frame": 2}]})
sym("glucoseBag", 2, states(["bag: full", "bag: dripping"], 0, 0, 190, 36, ["#E0F0F8", "#C0E8F8"], 14) +
    [place(f"jj{k}", "dripDrop", (k - 1) * 65, 40) for k in range(1, 4)])
sym("glucoseStand", 1, [place("glubot", "glucoseBag", 0, 0)], actions={})

# The red box of "s18" and its twin: the key turns in two steps, then the lid lifts.
RED = ["red box: locked", "key turning", "key turning", "red box: unlocked", "red box: open"]
RED_FILLS = ["#E07070", "#E89090", "#E89090", "#F0B0B0", "#F8D0D0"]
sym("vbxcvnmvccopy_1049", 5,
    states(RED, 0, 0, 440, 260, RED_FILLS, 22) + [button("clickbox", 140, 170, 160, 64, "lift the lid", 16, frames=4),
                                                  place("object3", "pickup3", 155, 150, frames=5)],
    actions={"1": ["stop"], **steps([2, 3]),
             "4": [wire("clickbox", "tap", [setf("ph18"), {"do": "goto", "frame": 5}]), hide("level:stop_mc")],
             "5": [{"do": "offer", "pickups": ["object3"]}]})
sym("ythn_853", 5, states(RED, 0, 0, 150, 30, RED_FILLS, 14) + [place("object3", "pickup3Seen", 0, 34, frames=5)],
    behaviour={"kind": "twin", "frame": 5, "pickups": ["object3"]})

# The blood syringe of "s19": the needle draws blood and leaves the sample.
sym("sirijnArt", 7, states(["plunger in"] * 6 + ["plunger drawn"], 0, 0, 140, 30, "#F0E0E0", 14))
sym("Symbol3copy22_896", 7, [dict(rect(0, 0, 160, 50, "#E8E8F0", "syringe", 14), frames=[1, 6]),
                              dict(rect(0, 0, 160, 50, "#F0C0C0", "syringe: full", 14), frames=7),
                              place("sirijn", "sirijnArt", 10, 54)])
DROPS = ["no drop", "drop", "drop", "drop falling", "drop falling", "drop in the tube"]
sym("bloodDrop", 6, states(DROPS, 0, 0, 160, 34, "#F0D0D0", 14))
BLOOD = ["syringe table: empty", "drawing blood", "drawing blood", "blood drawn"]
blood_kids = lambda big, pick: (states(BLOOD, 0, 0, big[0], big[1], ["#D8D0E0", "#E8C8D0", "#E8C8D0", "#F0D8D8"],
                                       big[2]) +
                                [place("drop1", "bloodDrop", 10, big[1] + 4), place("inject1", "Symbol3copy22_896",
                                                                                      big[0] - 170, big[1] + 4),
                                 place("object5", pick, 10, big[1] + 100, frames=4)])
sym("Symbol47copy3_1061", 4, blood_kids((440, 200, 22), "pickup5"),
    actions={"1": ["stop"], "2": [{"do": "goto", "frame": 3, "after": 300}],
             "3": [{"do": "goto", "frame": 4, "after": 300}, go("drop1", 4), go("inject1", 7),
                   go("inject1.sirijn", 7)],
             "4": [go("drop1", 6), {"do": "offer", "pickups": ["object5"]}, hide("level:stop_mc")]})
sym("bloodDropSmall", 6, states(["dry", "drop", "drop", "falling", "falling", "in tube"], 0, 0, 66, 28,
                                  "#F0D0D0", 14))
sym("sirijnSmall", 7, [dict(rect(0, 0, 64, 6, "#F0E0E0" if f < 7 else "#E06060"), frames=f) for f in range(1, 8)])
sym("syringeSmall", 7, [dict(rect(0, 0, 64, 28, "#E8E8F0", "syringe", 14), frames=[1, 6]),
                        dict(rect(0, 0, 64, 28, "#F0C0C0", "full", 14), frames=7),
                        place("sirijn", "sirijnSmall", 0, 30)])
sym("tygj_895", 4, states(["syringe: empty", "drawing blood", "drawing blood", "blood drawn"], 0, 0, 200, 30,
                          ["#D8D0E0", "#E8C8D0", "#E8C8D0", "#F0D8D8"], 14) +
    [place("drop1", "bloodDropSmall", 0, 34), place("inject1", "syringeSmall", 68, 34),
     place("object5", "pickup5Seen", 136, 34, frames=4)],
    actions={"1": ["stop"], "3": [go("drop1", 4), go("inject1", 7), go("inject1.sirijn", 7)],
             "4": [go("drop1", 6), {"do": "hideTaken", "pickups": ["object5"]}]})

# The blood machine of "s20": the test glass takes the sample, the check glass the tube.
TEST = ["test glass: empty", "sample in: press", "testing...", "tested: press again", "test tube ready"]
TEST_FILLS = ["#D0E0E8", "#E0E8F0", "#E0E8F0", "#E8F0F8", "#F0F8FF"]
sym("Symbol58copy_885", 5,
    states(TEST, 0, 0, 380, 200, TEST_FILLS, 18) +
    [button("injpress", 110, 120, 160, 64, "press the plunger", 15, frames=2),
     button("injpress1", 110, 120, 160, 64, "press once more", 15, frames=4),
     place("object6", "pickup6", 125, 120, frames=5)],
    actions={"1": ["stop"], "2": [wire("injpress", "tap", [setf("ph19"), {"do": "goto", "frame": 3}])],
             "3": [{"do": "goto", "frame": 4, "after": 300}],
             "4": [wire("injpress1", "tap", [setf("ph20"), {"do": "goto", "frame": 5}])],
             "5": [{"do": "offer", "pickups": ["object6"]}]})
CHECK = ["check glass: empty", "checking...", "check glass: a picture shows"]
sym("Symbol1copy23_883", 3,
    states(CHECK, 0, 0, 380, 200, ["#D0E0E8", "#E0E8F0", "#F0F0D0"], 18) +
    [button("testglas", 100, 120, 180, 64, "look through it", 16, frames=3)],
    actions={"1": ["stop"], "2": [{"do": "goto", "frame": 3, "after": 300}],
             "3": [wire("testglas", "tap", [setf("ph21"), {"do": "jump", "label": "s21"}]), hide("level:stop_mc")]})
sym("bdmachineLive", 1, [rect(0, 0, 820, 260, "#9098A8"), place("testglass", "Symbol58copy_885", 20, 40),
                         place("checkglass", "Symbol1copy23_883", 420, 40)], actions={})
sym("testglassPicture", 5, states(["test: empty", "sample in", "testing", "tested", "tube ready"], 0, 0, 92, 40,
                                  TEST_FILLS, 14))
sym("checkglassPicture", 3, states(["check: empty", "checking", "check: done"], 0, 0, 92, 40,
                                   ["#D0E0E8", "#E0E8F0", "#F0F0D0"], 14))
sym("bdmachinePicture", 1, [place("testglass", "testglassPicture", 0, 0),
                            place("checkglass", "checkglassPicture", 98, 0)], actions={})

# The window mat of "s27": the hook rod lifts four hooks in turn, then the card falls out.
WIN = ["window mat: hooked shut", "hook 1 to lift", "hook 2 to lift", "hook 3 to lift", "hook 4 to lift",
       "window mat: open"]
WIN_FILLS = ["#B8A890", "#C8B8A0", "#C8B8A0", "#C8B8A0", "#C8B8A0", "#E0D8C0"]
win_kids = states(WIN, 0, 0, 560, 240, WIN_FILLS, 22)
win_kids += [button(f"hock{k}", 20 + (k - 1) * 135, 150, 120, 64, f"lift hook {k}", 16, frames=k + 1)
             for k in range(1, 5)]
sym("Symbol22copy3_1083", 6, win_kids + [place("object11", "pickup11", 215, 150, frames=6)],
    actions={"1": ["stop"], **{str(k + 1): [wire(f"hock{k}", "tap", [setf(f"ph{21 + k}"),
                                                                       {"do": "goto", "frame": k + 2}])]
                               for k in range(1, 5)},
             "6": [{"do": "offer", "pickups": ["object11"]}]})
sym("uyhkjiu_875", 6, states(["window: shut", "hooks: 4 left", "hooks: 3 left", "hooks: 2 left", "hooks: 1 left",
                              "window: open"], 0, 0, 200, 30, WIN_FILLS, 14) +
    [place("object11", "pickup11Seen", 0, 34, frames=6)],
    behaviour={"kind": "twin", "frame": 6, "pickups": ["object11"]})


# The four drawers that the locks open, live and twin.
def drawer(live, twin, what, items, small=(200, 30), short=None):
    kids = lambda w, h, size, pick, step, what=what: (
        [rect(0, 0, w, h, "#A08060", f"{what}: locked", size, frames=1),
         rect(0, 0, w, h, "#C0A080", f"{what}: open", size, frames=2)] +
        [place(f"object{n}", f"pickup{n}{pick}", i * step, h + 4, frames=2) for i, n in enumerate(items)])
    sym(live, 2, kids(520, 160, 22, "", 180), behaviour={"kind": "holder", "frame": 2, "pickups": pickups(*items)})
    sym(twin, 2, kids(small[0], small[1], 14, "Seen", 68, short or what),
        behaviour={"kind": "twin", "frame": 2, "pickups": pickups(*items)})


drawer("Symbol23copy9_1048", "jtyuj_843", "drawer", [4, 17, 18])
drawer("Symbol23copy10_1072", "Symbol23copy7_794", "blood cupboard", [7, 8, 9])
drawer("Symbol23copy11_1080", "httg_783", "hook cupboard", [10])
drawer("Symbol23copy13_1086", "gj_1108", "tool cupboard", [12], small=(98, 44), short="tools")
for holder, cls in [("keydraw", "Symbol23copy9_1048"), ("keydrawTwin", "jtyuj_843"),
                    ("bloodcup", "Symbol23copy10_1072"), ("bloodcupTwin", "Symbol23copy7_794")]:
    sym(holder, 1, [place(holder.replace("Twin", "") + "1" if "draw" in holder else "bloodcup1", cls, 0, 0)],
        actions={})
sym("cupboard2", 1, [place("hockcup", "Symbol23copy11_1080", 0, 0)], actions={})
sym("cupboard2Twin", 1, [place("hockcup", "httg_783", 0, 0)], actions={})
sym("cupboard1", 1, [place("toolcup", "Symbol23copy13_1086", 0, 0)], actions={})
sym("cupboard1Twin", 1, [place("toolcup", "gj_1108", 0, 0)], actions={})

# The item-1 clip on the desk.
sym("Symbol19copy4_1022", 1, [place("object1", "pickup1", 0, 0)],
    behaviour={"kind": "holder", "frame": 1, "pickups": ["object1"]})

# The tablet box in item 1's close-up: the lid, then the four switches, then the fuse.
switch_cell = sym("switchCell", 2, states([f"switch: {s}" for s in SWITCH_STATES], 0, 0, 120, 120,
                                          ["#C0C0C0", "#F0E070"], 18))
sym("puzzled1", 1, [rect(-280, -110, 560, 220, "#506070"),
                    text(-270, -104, 540, 30, "tap a switch to flip it", 18, over="#506070")] +
    [place(f"z{k}", switch_cell, -265 + (k - 1) * 135, -64) for k in range(1, 5)],
    behaviour={"kind": "cellLock", "cell": "z", "cells": 4, "states": 2, "answer": SWITCHES,
               "gate": ["ph3", "ph4", "ph5", "ph6"], "solved": ["openswitch"],
               "moveOn": {"send": "panel1_mc.tabletbox", "frame": 3}})
sym("rtyhcopy2_963", 3,
    [*body(-300, -160, 600, 330, "#C8B090", "tablet box: shut", 22, frames=1),
     button("tabbox1", -90, 60, 180, 64, "open the lid", 18, frames=1),
     rect(-300, -160, 600, 330, "#D8C8A8", frames=2),
     dict(text(-290, -155, 580, 34, "tablet box: set the four switches", 22, "#302010", over="#D8C8A8"), frames=2),
     place("puzzled1", "puzzled1", 0, 30, frames=2),
     *body(-300, -160, 600, 330, "#E0F0D0", "tablet box: switched, a fuse lies inside", 22, frames=3),
     place("object2", "pickup2", -65, 60, frames=3)],
    actions={"1": ["stop", wire("tabbox1", "tap", [setf("ph7"), {"do": "goto", "frame": 2}])],
             "3": [{"do": "offer", "pickups": ["object2"]}]})


def panel_art(name, title, kids, number):
    return sym(name, 1, [rect(-420, -260, 840, 520, "#F4ECD8"),
                         text(-400, -250, 700, 44, title, 28, "#302010", over="#F4ECD8")] + kids +
               [button(f"close{number}", 330, -254, 80, 64, "close \u2715", 18, fill="#E07060")], actions={})


panel_art("panel1Art", "tablet case", [place("tabletbox", "rtyhcopy2_963", 0, 40)], 1)
panel_art("panel2Art", "code card", [
    rect(-300, -150, 600, 300, "#FFFFFF", "tool cupboard code: " + " ".join(map(str, TOOL_CODE)), 32)], 2)

# The tooth clips of the jaw casts: the empty pliers pull the tooth out onto their icon.
for (panel, item, t), cls in zip(TOOTH_PANELS, TOOTH_CLASSES):
    sym(cls, 3, [*body(-300, -170, 600, 300, "#F0E0E0", f"jaw cast with tooth {t}", 22, frames=[1, 2]),
                 *body(-300, -170, 600, 300, "#F8F0F0", f"jaw cast: tooth {t} pulled", 22, frames=3),
                 place(f"object{18 + t}", sym(f"tooth{t}Art", 1, [rect(0, 0, 110, 60, "#FFFFFF",
                                                                       f"tooth {t}", 18)], actions={}),
                       -55, 10),
                 button(f"hitobj{6 + t}", -120, 80, 240, 64, "pull the tooth (use pliers)", 15, TARGET,
                        frames=1)],
        actions={"1": ["stop", wire(f"hitobj{6 + t}", "use")], "2": [{"do": "goto", "frame": 3, "after": 300}],
                 "3": [hide(f"object{18 + t}"), setf(f"n{18 + t}"), hide("level:stop_mc"),
                       go("icon:12", t + 1), {"do": "showIcon", "item": 12}]})
    panel_art(f"panel{panel}Art", ITEMS[item], [place(f"teeths{t}", cls, 0, 30)], panel)

# The sockets: tooth t sets in over frames 4t-2 .. 4t, the rest frame sets the socket's flag.
for d, (cls, twin) in enumerate(zip(SOCKET_CLASSES, SOCKET_TWINS), 1):
    caps = [(1, "empty")] + [(f, f"tooth {(f + 2) // 4} going in") for f in range(2, 17) if f % 4 in (2, 3)] + \
           [(4 * t, f"tooth {t}") for t in range(1, 5)]
    caps.sort()
    art = lambda w, h, size: [dict(rect(0, 0, w, h, "#FFFFFF" if f == 1 else "#F0F0D0", c, size), frames=f)
                              for f, c in caps]
    acts = {str(4 * t): [setf(socket_flag(d, t)), hide("level:stop_mc")] for t in range(1, 5)}
    sym(cls, 16, [rect(0, -30, 150, 26, "#D8D0C0", f"socket {d}", 15)] + art(150, 90, 16), actions=acts,
        behaviour={"kind": "stepped", "runs": [[4 * t - 2, 4 * t] for t in range(1, 5)]})
    sym(twin, 16, [dict(rect(0, 0, 98, 24, "#FFFFFF" if f == 1 else "#F0F0D0",
                             "empty" if f == 1 else f"tooth {(f + 2) // 4}", 14), frames=f) for f in range(1, 17)])
sym("teethbox1Live", 1, [place(f"dental{d}", cls, 10 + (d - 1) * 170, 40) for d, cls in enumerate(SOCKET_CLASSES, 1)],
    actions={})
sym("teethbox1Twin", 1, [place(f"dental{d}", cls, (d - 1) % 2 * 102, (d - 1) // 2 * 25)
                         for d, cls in enumerate(SOCKET_TWINS, 1)],
    actions={})
sym("Symbol30copy5_1075", 2,
    [rect(0, 0, 700, 180, "#E8E0D0", "", frames=1), dict(text(0, 140, 700, 34, "tooth box: shut", 20, "#302010", over="#E8E0D0"),
                                                          frames=1),
     rect(0, 0, 700, 180, "#F0F0E0", "", frames=2), dict(text(0, 140, 700, 34, "tooth box: open", 20, "#302010", over="#F0F0E0"),
                                                          frames=2),
     place("teethbox1", "teethbox1Live", 0, 0)] +
    [place(f"object{n}", f"pickup{n}", 20 + i * 230, 190, frames=2) for i, n in enumerate([13, 14, 15])],
    behaviour={"kind": "holder", "frame": 2, "pickups": pickups(13, 14, 15)})
sym("ytu_860", 2, [place("teethbox1", "teethbox1Twin", 0, 0)] +
    [place(f"object{n}", f"pickup{n}Seen", i * 68, 52, frames=2) for i, n in enumerate([13, 14, 15])],
    behaviour={"kind": "twin", "frame": 2, "pickups": pickups(13, 14, 15)})

# The drill box: the drill (2..8), the bit (9..12), the battery and the long drilling (13..36).
def drill_caption(f):
    if f == 1:
        return "drill box: a bomb's wires inside"
    if f < 8:
        return "fitting the drill..."
    if f == 8:
        return "drill fitted: add the bit"
    if f < 12:
        return "fitting the bit..."
    if f == 12:
        return "bit fitted: add the battery"
    if f < 36:
        return f"drilling... {round(100 * (f - 12) / 24)}%"
    return "wires cut: the bomb is defused"


DRILL_FILLS = lambda f: "#C0C8D0" if f == 1 else "#D8E0E8" if f < 36 else "#D0F0D0"
drill_acts = {"8": [hide("level:stop_mc"), wire("hitobj16", "use")],
              "12": [hide("level:stop_mc"), wire("hitobj17", "use")],
              "36": [hide("level:stop_mc"), {"do": "hook", "name": "sidfun"}]}
sym("kyytkiy_1101", 36,
    [part for f in range(1, 37) for part in body(0, 0, 600, 220, DRILL_FILLS(f), drill_caption(f), 22, frames=f)] +
    [button("hitobj16", 40, 140, 240, 64, "bit holder (use a bit)", 15, TARGET, frames=[8, 36]),
     button("hitobj17", 320, 140, 240, 64, "battery slot (use a battery)", 15, TARGET, frames=[12, 36])],
    actions=drill_acts, behaviour={"kind": "stepped", "runs": [[2, 8], [9, 12], [13, 36]]})
sym("Symbol27copy3_857", 36, [dict(rect(0, 0, 98, 44, DRILL_FILLS(f), "drill box" if f < 36 else "drill box: done",
                                        14), frames=f) for f in range(1, 37)])

# The countdown: the time box starts it and adds time; the blast and the replay panel end it.
# The adder lights once it has added its minute.
sym("ghj_1104", 2, [rect(0, 0, 12, 48, "#808080", frames=1), rect(0, 0, 12, 48, "#60E060", frames=2)],
    actions={"1": ["stop"], "2": [{"do": "add", "field": "timeCount1", "by": 60}]})
sym("xczdfdg_1103", 2,
    [rect(0, 0, 230, 52, "#404040", "bomb timer: off", 15, captionColour="#FFFFFF", frames=1),
     rect(0, 0, 230, 52, "#602020", "", frames=2),
     dict(text(2, 6, 56, 40, "timer on", 14, "#FFFFFF", wrap=True, over="#602020"), frames=2),
     place("inc_button", "ghj_1104", 56, 2, frames=2),
     button("timecc", 70, 2, 156, 48, "add 60 seconds", 15, frames=2)],
    actions={"1": ["stop"], "2": [{"do": "hook", "name": "timerFunc"},
                                  wire("timecc", "tap", [setf("ph45"), go("inc_button", 2)])]})
# The blast's end slides the replay panel in; its button leaves with level 4's clock stopped.
TWEEN_IN = {"do": "tween", "target": "level:panel7_mc", "x": 549.9, "y": 303.85, "seconds": 1}
PAGE_OUT = {"do": "page", "label": "levelpage"}
BLAST = ["", "BOOM", "BOOM!", "BOOM!!", "the bomb went off", "the bomb went off"]
sym("Symbol4copy8_987", 6, [dict(rect(0, 0, 700, 180, "#F08030", c, 40), frames=f)
                            for f, c in enumerate(BLAST, 1) if f > 1],
    behaviour={"kind": "animation", "last": 6,
               "end": [hide("root:options"), TWEEN_IN]})
sym("hrty6copy_989", 1,
    [rect(-560, -310, 1160, 670, "#301010E8"),  # from its open place it covers the whole stage
     text(-500, -120, 1000, 60, "time is up: the bomb went off", 40, bold=True, over="#301010"),
     text(-500, -40, 1000, 40, "try the level again from the level page", 24, over="#301010"),
     button("play_btn", -140, 60, 280, 80, "back to the level page", 20)],
    actions={"1": [wire("play_btn", "tap", [PAGE_OUT])]})

# The barrier of "s1": laser lines around the lock disc until the bomb is defused.
sym("laserAcross", 1, [rect(0, 0, 70, 12, "#FF3030")], actions={})
sym("laserDown", 1, [rect(0, 0, 12, 70, "#FF3030")], actions={})
sym("laserLight", 1, [rect(0, 0, 140, 40, "#FF8080", "laser lamp", 15)], actions={})

# The cylinder door: unlocked at "s37", turned there, and seen running at "s36" to the end.
DOOR = ["cylinder door: locked", "cylinder door: unlocked", "cylinder door: turning"]
sym("Symbol28copy13_1078", 3,
    states(DOOR, 0, 0, 500, 260, ["#8080A0", "#A0A0C0", "#C0C0E0"], 22) +
    [button("hitobj19", 130, 170, 240, 64, "crank socket (use a crank)", 15, TARGET, frames=2)],
    actions={"1": ["stop"], "2": [wire("hitobj19", "use")],
             "3": [{"do": "after", "ms": 300, "then": [hide("level:stop_mc"), {"do": "jump", "label": "s36"}]}]})
EXIT = ["exit door: locked", "exit door: unlocked"] + ["exit door: opening..."] * 10 + ["exit door: open, you are out"]
exit_acts = {"1": ["stop"], "3": [{"do": "goto", "frame": 4, "after": 300}, show("level:stop_mc")],
             **steps(range(4, 13))}
sym("rtgf_1111", 13, [dict(rect(0, 0, 600, 300, "#8080A0" if f < 13 else "#D0F0D0", c, 24), frames=f)
                      for f, c in enumerate(EXIT, 1)],
    behaviour={"kind": "levelEnd", "frame": 13}, actions=exit_acts)
sym("cylinderPicture", 3, states(["exit: locked", "exit: unlocked", "exit: open"], 0, 0, 190, 40,
                                 ["#8080A0", "#A0A0C0", "#C0C0E0"], 14))
sym("sideDoor", 2, states(["door: shut", "door: open"], 0, 0, 118, 40, ["#907050", "#C0A080"], 14))


# --- the locks ---------------------------------------------------------------------------------------
def wheel(name, captions, fills, w=96, size=26):
    return sym(name, len(captions), [dict(rect(0, 0, w, w, fills[i] if isinstance(fills, list) else fills, c, size),
                                          frames=i + 1) for i, c in enumerate(captions)])


DIGIT = wheel("digitWheel", [str(d) for d in range(10)], "#FFFFFF")
COLOUR = wheel("colourWheel", COLOURS, [COLOUR_FILLS[c] for c in COLOURS], size=20)


def cell_lock(name, title, code, cell, states_n, gate, solved, move_on, consume=None):
    n = len(code)
    kids = [rect(-440, -250, 880, 500, "#3A4A5A"), text(-420, -240, 840, 44, title, 28, over="#3A4A5A"),
            text(-420, 190, 840, 40, "tap a wheel to turn it", 20, "#D8E0E8", over="#3A4A5A")]
    kids += [place(f"z{k}", cell, -n * 55 + 7 + (k - 1) * 110, -65) for k in range(1, n + 1)]
    row = {"kind": "cellLock", "cell": "z", "cells": n, "states": states_n, "answer": code, "gate": gate,
           "solved": solved, "moveOn": move_on}
    if consume:
        row["consume"] = consume
    sym(name, 1, kids, behaviour=row)


digits = lambda code: [d + 1 for d in code]
cell_lock("puzzled2", "switch board lock", digits(BOARD_CODE), DIGIT, 10, ["ph3"], ["opennumber"], {"jump": "s10"})
cell_lock("puzzled3", "blood cupboard lock", GLASS_CODE, COLOUR, 3, ["ph21"], ["opengem"], {"jump": "s22"})
cell_lock("puzzled4", "hook cupboard lock", digits(HOOK_CODE), DIGIT, 10, ["ph42"], ["openclues"], {"jump": "s25"})
cell_lock("puzzled5", "tool cupboard lock", digits(TOOL_CODE), DIGIT, 10, ["n11"], ["opentool"], {"jump": "s29"},
          consume="freefun1")

# The sweep dials: ten marks clockwise from the top, the hand resting on mark 1.
DIAL_R, MARK = 86, 30
NEEDLE_ANGLE = -95  # the art points here at rotation 0; the dial adds 95 to the pointer's angle


def mark_centre(k):
    a = math.radians(-90 + (k - 1) * 36)
    return DIAL_R * math.cos(a), DIAL_R * math.sin(a)


def polar(r, deg):
    return r * math.cos(math.radians(deg)), r * math.sin(math.radians(deg))


sym("dialMark", 1, [rect(0, 0, MARK, MARK, "#F0D040")], actions={})
sym("needleTip", 1, [rect(0, 0, 20, 20, "#F04040")], actions={})
kx, ky = polar(DIAL_R * 0.45, NEEDLE_ANGLE)
tx, ty = polar(DIAL_R, NEEDLE_ANGLE)
sym("dialNeedle", 1, [rect(0, -8, DIAL_R, 16, "#303030", rotation=NEEDLE_ANGLE),
                      kit_ellipse(52, 52, "drag", "#505050", stroke="#202020", size=14, x=kx - 26, y=ky - 26),
                      place("hit", "needleTip", round(tx - 10, 2), round(ty - 10, 2))], actions={})
for i, (chain, gate) in enumerate(DIALS, 1):
    kids = [kit_ellipse(250, 250, "", "#F8F4E8", stroke="#202020", stroke_width=3, x=-125, y=-125),
            text(-120, -175, 240, 34, f"dial {i}", 22)]
    for k in range(1, 11):
        x, y = mark_centre(k)
        kids.append(place(f"r{k}", "dialMark", round(x - MARK / 2, 2), round(y - MARK / 2, 2)))
    for k in range(1, 11):
        x, y = mark_centre(k)
        lx, ly = x * 1.33, y * 1.33
        kids.append(text(round(lx - 15, 2), round(ly - 11, 2), 30, 22, str(k), 16, "#202020", bold=True,
                         over="#F8F4E8"))
    kids.append(place("bigneedle", "dialNeedle", 0, 0, rotation=-90 - NEEDLE_ANGLE))
    sym(f"rotatepuzzle{i}", 1, kids,
        behaviour={"kind": "sweepDial", "chain": chain, "gate": gate, "solved": f"opensymbol{i}",
                   "moveOn": {"jump": "s16", "when": [f"opensymbol{k}" for k in range(1, 5)]}})

# --- the level ---------------------------------------------------------------------------------------
kids = []


def on(label_or_frames, child):
    child = dict(child)
    if isinstance(label_or_frames, list):
        child["frames"] = [LABELS.get(f, f) for f in label_or_frames]
    else:
        child["frames"] = LABELS.get(label_or_frames, label_or_frames)
    kids.append(child)


for label, frame in LABELS.items():
    on(label, rect(0, 0, VIEW_W, STAGE_H, ROOM_FILL if label == "bg1" else VIEW_FILL, strokeWidth=0, radius=0))
    on(label, text(200, 8, 620, 40, TITLES[label], 28, bold=True, over=ROOM_FILL if label == "bg1" else VIEW_FILL))
on(1, rect(0, 0, VIEW_W, STAGE_H, ROOM_FILL, strokeWidth=0, radius=0))

# Room: four rows of five places, each a picture above the button that goes there.
ROOM_PLACES = [  # hotspot number, button caption
    (1, "go to the wire wall"), (2, "go to the desk"), (3, "go to the machine"), (4, "go to the drip stand"),
    (5, "go to the switch board"),
    (6, "read card 1"), (7, "read card 2"), (8, "read card 3"), (9, "read card 4"), (10, "go to the cabinet"),
    (11, "go to the syringe"), (12, "go to the blood machine"), (13, "go to the blood cupboard"),
    (14, "read the wall note"), (15, "go to the hook cupboard"),
    (16, "go to the window"), (17, "go to the tooth box"), (18, "go to the far corner"), (19, "go to the exit"),
    (20, "go to the fuse box")]
CELL_W, CELL_H, TOP = 207, 134, 118


def cell_xy(n):
    col, row = (n - 1) % 5, (n - 1) // 5
    return col * CELL_W + 8, TOP + row * CELL_H


for n, caption in ROOM_PLACES:
    x, y = cell_xy(n)
    on("bg1", button(f"hit{n}", x, y + 82, 190, 48, caption, 15))
room_props = [
    (3, place("acmachine", "acmachinePicture", 0, 0)),
    (4, place("glucose1", "glucoseStand", 0, -10)),
    (5, place("board1", "boardPicture", 0, 0)),
    (6, place("fan1", "fan1Art", 20, 20)), (7, place("fan2", "fan2Art", 20, 20)),
    (8, place("fan3", "fan3Art", 20, 20)), (9, place("fan4", "fan4Art", 20, 20)),
    (10, place("keydraw", "keydrawTwin", 0, 0)),
    (11, place("blood1", "tygj_895", 0, 0)),
    (12, place("bdmachine", "bdmachinePicture", 0, 10)),
    (13, place("bloodcup", "bloodcupTwin", 0, 0)),
    (15, place("cupboard2", "cupboard2Twin", 0, 0)),
    (16, place("winmatt", "uyhkjiu_875", 0, 0)),
    (17, place("teethbox", "ytu_860", 0, 0)),
    (18, place("drillbox", "Symbol27copy3_857", 0, 0)),
    (18, place("cupboard1", "cupboard1Twin", 102, 0)),
    (19, place("cylinderdoor", "cylinderPicture", 0, 10)),
]
for n, prop in room_props:
    x, y = cell_xy(n)
    prop = dict(prop, x=prop.get("x", 0) + x - 4, y=prop.get("y", 0) + y)
    on("bg1", prop)
# The top row: the side door, the switch room, the fuse box, the time box and what darkness hides.
on("bg1", button("hits2", 8, 56, 150, 48, "try the side door", 15))
on("bg1", place("doors1", "sideDoor", 162, 60))
on("bg1", button("hits3", 288, 56, 180, 48, "go to the switch room", 15))
on("bg1", button("hits1", 476, 56, 160, 48, "look at the fuses", 15))
on("bg1", place("timebox", "xczdfdg_1103", 644, 54))
on("bg1", place("redbox", "ythn_853", 880, 54))
DARK = {"shape": "rect", "w": 220, "h": 130, "fill": "#101010F0", "stroke": "#000000", "strokeWidth": 0,
        "caption": "too dark to see here", "captionSize": 16, "captionColour": "#FFFFFF"}
x18, y18 = cell_xy(18)
on("bg1", dict(DARK, name="darklayer", x=x18 - 8, y=y18 - 6, w=207, h=134))
on("bg1", place("blast1", "Symbol4copy8_987", 160, 60))
x20, y20 = cell_xy(20)
on("bg1", place("deco1", "fvgfcopy10_1004", x20, y20 + 20))

# Views.
# A cage of twelve laser beams round the disc: four along the top, four along the bottom, two a side.
on("s1", place("object16", "pickup16", 452, 280))
CAGE = [("laserAcross", 370 + 75 * i, 220) for i in range(4)] + [("laserAcross", 370 + 75 * i, 396) for i in range(4)] + \
       [("laserDown", 350, 240 + 80 * i) for i in range(2)] + [("laserDown", 655, 240 + 80 * i) for i in range(2)]
for k, (art, x, y) in enumerate(CAGE, 1):
    on("s1", place(f"cr{k}", art, x, y))
on("s1", place("light1", "laserLight", 200, 230))
on("s1", place("light2", "laserLight", 700, 230))
on("s1", text(150, 460, 735, 40, "a laser cage guards the lock disc until the bomb is defused", 20))
on("s2", rect(180, 120, 680, 300, "#A09080", "a wall full of loose wires", 22))
on("s2", button("hita1", 400, 440, 240, 70, "look at the wires", 18))
on("s2", place("deco2", "fvgfcopy11_1009", 850, 540))
for k in range(1, 5):
    on("s3", place(f"wire{k}", ["Symbol36copy3_1014", "Symbol37copy4_1016", "Symbol38copy3_1018",
                                "Symbol39copy3_1020"][k - 1], 70 + (k - 1) * 230, 150))
on("s3", text(100, 400, 835, 40, "join every wire: each joined wire shows a tablet switch", 20))
on("s4", place("tabletholder", "Symbol19copy4_1022", 200, 260))
on("s4", rect(500, 200, 400, 180, "#FFFFF0", "note: switch board lock " + " ".join(map(str, BOARD_CODE)), 24))
on("s4", place("deco3", "fvgfcopy12_999", 850, 540))
on(["s43", "s7"], place("acmachine", "_789e56copy_1026", 300, 150))
on("s43", button("hita2", 760, 460, 240, 70, "look at the socket", 18))
on("s7", button("hitobj1", 760, 300, 240, 80, "fuse socket (put a fuse)", 16, TARGET))
on("s8", place("glucose1", "glucoseStand", 300, 200))
on("s8", place("cupboard1", "cupboard1Twin", 560, 200))
on("s9", place("board1", "boardPicture", 250, 200))
on("s9", button("hita3", 400, 400, 240, 70, "look closer", 18))
on("s10", place("board1", "boardLive", 150, 150))
on("s10", button("hita4", 400, 460, 240, 70, "look at its lock", 18))
on("s11", place("puzzled2", "puzzled2", 515, 330))
for i, card in enumerate(["s12", "s13", "s14", "s15"]):
    chain = DIALS[i][0]
    on(card, rect(170, 160, 700, 260, "#FFFFF0", "", radius=6))
    on(card, text(190, 190, 660, 40, f"dial {i + 1}:", 28, "#202020", bold=True, over="#FFFFF0"))
    on(card, text(190, 250, 660, 120, DIAL_CLUE[chain[0]], 24, "#202020", wrap=True, over="#FFFFF0"))
on("s16", place("keydraw", "keydraw", 180, 120))
on("s16", place("redbox", "ythn_853", 760, 120))
on("s16", button("hita5", 180, 420, 240, 70, "look at the dials", 18))
on("s16", button("hita6", 560, 420, 240, 70, "look at the red box", 18))
for i in range(1, 5):
    on("s17", place(f"rotatepuzzle{i}", f"rotatepuzzle{i}", 130 + (i - 1) * 258, 330))
on("s17", text(150, 520, 735, 34, "drag each hand by its knob; the cards tell each dial its way", 18))
on("s18", place("redbox", "vbxcvnmvccopy_1049", 150, 150))
on("s18", place("keydraw", "keydrawTwin", 600, 52, scaleX=1.5, scaleY=1.5))
on("s18", button("hitobj2", 700, 300, 240, 80, "red box lock (use a key)", 16, TARGET))
on("s19", place("blood1", "Symbol47copy3_1061", 150, 100))
on("s19", button("hitobj3", 700, 300, 240, 80, "syringe (fit a needle)", 16, TARGET))
on("s20", place("bdmachine", "bdmachineLive", 100, 100))
on("s20", button("hitobj4", 140, 400, 300, 70, "test glass (put a sample)", 16, TARGET))
on("s20", button("hitobj5", 540, 400, 300, 70, "check glass (put a tube)", 16, TARGET))
on("s21", rect(200, 130, 635, 320, "#F8F8F0", "", radius=6))
on("s21", text(220, 150, 595, 40, "a picture in the glass: three colours", 24, "#202020", over="#F8F8F0"))
for k, c in enumerate(GLASS_CODE):
    on("s21", rect(260 + k * 180, 230, 150, 150, COLOUR_FILLS[COLOURS[c - 1]], COLOURS[c - 1], 24))
on("s22", place("bloodcup", "bloodcup", 200, 150))
on("s22", button("hita7", 400, 440, 240, 70, "look at its lock", 18))
on("s23", place("puzzled3", "puzzled3", 515, 330))
on("s24", rect(200, 160, 635, 260, "#FFFFF0", "note: hook cupboard " + " ".join(map(str, HOOK_CODE)), 28))
on("s25", place("cupboard2", "cupboard2", 250, 150))
on("s25", button("hita8", 400, 440, 240, 70, "look at its lock", 18))
on("s26", place("puzzled4", "puzzled4", 515, 330))
on("s27", place("winmatt", "Symbol22copy3_1083", 100, 120))
on("s27", button("hitobj6", 700, 420, 260, 80, "window hooks (use a rod)", 16, TARGET))
on("s29", place("cupboard1", "cupboard1", 250, 150))
on("s29", button("hita9", 400, 440, 240, 70, "look at its lock", 18))
on("s30", place("puzzled5", "puzzled5", 515, 330))
on(["s31", "s32"], place("teethbox", "Symbol30copy5_1075", 170, 70))
on("s31", place("bloodcup", "bloodcupTwin", 170, 460, scaleX=1.5, scaleY=1.5))
on("s31", button("hita11", 700, 560, 240, 70, "look at the sockets", 18))
for d in range(1, 5):
    on("s32", button(f"hitobj{d + 10}", 175 + (d - 1) * 170, 240, 160, 70, f"socket {d} (set a tooth)", 15,
                     TARGET))
on("s33", place("drillbox", "kyytkiy_1101", 200, 120))
on("s33", button("hitobj15", 360, 420, 300, 70, "drill mount (use a drill)", 16, TARGET))
on("s34", rect(150, 120, 735, 360, "#303030", "", radius=6))
on("s34", button("hits4", 200, 200, 240, 80, "turn on the light", 18))
on("s34", place("timebox", "xczdfdg_1103", 600, 200))
on("s34", dict(DARK, name="darklayer", x=560, y=160, w=300, h=200))
on("s35", place("timebox", "xczdfdg_1103", 800, 70))
on("s35", place("doors1", "sideDoor", 60, 70, scaleX=2, scaleY=2))
on("s35", place("cupboard1", "cupboard1Twin", 60, 170, scaleX=2, scaleY=2))
on("s35", place("drillbox", "Symbol27copy3_857", 460, 170, scaleX=2, scaleY=2))
on("s35", button("hita10", 60, 400, 240, 70, "go to the tool cupboard", 16))
on("s35", button("hita14", 460, 400, 240, 70, "go to the drill box", 16))
on("s36", place("cylinderdoor", "rtgf_1111", 200, 110))
on("s36", button("hita12", 380, 450, 260, 70, "look at the lock", 18))
on("s37", place("cylinderdoor", "Symbol28copy13_1078", 250, 120))
on("s37", button("hitobj18", 700, 420, 260, 80, "door lock (put a disc)", 16, TARGET))
on("s40", rect(200, 150, 635, 260, "#E0E0D0", "fuse box: the light switch in the switch room has power now",
               22))
on("s40", place("deco4", "fvgfcopy13_1003", 850, 540))

# Every frame: the count, the back button, the bar, the blockers and the panels.
ALL = [2, FRAMES]
on(ALL, text(780, 14, 110, 34, "bomb: seconds left", 14, "#FFD040", wrap=True, name="time_label", visible=False))
on(ALL, {"name": "time_txt", "text": "", "x": 890, "y": 8, "w": 130, "h": 40, "size": 30, "colour": "#FFD040",
         "align": "centre", "bold": True})
on([3, FRAMES], button("backbtn", 10, 592, 150, 60, "\u25c0 back", 22, fill="#E8E8E8"))
on([1, FRAMES], button("prev_inv", 1042, 74, 100, 52, "\u25b2 up", 18, fill="#E8E8E8"))
on([1, FRAMES], button("next_inv", 1042, 596, 100, 52, "\u25bc down", 18, fill="#E8E8E8"))
for name, y in [("prev_hit", 74), ("next_hit", 596)]:
    on([1, FRAMES], dict(rect(1042, y, 100, 52, "#00000000", strokeWidth=0), name=name))
on([1, FRAMES], place("inventory", "inventoryBar", 1050, 134))
on([1, FRAMES], dict(rect(0, 0, VIEW_W, STAGE_H, "#00000070", strokeWidth=0, radius=0), name="panel_stop"))
for k in range(1, 7):
    on([1, FRAMES], place(f"panel{k}_mc", f"panel{k}Art", 580, 1500))
on([1, FRAMES], dict(rect(0, 0, 1147, STAGE_H, "#00000028", "please wait\u2026", 30, strokeWidth=0, radius=0, over="#404040",
                          captionColour="#FFFFFF"), name="stop_mc"))
# The replay panel lies above the blocker and covers the whole stage.
on([1, FRAMES], place("panel7_mc", "hrty6copy_989", 549.9, -700))


# --- frame scripts -------------------------------------------------------------------------------------
all_symbols = " & ".join(f"opensymbol{k}" for k in range(1, 5))
redbox_tests = [test("use2", go("redbox", 4)), test("ph18", go("redbox", 5))]
acmachine_tests = [test("use1", go("acmachine", 2)), test("ph8", go("acmachine", 3))]
testglass_tests = [test("use4", go("bdmachine.testglass", 2)), test("ph19", go("bdmachine.testglass", 4)),
                   test("ph20", go("bdmachine.testglass", 5))]
drill_tests = [test("use15", go("drillbox", 8)), test("use16", go("drillbox", 12)),
               test("use17", go("drillbox", 36))]
winmatt_tests = [test("use6", go("winmatt", 2))] + [test(f"ph{21 + k}", go("winmatt", k + 2)) for k in range(1, 5)]
socket_tests = [test(socket_flag(d, t), go(f"teethbox.teethbox1.dental{d}", 4 * t))
                for d in range(1, 5) for t in range(1, 5)]
drip = [{"do": "play", "target": f"glucose1.glubot.jj{k}", "frame": 2} for k in range(1, 4)] + \
       [go("glucose1.glubot", 2)]
# The board's picture: each switch shown on, and the lamps of switches 2 to 4.
board_picture_tests = [test(f"ph{10 + i}", go(f"board1.s{i + 1}", 2)) for i in range(4)] + \
                      [test(f"ph{11 + i}", go(f"board1.s{i + 2}.ss{i + 1}", 2)) for i in range(3)]
actions = {}
actions["bg1"] = [
    "room",
    hide("blast1"), show("blast1", **{"if": "ph44"}), {"do": "play", "target": "blast1", "frame": 2, "if": "ph44"},
    hide("hit6"), hide("hit7"), hide("hit8"), hide("hit9"),
    restore(*[test(f"ph{10 + i}", show(f"hit{6 + i}"), {"do": "play", "target": f"fan{i + 1}", "frame": 2})
              for i in range(4)]),
    restore(test("ph2", go("timebox", 2), hide("darklayer"))),
    wire("hits1", "jump"),
    wire("hits2", "tap", [go("doors1", 2), {"do": "jump", "label": "s1", "if": "ph47"}, setf("ph47")]),
    wire("hits3", "jump"),
    restore(test("ph47", go("doors1", 2)),
            *acmachine_tests, test("ph8", *drip),
            test("opennumber", go("board1", 2)),
            *board_picture_tests,
            test(all_symbols, go("keydraw.keydraw1", 2)),
            *redbox_tests,
            test("use3", go("blood1", 4), go("blood1.drop1", 6)),
            *testglass_tests,
            test("use5", go("bdmachine.checkglass", 3)),
            test("opengem", go("bloodcup.bloodcup1", 2)),
            test("openclues", go("cupboard2.hockcup", 2)),
            *winmatt_tests,
            test("opentool", go("cupboard1.toolcup", 2)),
            *drill_tests,
            *socket_tests,
            test("ph43", go("teethbox", 2)),
            test("use18", go("cylinderdoor", 2)), test("use19", go("cylinderdoor", 3)))]
views = {
    "s1": [restore(test("ph46", *[hide(f"cr{k}") for k in range(1, 13)], hide("light1"), hide("light2"),
                        {"do": "offer", "pickups": ["object16"]}))],
    "s2": [wire("hita1", "jump")],
    "s3": [restore(*[test(f"ph{k + 2}", go(f"wire{k}", 2)) for k in range(1, 5)])],
    "s4": [],
    "s43": [wire("hita2", "jump"), restore(test("use1", hide("hita2")), *acmachine_tests)],
    "s7": [wire("hitobj1", "use"), restore(test("use1", hide("hitobj1")), *acmachine_tests)],
    "s8": [restore(test("ph8", *drip), test("opentool", go("cupboard1.toolcup", 2)))],
    "s9": [wire("hita3", "jump"),
           restore(test("opennumber", go("board1", 2)), *board_picture_tests)],
    "s10": [wire("hita4", "jump"),
            restore(test("opennumber", hide("hita4"), go("board1", 2)),
                    *[test(f"ph{10 + i}", go(f"board1.s{i + 1}", 2)) for i in range(4)])],
    "s11": [],
    **{f"s{12 + i}": [setf(f"ph{14 + i}")] for i in range(4)},
    "s16": [wire("hita5", "jump"), wire("hita6", "jump"),
            restore(test(all_symbols, hide("hita5"), go("keydraw.keydraw1", 2)), *redbox_tests)],
    "s17": [],
    "s18": [wire("hitobj2", "use"),
            restore(test("use2", hide("hitobj2")), *redbox_tests, test(all_symbols, go("keydraw.keydraw1", 2)))],
    "s19": [wire("hitobj3", "use"), restore(test("use3", hide("hitobj3"), go("blood1", 4), go("blood1.drop1", 6)))],
    "s20": [wire("hitobj4", "use"), wire("hitobj5", "use"),
            restore(test("use4", hide("hitobj4")), test("use5", hide("hitobj5")), *testglass_tests,
                    test("use5", go("bdmachine.checkglass", 3)))],
    "s21": [],
    "s22": [wire("hita7", "jump"), restore(test("opengem", hide("hita7"), go("bloodcup.bloodcup1", 2)))],
    "s23": [],
    "s24": [setf("ph42")],
    "s25": [wire("hita8", "jump"), restore(test("openclues", hide("hita8"), go("cupboard2.hockcup", 2)))],
    "s26": [],
    "s27": [wire("hitobj6", "use"), restore(test("use6", hide("hitobj6")), *winmatt_tests)],
    "s29": [wire("hita9", "jump"), restore(test("opentool", hide("hita9"), go("cupboard1.toolcup", 2)))],
    "s30": [],
    "s31": [wire("hita11", "jump"),
            restore(test("ph43", hide("hita11")), test("opengem", go("bloodcup.bloodcup1", 2)), *socket_tests,
                    test("ph43", go("teethbox", 2)))],
    "s32": [*[wire(f"hitobj{10 + d}", "use") for d in range(1, 5)],
            restore(*[test(socket_flag(d, t), hide(f"hitobj{10 + d}"), go(f"teethbox.teethbox1.dental{d}", 4 * t))
                      for d in range(1, 5) for t in range(1, 5)])],
    "s33": [wire("hitobj15", "use"), restore(test("use15", hide("hitobj15")), *drill_tests)],
    "s34": [wire("hits4", "tap", [hide("hits4"), setf("ph2", **{"if": "ph1"}), go("timebox", 2, **{"if": "ph1"}),
                                  hide("darklayer", **{"if": "ph1"})]),
            restore(test("ph2", hide("hits4"), go("timebox", 2), hide("darklayer")))],
    "s35": [wire("hita10", "jump"), wire("hita14", "jump"),
            restore(test("ph2", go("timebox", 2)), test("ph47", go("doors1", 2)),
                    test("opentool", go("cupboard1.toolcup", 2)), *drill_tests)],
    "s36": [wire("hita12", "jump"),
            restore(test("use19", hide("hita12")), test("use18", go("cylinderdoor", 2)),
                    test("use19", go("cylinderdoor", 3)))],
    "s37": [wire("hitobj18", "use"),
            restore(test("use18", hide("hitobj18")), test("use18", go("cylinderdoor", 2)),
                    test("use19", go("cylinderdoor", 3)))],
    "s40": [setf("ph1")],
}
for label, script in views.items():
    actions[label] = [{"do": "view", "back": BACK[label]}] + script

# --- rules ---------------------------------------------------------------------------------------------
rules = [
    {"item": 2, "target": 1, "flag": "use1", "send": {"target": "acmachine", "frame": 2}, "hideTarget": True,
     "ad": True},
    {"item": 4, "target": 2, "flag": "use2", "blocker": True, "send": {"target": "redbox", "frame": 2},
     "hideTarget": True},
    {"item": 3, "target": 3, "flag": "use3", "blocker": True, "send": {"target": "blood1", "frame": 2},
     "hideTarget": True},
    {"item": 5, "target": 4, "flag": "use4", "send": {"target": "bdmachine.testglass", "frame": 2},
     "hideTarget": True, "ad": True},
    {"item": 6, "target": 5, "flag": "use5", "blocker": True, "send": {"target": "bdmachine.checkglass", "frame": 2},
     "hideTarget": True},
    {"item": 10, "target": 6, "flag": "use6", "send": {"target": "winmatt", "frame": 2}, "hideTarget": True},
]
for panel, item, t in TOOTH_PANELS:
    rules.append({"item": 12, "target": 6 + t, "if": "frame(icon) == 1", "flag": f"use{6 + t}", "blocker": True,
                  "send": {"target": f"panel{panel}_mc.teeths{t}", "frame": 2}, "use": "retain"})
all_filled = " & ".join(f"frame(teethbox.teethbox1.dental{d}) > 1" for d in range(1, 5))
for d in range(1, 5):
    for t in range(1, 5):
        rules.append({"item": 12, "target": 10 + d, "if": f"frame(icon) == {t + 1}", "flag": f"use{10 + t}",
                      "blocker": True,
                      "send": [{"target": "icon", "frame": 1},
                               {"target": f"teethbox.teethbox1.dental{d}", "frame": 4 * t - 2}],
                      "then": [{"do": "after", "ms": 800, "if": all_filled,
                                "then": [setf("ph43"), {"do": "consume", "item": 12}, {"do": "jump", "label": "s31"},
                                         {"do": "interstitial"}]}],
                      "hideTarget": True, "use": "keep"})
rules += [
    {"item": 14, "target": 15, "flag": "use15", "blocker": True, "send": {"target": "drillbox", "frame": 2},
     "hideTarget": True},
    {"item": 15, "target": 16, "flag": "use16", "blocker": True, "send": {"target": "drillbox", "frame": 9}},
    {"item": 13, "target": 17, "flag": "use17", "blocker": True, "send": {"target": "drillbox", "frame": 13}},
    {"item": 16, "target": 18, "flag": "use18", "send": {"target": "cylinderdoor", "frame": 2}, "hideTarget": True},
    {"item": 7, "target": 19, "flag": "use19", "blocker": True, "send": {"target": "cylinderdoor", "frame": 3},
     "ad": True},
]

# Rules are tested one after another in a tap, each seeing what the earlier ones did; at most one
# row may match an item, a target and a state, so that one tap fires one rule.
_seen = set()
for _r in rules:
    _key = (_r["item"], _r["target"], _r.get("if", ""))
    if _key in _seen:
        raise KitError(f"two rules for item {_key[0]} on target {_key[1]} under \"{_key[2]}\"")
    _seen.add(_key)


def tooth_close(item, tooth):
    return [{"do": "showIcon", "if": f"!n{tooth}"}, {"do": "consumeOnce", "latch": f"a{tooth}", "if": f"n{tooth}"}]


panels = [
    {"panel": "panel1_mc", "item": 1,
     "closeRule": [go("icon", 1, **{"if": "ph7"}), go("tabletbox", 1, **{"if": "ph7"}),
                   go("icon", 2, **{"if": "openswitch"}), go("tabletbox", 3, **{"if": "openswitch"}),
                   {"do": "showIcon", "if": "!n2"}, {"do": "consumeOnce", "latch": "a2", "if": "n2"}]},
    {"panel": "panel2_mc", "item": 11, "closeRule": ["showIcon"]},
] + [{"panel": f"panel{panel}_mc", "item": item, "closeRule": tooth_close(item, 18 + t)}
     for panel, item, t in TOOTH_PANELS]

behaviour = {
    "kind": "level", "number": 4, "items": 22,
    "flags": ["n1..n22", "use1..use19", "ph1..ph47", "openswitch", "opennumber", "opengem", "openclues", "opentool",
              "opensymbol1..opensymbol4", "fr1", "a2", "a19..a22", "opentime"],
    "fields": {"timeCount1": COUNTDOWN, "sid": 0},
    "hotspots": HOTSPOTS, "jumps": JUMPS,
    "startGame": {"blocker": [hide("stop_mc"), show("stop_mc", **{"if": "ph44"})]},
    "panels": {"list": panels},
    "rules": rules,
    "consumers": [{"flag": "opentool", "latch": "fr1", "items": [11]}],
}
level = Level(lib, 4, LABELS, frames=FRAMES, **{k: v for k, v in behaviour.items() if k not in ("kind", "number")})
level.add(*kids)
for label, script in actions.items():
    level.script(label, *script)
level.finish()
# Every library of a load shares one name space: level 4's own art symbols carry its prefix.
lib.prefixed("level4", lambda n: n == "level4" or "_" in n or n.startswith(("puzzled", "rotatepuzzle")))
lib.sort()


def build():
    return lib
