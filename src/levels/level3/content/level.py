"""Level 3: a lab with a desk, a gas tank, a switchboard, two clocks, a machine and a lift, and a
card-locked exit door.

The source of assets/level3.json (written by tools/levelkit/build_levels.py). The lock answers
live in answers.py, next to the words of the clue art that shows them; the scene clips in
props.py, the locks in widgets.py.
"""
from art3 import goto, hide, hide_taken, nav, offer, pickup, restore, show, target, test, wire
from levelkit import Level, Library, backdrop, labelled, panel_art, place
from levelkit.look import icon_boxes
from props import add_props
from widgets import add_widgets

LABELS = {"bg1": 1, "s1": 2, "s2": 3, "s3": 4, "s5": 6, "s6": 7, "s7": 9, "s8": 10, "s9": 11, "s10": 12, "s11": 13,
          "s12": 14, "s13": 15, "s15": 17, "s17": 19, "s20": 22, "s21": 23, "s22": 24}
W, H = 1035, 659  # the scene beside the bar
VIEW = "#4E5E6E"

ITEMS = {1: "notepad", 2: "ink cartridge", 3: "printout", 4: "fuse", 5: "spanner", 6: "crank handle",
         7: "rubber hose", 8: "clock card", 9: "gas canister", 10: "nozzle", 11: "small key", 12: "lock box",
         13: "lift card", 14: "exit card", 15: "power plug"}
ICON_STATES = {8: ["clock card", "clock card (read)"], 9: ["gas canister", "canister (cap off)"],
               12: ["lock box", None, None, "lock box (open)"]}

# Restore groups: runs of tests several views share, each in its test order.
LAPTOP = [test("ph8", goto("lap_mc", 2)), test("ph9", goto("lap_mc", 3))]
PRINTER = [test("use1", goto("printer_mc", 3)), test("ph5", goto("printer_mc", 5))]
DRAWER = [test("openbutton", goto("table.draw1_mc", 2))]
CYLINDER = [test("openarrow", goto("cylinder1.cylinder2", 2)), test("ph23", goto("cylinder1", 2)),
            test("ph7", goto("cylinder1.cylitube", 2)), test("use5", goto("cylinder1.cylitube", 3)),
            test("use6", goto("cylinder1.cylitube", 4)), test("n11", goto("cylinder1.cylitube", 7))]
SWITCH_TAIL = [test("ph3", goto("switchboard", 4)), test("openweel1 & openweel2", goto("switchboard", 5))]
WALL_CLOCK = [test("opencyclock", goto("cylinderclock", 2)), test("ph19", goto("cylinderclock", 3))]
HANDLEBOX = [test("use3", goto("handlebox", 2)), test("ph4", goto("handlebox", 4))]
DOORS = [test("use9 & !ph14", goto("doors.onbutton", 2)), test("ph14", goto("doors", 2)),
         test("ph13", goto("doors", 3))]
TROLLEY = [test("opentrally", goto("trallyclock", 2)), test("ph20", goto("trallyclock", 4))]
LIFT = [test("ph21", goto("liftdoor", 2)), test("use8", goto("liftdoor", 6)), test("ph22", goto("liftdoor", 7))]


def behaviour():
    return dict(
        items=15,
        flags=["n1..n15", "use1..use10", "ph1..ph24", "openbutton", "openarrow", "openroom", "openssn", "openweel1",
               "openweel2", "opencyclock", "opentrally", "fr1..fr3", "a10", "a13"],
        hotspots=["s1", "s5", "s20", "s20", "s22", "s22", "s22", "s22", "s20", "s7"],
        jumps={"hita1": "s6", "hita2": "s8", "hita3": "s9", "hita4": "s12", "hita5": "s13", "hita6": "s17",
               "hita7": "s15", "hita8": "s21", "hita9": "s10"},
        startGame={"blocker": [hide("stop_mc")]},
        restoreAlpha=True,
        rules=[
            {"item": 2, "target": 1, "blocker": True, "send": {"target": "printer_mc", "frame": 2}, "hideTarget": True,
             "ad": True},
            {"item": 4, "target": 2, "send": {"target": "switchboard", "frame": 2}, "hideTarget": True,
             "then": [hide("names:back")]},
            {"item": 6, "target": 3, "send": {"target": "handlebox", "frame": 2}, "hideTarget": True},
            {"item": 5, "target": 4, "send": {"target": "panel4_mc.cylinder1", "frame": 2}},
            # The tube is rebuilt from use5 and use6 at every showing, so nothing needs the player to
            # stay: the back button stays, and "s8" is never left without a way out.
            {"item": 10, "target": 5, "send": {"target": "cylinder1.cylitube", "frame": 3}},
            {"item": 7, "target": 6, "send": {"target": "cylinder1.cylitube", "frame": 4},
             "then": [show("names:back")]},
            {"item": 11, "target": 7, "blocker": True, "send": {"target": "panel5_mc.trallys", "frame": 2}},
            {"item": 13, "target": 8, "blocker": True, "send": {"target": "liftdoor", "frame": 3}, "ad": True},
            {"item": 15, "target": 9, "send": {"target": "doors.onbutton", "frame": 2}, "hideTarget": True},
            {"item": 14, "target": 10, "blocker": True, "send": {"target": "exitdoor.swipemah", "frame": 2},
             "ad": True}],
        consumers=[{"flag": "openbutton", "items": 1}, {"flag": "openarrow", "items": 3},
                   {"flag": "opencyclock", "items": 8}])


