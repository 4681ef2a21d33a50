"""Level 5: a hotel lobby with a first-aid box, a reception desk and its side door, four lights,
a token box, a number door, a bottle door, a cupboard of twelve holes and a keypad exit.

The source of assets/level5.json (written by tools/levelkit/build_levels.py). The answers live in
answers.py, next to the words of the clue art that shows them; the scene clips in props.py, the
locks, dials and keypad in widgets.py.
"""
from answers import EXIT_CODE
from art5 import nav, pickup, target
from levelkit import Level, Library, backdrop, labelled, panel_art, place, rect, text
from levelkit.actions import goto, hide, restore, set_flag, show, test, wire
from levelkit.look import icon_boxes
from props import HOLES, RIGHT_HOLE, add_props, call_landing, hole_spot
from widgets import add_widgets

LABELS = ["bg1", "s1", "s2", "s3", "s4", "s5", "s6", "s43", "s7", "s8", "s9", "s10", "s11", "s12", "s13", "s14",
          "s15", "s16", "s17", "s18", "s19", "s20", "s21", "s22", "s23", "s24", "s25"]
W, H = 1035, 659  # the scene beside the bar
VIEW = "#4E5E6E"
HOTSPOTS = ["s1", "s4", "s43", "s9", "s11", "s12", "s13", "s14", "s15", "s16", "s18", "s19", "s25"]
BACK = {label: "bg1" for label in LABELS[1:]}
BACK.update({"s10": "s9", "s17": "s16"})

ITEMS = {1: "medicine box", 2: "bottle opener", 3: "rusty knife", 4: "liquid bottle", 5: "cleaning cloth",
         6: "tool box", 7: "screw driver", 8: "small key", 9: "office bag", 10: "phone", 11: "token", 12: "door key",
         13: "black box", 14: "ticket", 15: "brass key", 16: "box key", 17: "wooden peg", 18: "cup",
         19: "music box", 20: "exit card"}
# Icons that change with what was done in their close-up (frame N: looks[N-1]; None repeats).
ICON_STATES = {1: ["medicine box", "box: cap off", "box: open"], 3: ["rusty knife", None, None, None, None, None,
                                                                    "knife: clean"],
               4: ["liquid bottle", None, None, "bottle: open"], 6: ["tool box", "tool box: open"],
               9: ["office bag", "bag: unlocked", None, "bag: plate off", None, None, "bag: open"],
               10: ["phone", "phone: 1 key", "phone: 2 keys", "phone: 3 keys", "phone: called"],
               13: ["black box", None, "box: unlocked", "box: dial 1", "box: dial 2", "box: dial 3", "box: dial 4",
                    "box: open"]}

# The four light clues: where each view shows them (the room shows all four).
PANEL7_SCALE = 0.9
LIGHT_VIEWS = {"s12": [1, 2], "s13": [3], "s14": [4]}

RECEPTION_TESTS = [test("n11 & n12", goto("reception1", 3)), test("ph14", goto("reception1.reception3", 2)),
                   test("use21", goto("reception1.reception3", 5)), test("use22", goto("reception1.reception3", 8)),
                   test("n20", goto("reception1", 1))]