def icons(lib):
    out = {}
    for n, name in ITEMS.items():
        looks = ICON_STATES.get(n, [name])
        kids = icon_boxes(looks)
        out[n] = lib.symbol(f"icon{n}", kids, frames=len(looks), doc=f"the icon of item {n}, the {name}")
    return out


# --- the room and the views ------------------------------------------------------------------
COLS = [10, 216, 422, 628, 834]  # five 200-unit columns
ROW1, ROW2, HOT1, HOT2 = 56, 352, 292, 596


def room(level, lib):
    level.add(*backdrop(W, H, "#6A5A48", "the lab", frames="bg1"))
    shelf = lib.symbol("shelfFar", labelled(200, 150, "shelf", "#8A7050", size=16))
    c = COLS
    level.add(
        place("lap_mc", "Symbol26copy2_686", c[0], ROW1, frames="bg1"),
        place("object1", pickup(lib, 1, "notepad", 150, 44, seen=True), c[0] + 25, ROW1 + 176, frames="bg1"),
        place("printer_mc", "mjk_762", c[1], ROW1, frames="bg1"),
        place("table", "tableFar", c[1], ROW1 + 100, frames="bg1"),
        place("cylinder1", "tankFar", c[2], ROW1, frames="bg1"),
        place("switchboard", "jyguj_522", c[3], ROW1, frames="bg1"),
        place("cylinderclock", "jmhu_594", c[4], ROW1, frames="bg1"),
        place("shelfart", shelf, c[0], ROW2, frames="bg1"),
        place("object4", pickup(lib, 4, "fuse", 120, 40, seen=True), c[0] + 40, ROW2 + 90, frames="bg1"),
        place("handlebox", "bhtgryh_552", c[1], ROW2, frames="bg1"),
        place("doors", "Symbol17copy2_747", c[2], ROW2, frames="bg1"),
        place("trallyclock", "bfgdh_581", c[3], ROW2, frames="bg1"),
        place("liftdoor", "_luikjl__583", c[4], ROW2, frames="bg1"))
    spots = [(1, "go to the desk", 0, HOT1), (2, "look at the table", 1, HOT1), (3, "go to the gas tank", 2, HOT1),
             (4, "go to the switchboard", 3, HOT1), (9, "go to the wall clock", 4, HOT1),
             (10, "look under the shelf", 0, HOT2), (5, "go to the handle box", 1, HOT2),
             (6, "go to the machine", 2, HOT2), (7, "go to the trolley clock", 3, HOT2), (8, "go to the lift", 4, HOT2)]
    for n, caption, col, y in spots:
        level.add(nav(f"hit{n}", caption, c[col], y, w=200, h=52, frames="bg1", size=17))
    level.script("bg1", "room", hide_taken("object1", "object4"),
                 restore(LAPTOP, PRINTER, DRAWER, CYLINDER, test("use2", goto("switchboard", 3)), SWITCH_TAIL,
                         WALL_CLOCK, test("ph14", goto("doors", 2)), test("ph13", goto("doors", 3)), HANDLEBOX,
                         TROLLEY, DOORS, LIFT))


def view(level, label, title, back, *children, fill=VIEW):
    level.add(*backdrop(W, H, fill, title, frames=label), *[dict(c, frames=label) for c in children])
    level.script(label, {"do": "view", "back": back})