def behaviour():
    rules = [
        {"item": 2, "target": 1, "blocker": True, "send": {"target": "panel2_mc.liqbottle", "frame": 2}, "ad": True},
        {"item": 5, "target": 2, "blocker": True, "send": {"target": "panel3_mc.knife", "frame": 2}},
        {"item": 8, "target": 3, "send": {"target": "panel5_mc.officebag", "frame": 2}},
        {"item": 7, "target": 4, "blocker": True, "send": {"target": "panel5_mc.officebag", "frame": 3}},
        {"item": 11, "target": 5, "blocker": True, "send": {"target": "tokenbox", "frame": 2}, "hideTarget": True},
        {"item": 15, "target": 6, "blocker": True, "send": {"target": "bottdoor", "frame": 2}, "hideTarget": True,
         "ad": True},
        {"item": 12, "target": 7, "blocker": True, "send": {"target": "reception1.sidedoor.keyhole", "frame": 2},
         "hideTarget": True},
        {"item": 16, "target": 8, "blocker": True, "send": {"target": "panel7_mc.blackbox", "frame": 2}},
    ]
    for t in range(9, 21):
        hole = t - 8
        if hole == RIGHT_HOLE:
            rules.append({"item": 17, "target": t, "blocker": True,
                          "send": {"target": "cupboard1.cupsrt.holes7", "frame": 2}, "hideTarget": True})
        else:
            rules.append({"item": 17, "target": t, "blocker": True,
                          "send": {"target": f"cupboard1.holes{hole}", "frame": 2}, "hideTarget": True,
                          "use": "retain"})
    rules += [
        {"item": 18, "target": 21, "blocker": True, "send": {"target": "reception1.reception3", "frame": 3}},
        {"item": 19, "target": 22, "blocker": True, "send": {"target": "reception1.reception3", "frame": 6}},
        {"item": 20, "target": 23, "blocker": True, "send": {"target": "escapeway", "frame": 2}, "hideTarget": True,
         "ad": True},
    ]
    return dict(
        items=20,
        flags=["n1..n20", "use1..use23", "ph1..ph14", "phb", "phl", "phh1", "phcall", "opentool", "opennumber",
               "openblack1..openblack4", "arrbool1..arrbool4", "fr1", "fr2", "a4", "a5", "a7", "a10", "a11", "a19"],
        fields={"cut1": 0, "cut2": 0, "cut3": 0, "cut4": 0},
        lists={"pusharray": []},
        hotspots=HOTSPOTS,
        jumps={"hita1": "s10", "hita2": "s17"},
        startGame={"blocker": [hide("stop_mc"), show("stop_mc", when="phh1")]},
        onTake=[{"do": "consumeOnce", "latch": "a11", "item": 10, "if": "n11 & n12"}, {"do": "clearGlow"}],
        rules=rules,
        consumers=[{"flag": "opentool", "latch": "fr1", "items": 3}, {"flag": "opennumber", "latch": "fr2",
                                                                       "items": 14}])


def icons(lib):
    out = {}
    for n, name in ITEMS.items():
        looks = ICON_STATES.get(n, [name])
        if n == 14:
            from answers import TICKET_CODE, spaced
            looks = [f"ticket: {spaced(TICKET_CODE)}"]
        kids = icon_boxes(looks)
        out[n] = lib.symbol(f"icon{n}", kids, frames=len(looks), doc=f"the icon of item {n}, the {name}")
    return out


# --- the room ------------------------------------------------------------------------------------
COLS = [10, 216, 422, 628, 834]  # five 200-unit columns
ROWS = [58, 258, 458]
CELL_H = 140  # the prop's picture; its hotspot lies below


def room(level, lib):
    level.add(*backdrop(W, H, "#6A5A48", "the hotel lobby", frames="bg1"))
    c, r = COLS, ROWS
    lights = lib.symbol("lightsFrame", [rect(190, 140, "", "#403830", stroke="#202020", radius=6)])
    level.add(
        place("firstaidbox", "firstAidBoxTwin", c[0], r[0], frames="bg1"),
        place("object6", pickup(lib, 6, "tool box", 150, 56, seen=True), c[1] + 20, r[0] + 40, frames="bg1"),
        place("object9", pickup(lib, 9, "office bag", 150, 56, seen=True), c[2] + 20, r[0] + 40, frames="bg1"),
        place("reception1", "receptionTwin", c[3] - 4, r[0], frames="bg1"),
        place(None, lights, c[0], r[1], frames="bg1"),
        place("lt1", "light1", c[0] + 4, r[1] + 15, frames="bg1"),
        place("lt2", "light2", c[0] + 96, r[1] + 15, frames="bg1"),
        place(None, lights, c[1], r[1], frames="bg1"),
        place("lt3", "light3", c[1] + 50, r[1] + 15, frames="bg1"),
        place(None, lights, c[2], r[1], frames="bg1"),
        place("lt4", "light4", c[2] + 50, r[1] + 15, frames="bg1"),
        place("tokenbox", "tokenBoxTwin", c[3], r[1], frames="bg1"),
        place("numdoor", "numberDoorTwin", c[4], r[1], frames="bg1"),
        place("bottdoor", "bottleDoorTwin", c[0], r[2], frames="bg1"),
        place("cupboard1", "cupboardTwin", c[1], r[2], frames="bg1"),
        place("escapeway", "exitEnd", c[2], r[2], frames="bg1"))
    spots = [(1, "first-aid box", 0, 0), (2, "the side table", 1, 0), (3, "the armchair", 2, 0),
             (4, "the reception", 3, 0), (5, "its side door", 4, 0), (6, "lights 1 and 2", 0, 1),
             (7, "light 3", 1, 1), (8, "light 4", 2, 1), (9, "the token box", 3, 1), (10, "the number door", 4, 1),
             (11, "the bottle door", 0, 2), (12, "the cupboard", 1, 2), (13, "the exit", 2, 2)]
    for n, caption, col, row in spots:
        level.add(nav(f"hit{n}", caption, c[col], r[row] + CELL_H + 2, frames="bg1"))
    reception = [test("ph10", goto("reception1.reception2", 2))] + RECEPTION_TESTS[:1] + RECEPTION_TESTS[1:4] + \
                RECEPTION_TESTS[4:]
    level.script("bg1", "room", {"do": "hideTaken", "pickups": ["object6", "object9"]},
                 restore(test("ph1", goto("firstaidbox", 2)), test("use5", goto("tokenbox", 4)),
                         test("phb", goto("tokenbox", 5)), test("use6", goto("bottdoor", 4)),
                         test("opennumber", goto("numdoor", 2)), *reception,
                         test("use7", goto("reception1.sidedoor", 2)),
                         test("ph11", goto("reception1.sidedoor.switchbox", 2)),
                         test("ph11", *[goto(f"lt{k}", 2) for k in range(1, 5)]),
                         test("use15", goto("cupboard1.cups", 2)), test("use23", goto("escapeway", 6)),
                         test("phh1", hide("hit13"), goto("escapeway", 7))))


# --- the views -----------------------------------------------------------------------------------
def view(level, label, title, *children, fill=VIEW):
    level.add(*backdrop(W, H, fill, title, frames=label), *[dict(c, frames=label) for c in children])
    level.script(label, {"do": "view", "back": BACK[label]})