def views(level, lib):
    view(level, "s1", "the desk", "bg1",
         place("lap_mc", "Symbol26copy2_686", 40, 80, scale_x=1.4, scale_y=1.4),
         place("printer_mc", "Symbol7copy2_687", 400, 80),
         target("hitobj1", "ink slot (put a cartridge in)", 450, 330, w=220),
         place("table", "tableFar", 780, 80, scale_x=1.15, scale_y=1.15),
         place("object1", pickup(lib, 1, "notepad", 200, 56), 60, 420))
    level.script("s1", offer("object1"), wire("hitobj1", "use"),
                 restore(LAPTOP, test("use1", hide("hitobj1"), goto("printer_mc", 3)),
                         test("ph5", goto("printer_mc", 5)), DRAWER))

    view(level, "s2", "the notice board", "s1", place("notices", "Symbol22copy_691", 117, 90))

    view(level, "s3", "the machine's screen", "s17",
         place("roomnopuz", "roomnopuz", 300, 160),
         place("roomno", "roomno", 520, 115),
         place("ssno_mc", "ssno_mc", 310, 265),
         place("ssnnopuz", "ssnnopuz", 517, 460))
    level.script("s3", restore(test("openroom", goto("roomno", 2), goto("ssno_mc", 6))))

    view(level, "s5", "the table", "bg1",
         place("table", "tableNear", 120, 100),
         place("object1", pickup(lib, 1, "notepad", 150, 44, seen=True), 760, 130),
         nav("hita1", "look at the drawer lock", 300, 440, w=260, h=60))
    level.script("s5", hide_taken("object1"), wire("hita1", "jump"),
                 restore(test("openbutton", hide("hita1"), goto("table.draw1_mc", 2))))

    view(level, "s6", "the drawer lock", "s5", place("puzzlec1", "puzzlec1", 517, 320))

    shelf = lib.symbol("shelfNear", labelled(700, 360, "under the shelf", "#8A7050", size=26))
    view(level, "s7", "under the shelf", "bg1", place("shelf", shelf, 160, 100),
         place("object4", pickup(lib, 4, "fuse", 160, 56), 420, 300))
    level.script("s7", offer("object4"))

    view(level, "s8", "the gas tank", "s20",
         place("cylinder1", "Symbol14copy3_717", 330, 90),
         nav("hita3", "look at the colour valve", 730, 300, w=260, h=60))
    level.script("s8", wire("hita3", "jump"),
                 restore(test("openarrow", hide("hita3"), goto("cylinder1.cylinder2", 2), once="ph6"),
                         test("ph23", hide("hita3"), goto("cylinder1", 2)),
                         test("ph7", hide("hita3"), goto("cylinder1.cylitube", 2)),
                         CYLINDER[3:]))

    view(level, "s9", "the colour valve", "s8", place("colorpuz", "colorpuz", 517, 330))

    view(level, "s10", "the exit", "s20",
         place("switchboard", "jk_yuki_724", 30, 90),
         place("cylinder1", "tankFar", 480, 90),
         place("exitdoor", "mjguk_722", 740, 70),
         target("hitobj10", "card reader (swipe a card)", 750, 220, w=220))
    level.script("s10", restore(test("use2", goto("switchboard", 3), once="ph3"), SWITCH_TAIL, CYLINDER),
                 wire("hitobj10", "use"),
                 restore(test("use10", hide("hitobj10"), goto("exitdoor", 2))))

    view(level, "s11", "the wheels", "s20", place("rotatec1", "rotatec1", 290, 300),
         place("rotatec2", "rotatec2", 760, 300))

    view(level, "s12", "the switchboard", "s20",
         place("switchboard", "gtrdg_735", 300, 90),
         target("hitobj2", "empty fuse holder (put a fuse in)", 390, 430, w=240, h=70))
    level.script("s12", wire("hitobj2", "use"),
                 restore(test("use2", hide("hitobj2"), goto("switchboard", 2))))

    view(level, "s13", "the handle box", "s22",
         place("handlebox", "Symbol8copy3_737", 280, 90),
         target("hitobj3", "handle socket (fit a handle)", 400, 420, w=240, h=70))
    level.script("s13", wire("hitobj3", "use"),
                 restore(test("use3", hide("hitobj3"), goto("handlebox", 2)), test("ph4", goto("handlebox", 4))))

    view(level, "s15", "the trolley clock", "s22", place("trallyclk", "trallyclk", 517, 320))

    view(level, "s17", "the machine", "s22",
         place("doors", "Symbol17copy2_747", 260, 80, scale_x=1.5, scale_y=1.5),
         target("hitobj9", "power socket (plug a plug in)", 660, 300, w=240, h=70))
    level.script("s17", wire("hitobj9", "use"),
                 restore(test("use9", hide("hitobj9"), goto("doors.onbutton", 2)), DOORS[1:]))

    c = COLS
    view(level, "s20", "the lab wall", "bg1",
         place("lap_mc", "Symbol26copy2_686", c[0], ROW1),
         place("object1", pickup(lib, 1, "notepad", 150, 44, seen=True), c[0] + 25, ROW1 + 176),
         place("printer_mc", "mjk_762", c[1], ROW1),
         place("table", "tableFar", c[1], ROW1 + 100),
         place("cylinder1", "tankFar", c[2], ROW1),
         place("switchboard", "Symbol4copy7_764", c[3], ROW1),
         place("cylinderclock", "Symbol9copy2_758", c[4], ROW1),
         place("exitdoor", "mjguk_722", c[2], ROW2 - 4),
         nav("hita2", "look at the gas tank", c[2], HOT1, w=200, size=17),
         nav("hita4", "look at the switchboard", c[3], HOT1, w=200, size=17),
         nav("hita8", "look at the wall clock", c[4], HOT1, w=200, size=17),
         nav("hita9", "go to the exit door", c[3] + 50, ROW2 + 100, w=200, size=17))
    level.script("s20", hide_taken("object1"), wire("hita2", "jump"), wire("hita4", "jump"), wire("hita8", "jump"),
                 wire("hita9", "jump"),
                 restore(LAPTOP, PRINTER, DRAWER, CYLINDER,
                         test("use2", show("names:back"), hide("hita4"), goto("switchboard", 3), once="ph3"),
                         SWITCH_TAIL,
                         test("opencyclock", hide("hita8"), goto("cylinderclock", 2), once="ph18"),
                         test("ph19", hide("hita8"), goto("cylinderclock", 3)),
                         test("use10", goto("exitdoor", 2))))

    view(level, "s21", "the wall clock", "s20", place("cyclock", "cyclock", 517, 320))

    view(level, "s22", "the machine corner", "bg1",
         place("handlebox", "bhtgryh_552", 20, 80),
         place("doors", "Symbol17copy2_747", 250, 80),
         place("trallyclock", "Symbol9copy3_739", 480, 80),
         place("liftdoor", "Symbol16copy2_773", 740, 80),
         nav("hita5", "look at the handle box", 20, 330, w=200, size=17),
         nav("hita6", "look at the machine", 250, 330, w=200, size=17),
         nav("hita7", "look at the trolley clock", 480, 330, w=220, size=17))
    level.script("s22", wire("hita5", "jump"), wire("hita6", "jump"), wire("hita7", "jump"),
                 restore(HANDLEBOX, DOORS,
                         test("opentrally", hide("hita7"), goto("trallyclock", 2), once="ph24"),
                         test("ph20", goto("trallyclock", 4)), LIFT))