def views(level, lib):
    view(level, "s1", "the first-aid box", place("firstaidbox", "firstAidBox", 240, 120))
    level.script("s1", restore(test("ph1", goto("firstaidbox", 2))))
    view(level, "s4", "the side table", *labelled(600, 300, "a side table", "#8A6A4A", size=22, x=220, y=160),
         place("object6", pickup(lib, 6, "tool box", 220, 64), 410, 280))
    level.script("s4", {"do": "offer", "pickups": ["object6"]})
    view(level, "s43", "the armchair", *labelled(600, 300, "an armchair", "#7A4A4A", size=22, x=220, y=160),
         place("object9", pickup(lib, 9, "office bag", 220, 64), 410, 280))
    level.script("s43", {"do": "offer", "pickups": ["object9"]})
    view(level, "s9", "the reception", place("reception1", "receptionDesk", 160, 70),
         nav("hita1", "walk behind the desk", 400, 530, w=260, h=56, size=18))
    level.script("s9", wire("hita1", "jump"),
                 restore(test("ph10", goto("reception1.reception2", 2), once="phl"), *RECEPTION_TESTS))
    view(level, "s10", "behind the desk",
         text("only a staff notice here: \"guests leave by the exit with their card\"", 700, 90, size=24,
              wrap=True, over=VIEW, x=170, y=260))
    level.script("s10", show("names:back"))
    view(level, "s11", "the reception's side door", place("reception1", "receptionSide", 160, 70),
         target("hitobj7", "the side door's lock (use a key)", 620, 530, w=300, h=60))
    level.script("s11", wire("hitobj7", "use"),
                 restore(test("use7", hide("hitobj7"), goto("reception1.sidedoor", 2)),
                         test("ph11", goto("reception1.sidedoor.switchbox", 2))))
    for label, lights in LIGHT_VIEWS.items():
        title = "lights " + " and ".join(map(str, lights)) if len(lights) > 1 else f"light {lights[0]}"
        kids = [place(f"lt{k}", f"light{k}", 340 + i * 220, 180, scale_x=2, scale_y=2) for i, k in enumerate(lights)]
        if len(lights) == 1:
            kids = [place(f"lt{lights[0]}", f"light{lights[0]}", 430, 180, scale_x=2, scale_y=2)]
        view(level, label, title, *kids)
        level.script(label, restore(test("ph11", *[goto(f"lt{k}", 2) for k in lights])))
    view(level, "s15", "the token box", place("tokenbox", "tokenBox", 240, 90),
         target("hitobj5", "the coin slot (put a token in)", 380, 520, w=280, h=60))
    level.script("s15", wire("hitobj5", "use"),
                 restore(test("use5", hide("hitobj5"), goto("tokenbox", 4)), test("phb", goto("tokenbox", 5))))
    view(level, "s16", "the number door", place("numdoor", "numberDoor", 120, 90),
         place("reception1", "receptionTwin", 580, 120),
         nav("hita2", "look at its lock", 200, 480, w=240, h=56, size=18))
    level.script("s16", wire("hita2", "jump"),
                 restore(test("opennumber", hide("hita2"), goto("numdoor", 2)),
                         test("ph10", goto("reception1.reception2", 2)),
                         test("n11 & n12", goto("reception1.reception2", 1))))
    view(level, "s17", "the number door's lock", place("puzzlee2", "puzzlee2", 517, 330))
    view(level, "s18", "the bottle door", place("bottdoor", "bottleDoor", 120, 90),
         place("numdoor", "numberDoorTwin", 720, 120),
         target("hitobj6", "its lock (use a key)", 250, 500, w=260, h=60))
    level.script("s18", wire("hitobj6", "use"),
                 restore(test("use6", hide("hitobj6"), goto("bottdoor", 4)), test("opennumber", goto("numdoor", 2))))
    holes = []
    for k in range(1, HOLES + 1):
        x, y = hole_spot(k)
        holes.append(target(f"hitobj{8 + k}", f"hole {k}", 50 + x + 15, 90 + y + 72, w=100, h=48, size=16))
    view(level, "s19", "the cupboard", place("cupboard1", "cupboard", 50, 90), *holes)
    level.script("s19", *[wire(f"hitobj{t}", "use") for t in range(9, 21)],
                 restore(test("use15", hide("hitobj15"))))
    view(level, "s21", "the cup compartment", place("cupboard1", "zoomedCup", 320, 150))
    level.script("s21", restore(test("use15", goto("cupboard1", 2))))
    view(level, "s25", "the exit", place("escapeway", "exitWay", 120, 100),
         target("hitobj23", "the card reader (swipe a card)", 600, 300, w=300, h=70))
    level.script("s25", wire("hitobj23", "use"), restore(test("use23", hide("hitobj23"), goto("escapeway", 6))))
    for label in ["s2", "s3", "s5", "s6", "s7", "s8", "s20", "s22", "s23", "s24"]:
        view(level, label, "an empty corner of the lobby")