def panels(level, lib):
    def art(name, title, contents, close):
        return panel_art(lib, name, 840, 520, title, contents, close=close)

    level.panel(1, art("panel1Art", "notepad", [place("padd", "Symbol13copy2_665", 170, 130)], "close1"),
                name="panel1_mc", close_rule=[goto("icon", 1, when="ph1"), goto("padd", 1, when="ph1"),
                                              "showIcon"])
    level.panel(3, art("panel2Art", "printout", [place(None, "printoutArt")], "close2"), name="panel2_mc",
                close_rule=["showIcon"])
    level.panel(8, art("panel3Art", "clock card", [place("clueclip", "hty_670", 140, 130)], "close3"),
                name="panel3_mc", close_rule=[goto("icon", 2, when="ph2"), "showIcon"])
    level.panel(9, art("panel4Art", "gas canister", [place("cylinder1", "uyik_673", 160, 110)], "close4"),
                name="panel4_mc",
                close_rule=[goto("icon", 2, when="use4"), {"do": "showIcon", "if": "!n10"},
                            {"do": "consumeOnce", "latch": "a10", "if": "n10"}])
    level.panel(12, art("panel5Art", "lock box", [place("trallys", "gbfrg_677", 160, 110)], "close5"),
                name="panel5_mc",
                close_rule=[goto("icon", 4, when="use7"), {"do": "showIcon", "if": "!n13"},
                            {"do": "consumeOnce", "latch": "a13", "if": "n13"}])


def build():
    lib = Library("level3", header=[
        "Level 3: a lab with a desk, a gas tank, a switchboard, two clocks, a machine, a lift and a card-locked exit.",
        "Lock answers stand next to the clue art that shows them (src/levels/level3/content/answers.py): the",
        "notepad shows the drawer code, the printout the colour valve's colours, the laptop the machine's room",
        "number, the machine's screen its service code, the clock card the wall clock's hands, the notice board",
        "the trolley clock's, and the switched-on switchboard the wheels' turns."])
    add_props(lib)
    add_widgets(lib)
    level = Level(lib, 3, LABELS, frames=25, **behaviour())
    room(level, lib)
    views(level, lib)
    panels(level, lib)
    level.side_bar(icons(lib), views=[2, 25])
    level.finish(doc="level 3: the lab, its 17 views, the bar, the panels and the blockers")
    return lib