# --- panels --------------------------------------------------------------------------------------
def panels(level, lib):
    def art(name, title, contents, close):
        return panel_art(lib, name, 840, 520, title, contents, close=close)

    def frames(*pairs):
        return [goto("icon", f, when=flag) for flag, f in pairs]

    def keep_until(*taken, latch):
        all_taken = " & ".join(f"n{n}" for n in taken)
        return [{"do": "showIcon", "if": f"!n{n}"} for n in taken] + \
               [{"do": "consumeOnce", "latch": latch, "if": all_taken}]

    level.panel(1, art("panel1Art", "the medicine box", [place("medbox", "medicineBox", 120, 110)], "close1"),
                name="panel1_mc", close_rule=frames(("ph2", 2), ("ph3", 3)) + keep_until(4, latch="a4"))
    level.panel(4, art("panel2Art", "the liquid bottle", [place("liqbottle", "liquidBottle", 120, 110)], "close2"),
                name="panel2_mc", close_rule=frames(("use1", 4)) + keep_until(5, latch="a5"))
    level.panel(3, art("panel3Art", "the rusty knife", [place("knife", "knife", 120, 110)], "close3"),
                name="panel3_mc", close_rule=frames(("use2", 7)) + [goto("knife", 7, when="use2"), "showIcon"])
    level.panel(6, art("panel4Art", "the tool box", [place("toolbox", "toolBox", 120, 100)], "close4"),
                name="panel4_mc",
                close_rule=[goto("icon", 1, when="ph4"), goto("toolbox", 1, when="ph4"),
                            goto("icon", 2, when="opentool"), goto("toolbox", 3, when="opentool")] +
                keep_until(7, 8, latch="a7"))
    level.panel(9, art("panel5Art", "the office bag", [place("officebag", "officeBag", 120, 100)], "close5"),
                name="panel5_mc", close_rule=frames(("use3", 2), ("use4", 4), ("ph5", 7)) +
                keep_until(10, 13, latch="a10"))
    level.panel(10, art("panel6Art", "the phone", [place("phone", "phone", 120, 110)], "close6"),
                name="panel6_mc", on_open=[set_flag("ph13")],
                close_rule=[{"do": "clear", "flag": "ph13"}] +
                frames(("ph6", 2), ("ph7", 3), ("ph8", 4), ("ph9", 5)) + ["showIcon"] + call_landing(""))
    level.panel(13, art("panel7Art", "the black box", [place("blackbox", "blackBox", 30, 70)], "close7"),
                name="panel7_mc", open=[549.9, 348.25], scale=PANEL7_SCALE,
                close_rule=frames(("use8", 3), ("ph12", 4), *[(f"openblack{k}", 4 + k) for k in range(1, 5)]) +
                keep_until(19, latch="a19"))
    # The black box opens at the scale it is laid out with, not the other panels' scale.
    level.params["panels"]["list"][-1]["scale"] = [PANEL7_SCALE, PANEL7_SCALE]
    card = [rect(560, 300, "", "#FFFFFF", stroke="#202020", radius=12, x=140, y=120),
            text("EXIT CARD", 500, 50, size=34, bold=True, over="#FFFFFF", x=170, y=150),
            text(f"back of the card: exit code {' '.join(EXIT_CODE)}", 500, 60, size=28, over="#FFFFFF", x=170,
                 y=260)]
    level.panel(20, art("panel8Art", "the exit card", card, "close8"), name="panel8_mc", when="!view(s25)",
                close_rule=["showIcon"])


def build():
    lib = Library("level5", header=[
        "Level 5: a hotel lobby: the first-aid box, a reception and its side door with the light switch, four",
        "lights, a token box, a number door, a bottle door, a cupboard of twelve holes and a keypad exit.",
        "Answers stand next to their clue art (src/levels/level5/content/answers.py): the cleaned knife shows the",
        "tool box code, the ticket the number door's, the lights the safe dials' turns, the exit card the exit code."])
    add_props(lib)
    add_widgets(lib)
    level = Level(lib, 5, LABELS, **behaviour())
    room(level, lib)
    views(level, lib)
    panels(level, lib)
    level.side_bar(icons(lib), views=[2, 27])
    level.finish(doc="level 5: the lobby, its 26 views, the bar, the panels and the blockers")
    return lib
