"""Level 6: a surgery with a machine, locked boxes, four syringes and a colour wall, and an exit
box by the door.

The source of assets/level6.json (written by tools/levelkit/build_levels.py). The lock answers
and the wall's colours live in answers.py, next to the words of the clue art that shows them; the
scene clips of the views in props.py, the close-up panels and icons in panels.py, the locks in
widgets.py.
"""
from answers import ICON_PAINT, PAINT_FILLS, PATCHES, WALL_COLOURS, WALL_TARGETS
from art6 import goto, hide, jump, nav, offer, pickup, restore, set_flag, target, test, wire
from levelkit import Level, Library, backdrop, labelled, place, rect, text
from panels import LIQUID_ITEMS, add_panels, drawn_flag, icons, liquid_flag, syringe
from props import add_props
from widgets import add_widgets

LABELS = {"bg1": 1, "s1": 2, "s2": 3, "s3": 4, "s4": 5, "s5": 6, "s6": 7, "s7": 9, "s8": 10, "s10": 12, "s12": 14,
          "s13": 15, "s14": 16, "s15": 17, "s16": 18, "s17": 19, "s18": 20, "s20": 22, "s21": 23, "s23": 25,
          "s24": 26, "s25": 27, "s26": 28, "s30": 32, "s31": 33, "s33": 35, "s34": 36, "s35": 37}
W, H = 1035, 659  # the scene beside the bar
VIEW = "#4E5E6E"

# Restore groups: runs of tests several views share, each in its test order (a later one wins).
MACHINE = [test("ph7", goto("machine1", 2)), test("use6", goto("machine1", 5)), test("use7", goto("machine1", 6)),
           test("use8", goto("machine1", 7)), test("ph8 & !ph9", goto("machine1", 8)),
           test("ph9", goto("machine1", 10))]
TABLETS = [test("opennumber", goto("tabletcup", 2)), test("n6 & n7 & n8 & n9 & n10", goto("tabletcup", 3))]
GEMS = [test("opengemes", goto("gemcups", 2)), test("n3", goto("gemcups", 3))]
LIQUIDS = [test("opennums", goto("liqcups", 2)), test("n27 & n28 & n29 & n30", goto("liqcups", 3))]
FILES = [test("opensystem", goto("filecups", 2))]
DRESS = [test("opensymbol", goto("dresscup", 2))]
SWAP = [test("use9", goto("swappuz", 2)), test("openswap", goto("swappuz", 3))]
WALL = [test("use13", goto("sidewall", 2)), test("openhand", goto("sidewall", 3))]
EXIT = [test("use12", goto("macbox", 2)),
        test("ph20", goto("light", 3), goto("macbox", 3), goto("escapeway1", 2), goto("escapeway2", 2))]


def wall_rows():
    """The colour wall: a filled syringe paints the first unpainted patch with the paint its icon's
    frame (its liquid) calls for. The paints are written last patch first, each guarded on the
    patches before it being painted, so a tap paints exactly one patch (a later action sees what
    an earlier one did). Painting the last patch runs the check: the four colours and the chart
    seen open the hand and take the four syringes; anything else washes the wall."""
    def frame(p):
        return f"frame(sidewall.{p})"

    paints = []
    for p in reversed(range(4)):
        before = [f"{frame(q)} != 1" for q in PATCHES[:p]]
        for icon_frame, paint in ICON_PAINT.items():
            cond = " & ".join([f"frame(icon) == {icon_frame}"] + before + [f"{frame(PATCHES[p])} == 1"])
            paints.append(goto(f"sidewall.{PATCHES[p]}", paint, when=cond))
    last = f"{frame(PATCHES[-1])} != 1"  # the last patch is painted only in the tap that paints it
    right = " & ".join(["ph10"] + [f"{frame(p)} == {t}" for p, t in zip(PATCHES, WALL_TARGETS)])
    check = [set_flag("openhand", when=right)]
    check += [{"do": "consume", "item": n, "if": "openhand"} for n in range(31, 35)]
    check += [goto(f"sidewall.{p}", 1, when=f"!openhand & {last}") for p in PATCHES]
    check += [jump("s30", when="openhand")]
    return [{"item": n, "target": 22, "flag": f"use{12 + n}", "use": "keep",
             "then": paints + [goto("sidewall.colorsk", 2)] + check} for n in range(31, 35)]


def rules():
    from answers import BOTTLE_TABLETS
    out = [{"item": BOTTLE_TABLETS[k - 1], "target": k, "flag": f"use{k}", "blocker": True,
            "send": {"target": f"panel2_mc.bottles.bott{k}", "frame": 3}} for k in range(1, 6)]
    out += [
        {"item": 4, "target": 6, "flag": "use6", "blocker": True, "send": {"target": "machine1", "frame": 3},
         "ad": True},
        # The left socket takes a handle once: it is only on the machine's frame 5, and the row
        # wants use7 clear, so the second handle can only go into the right socket.
        {"item": 12, "target": 7, "if": "ggvar & !use7", "flag": "use7", "send": {"target": "machine1", "frame": 6},
         "use": "unstack"},
        {"item": 12, "target": 8, "if": "ggvar", "flag": "use8", "send": {"target": "machine1", "frame": 7},
         "use": "unstack"},
        {"item": 13, "target": 9, "flag": "use9", "send": {"target": "swappuz", "frame": 2}, "hideTarget": True,
         "ad": True},
        {"item": 18, "target": 10, "flag": "use10", "blocker": True,
         "send": {"target": "panel7_mc.aidbox", "frame": 2}, "hideTarget": True},
        {"item": 1, "target": 11, "flag": "use11", "send": {"target": "panel9_mc.injeect", "frame": 2},
         "hideTarget": True},
        {"item": 21, "target": 12, "flag": "use12", "send": {"target": "macbox", "frame": 2}, "hideTarget": True},
        {"item": 19, "target": 13, "flag": "use13", "send": {"target": "sidewall", "frame": 2}, "hideTarget": True}]
    for i in range(1, 5):
        panel, clip, _, needle_t, _, _ = syringe(i)
        out.append({"item": 20, "target": needle_t, "if": "gvar", "flag": f"use{needle_t}",
                    "send": {"target": f"{panel}.{clip}", "frame": 2}, "hideTarget": True, "use": "unstack"})
    for i in range(1, 5):
        panel, clip, _, _, liquid_t, _ = syringe(i)
        for j in LIQUID_ITEMS:
            out.append({"item": j, "target": liquid_t, "flag": liquid_flag(i, j),
                        "send": {"target": f"{panel}.{clip}", "frame": 3 + 2 * (j - 27)}})
    return out + wall_rows()


def on_take():
    """A filled syringe's icon takes the colour of the liquid drawn up in its syringe, once."""
    out = []
    for i in range(1, 5):
        panel, clip, _, _, _, filled = syringe(i)
        for k, f in enumerate((4, 6, 8, 10)):
            latch = f"mvar{4 * (i - 1) + k + 1}"
            cond = f"n{filled} & frame({panel}.{clip}) == {f} & !{latch}"
            out += [goto(f"icon:{filled}", (f - 2) // 2, when=cond), set_flag(latch, when=cond)]
    return out


def behaviour():
    return dict(
        items=34, glow=34,
        flags=["n1..n34", "use1..use17", "use27..use46", "ph1..ph13", "ph15..ph17", "ph20", "ph30..ph45",
               "opennumber", "opengemes", "opensystem", "opensymbol", "opennums", "openswap", "openhand", "fr1..fr5",
               "a4", "a18", "a19", "a20", "a31..a34", "k12", "k13", "ggvar", "l20..l23", "gvar", "mvar1..mvar16"],
        fields={"ggcout": 0, "gcout": 0},
        hotspots=["s1", "s2", "s3", "s4", "s5", "s6", "s7", "s10", "s13", "s15", "s16", "s17", "s20", "s23", "s25",
                  "s30", "s34", "s34"],
        jumps={"hita1": "s8", "hita2": "s12", "hita3": "s14", "hita4": "s18", "hita5": "s21", "hita6": "s24",
               "hita7": "s26", "hitb1": "s33", "hitb2": "s31"},
        startGame={"blocker": [hide("stop_mc")], "ophide": "every"},
        restoreAlpha=True,
        panels={"open": [518.3, 304.75], "scale": [0.92, 0.92], "openSeconds": 0.5, "parked": [78.45, 1178.25]},
        stacks=[{"item": 12, "prefix": "handle", "pieceFlag": "k", "counter": "ggcout", "complete": "ggvar",
                 "pieces": [12, 13], "text": "hand_txt"},
                {"item": 20, "prefix": "needle", "pieceFlag": "l", "counter": "gcout", "complete": "gvar",
                 "pieces": [20, 21, 22, 23], "text": "needle_txt"}],
        rules=rules(),
        consumers=[{"flag": "opengemes", "items": 5}, {"flag": "openswap", "items": 11},
                   {"flag": "opensymbol", "items": 14}, {"flag": "opennums", "items": 17},
                   {"flag": "opennumber", "items": 26}],
        onTake=on_take())


# --- the room ------------------------------------------------------------------------------------
COLS = [10, 180, 350, 520, 690, 860]
ROWS = [58, 262, 466]
PIC_H = 130


def room(level, lib):
    level.add(*backdrop(W, H, "#5A5048", "the surgery", frames="bg1"))
    cells = [(1, "the shelf"), (2, "the wall corner"), (3, "the chair"), (4, "the machine"), (5, "the cabinet"),
             (6, "the tablet box"), (7, "the desk"), (8, "the file cabinet"), (9, "the machine's screen"),
             (10, "the coat rack"), (11, "the colour chart"), (12, "the file drawer"), (13, "the swap box"),
             (14, "the wardrobe"), (15, "the liquid shelf"), (16, "the side wall"), (17, "the exit box"),
             (18, "the door")]
    props = {1: ("gemcups", "gsdfgf_2330"), 4: ("machine1", "machineFar"), 6: ("tabletcup", "SGDFD_2320"),
             8: ("rack", "SFADFSD_2379"), 12: ("filecups", "hffgh_2295"), 13: ("swappuz", "FSAFSD_2353"),
             14: ("dresscup", "FSDASD_2385"), 15: ("liqcups", "liquidShelfFar"), 16: ("sidewall", "GFSDGFD_2302"),
             17: ("macbox", "macboxFar")}
    plain = {2: "a corner of the wall", 3: "a chair", 5: "a cabinet", 7: "a desk", 9: "a screen", 11: "a chart"}
    for k, (n, caption) in enumerate(cells):
        x, y = COLS[k % 6], ROWS[k // 6]
        if n in props:
            name, symbol = props[n]
            level.add(place(name, symbol, x, y, frames="bg1"))
        elif n in plain:
            level.add(*[dict(p, frames="bg1") for p in labelled(160, 110, plain[n], "#8A7A68", size=16, x=x, y=y)])
        level.add(nav(f"hit{n}", caption, x, y + PIC_H + 4, w=160, h=56, frames="bg1", size=16))
    x, y = COLS[3], ROWS[1]  # the coat rack holds a handle
    level.add(place("handle12", pickup(lib, 12, "a handle", 150, 50, seen=True), COLS[3] + 5, ROWS[1] + 30,
                    frames="bg1"),
              place("handle13", pickup(lib, 13, "a handle", 150, 50, seen=True), COLS[4] + 5, ROWS[1] + 60,
                    frames="bg1"),
              place("escapeway1", "uj_2641", COLS[5] - 5, ROWS[2], frames="bg1"),
              place("escapeway2", "i87_2642", COLS[5] - 5, ROWS[2] + 66, frames="bg1"),
              place("light", "lightArt", 865, 6, frames="bg1"))
    level.script("bg1", "room", goto("light", 2), hide("handle12", when="k12"), hide("handle13", when="k13"),
                 restore(MACHINE, TABLETS, FILES, GEMS, SWAP, DRESS, LIQUIDS, WALL, EXIT))


# --- the views -----------------------------------------------------------------------------------
def view(level, label, title, back, *children, fill=VIEW):
    level.add(*backdrop(W, H, fill, title, frames=label), *[dict(c, frames=label) for c in children])
    level.script(label, {"do": "view", "back": back})


def take(lib, n, caption, x, y, w=200):
    return place(f"object{n}", pickup(lib, n, caption, w, 56), x, y)


def views(level, lib):
    view(level, "s1", "the shelf", "bg1", place("gemcups", "gsdfgf_2330", 120, 120, scale_x=1.5, scale_y=1.5),
         place("liqcups", "liquidShelfFar", 420, 120, scale_x=1.5, scale_y=1.5),
         place("handle13", pickup(lib, 13, "a handle (by the chart)", 220, 50, seen=True), 720, 140),
         take(lib, 22, "syringe 1", 400, 420))
    level.script("s1", offer("object22"), restore(GEMS, LIQUIDS), hide("handle13", when="k13"))

    view(level, "s2", "the wall corner", "bg1", place("sidewall", "GFSDGFD_2302", 300, 100, scale_x=2, scale_y=2),
         take(lib, 23, "syringe 2", 420, 460))
    level.script("s2", offer("object23"), restore(WALL))

    view(level, "s3", "the chair", "bg1", *labelled(500, 300, "a chair", "#8A7A68", size=26, x=260, y=120),
         take(lib, 26, "injection pen", 410, 300))
    level.script("s3", offer("object26"))

    view(level, "s4", "the machine from the side", "bg1",
         place("machine1", "machineFar", 160, 100, scale_x=2, scale_y=2), take(lib, 24, "syringe 3", 640, 300))
    level.script("s4", offer("object24"), restore(MACHINE))

    view(level, "s5", "the cabinet", "bg1", *labelled(700, 380, "the cabinet", "#8A7A68", size=26, x=160, y=90),
         take(lib, 2, "tin box", 240, 300), take(lib, 25, "syringe 4", 580, 300))
    level.script("s5", offer("object2", "object25"))

    view(level, "s6", "by the tablet box", "bg1", place("tabletcup", "SGDFD_2320", 120, 120, scale_x=2, scale_y=2),
         take(lib, 1, "glass vial", 600, 300))
    level.script("s6", offer("object1"), restore(TABLETS))

    view(level, "s7", "the desk", "bg1", place("tabletcup", "rty_2592", 30, 80),
         place("gemcups", "u78_2593", 620, 80),
         place("liqcups", "liquidShelfFar", 620, 300, scale_x=1.5, scale_y=1.5),
         nav("hita1", "look at the desk lock", 150, 290, w=260),
         nav("hita2", "look at the shape lock", 660, 540, w=260))
    level.script("s7", wire("hita1", "jump"), wire("hita2", "jump"),
                 restore(TABLETS, test("opennumber", hide("hita1")), GEMS, test("opengemes", hide("hita2")),
                         LIQUIDS))

    view(level, "s8", "the desk lock", "s7", place("puzzlef1", "puzzlef1", 517, 340))

    view(level, "s10", "the file cabinet", "bg1", place("sidewall", "GFSDGFD_2302", 60, 120, scale_x=1.5,
                                                        scale_y=1.5),
         place("filecups", "hffgh_2295", 360, 120, scale_x=1.5, scale_y=1.5), place("rack", "loio_2597", 680, 140))
    level.script("s10", restore(WALL, FILES))

    view(level, "s12", "the shape lock", "s7", place("puzzlef2", "puzzlef2", 517, 340))

    view(level, "s13", "the machine's screen", "bg1", place("machine1", "jutygj_2598", 40, 100),
         nav("hita3", "look at the machine", 640, 300, w=260))
    level.script("s13", wire("hita3", "jump"), restore(MACHINE, test("ph8 & !ph9", hide("hita3"))))

    view(level, "s14", "the machine close up", "s13", place("machine1", "t4rt4_2600", 260, 120))
    level.script("s14", restore(MACHINE[:4]))

    view(level, "s15", "the coat rack", "bg1", *labelled(400, 420, "a coat rack", "#8A7A68", size=26, x=320, y=90),
         place("handle12", pickup(lib, 12, "handle", 200, 56), 420, 300))
    level.script("s15", wire("handle12", "piece"), hide("handle12", when="k12"))

    chart = [rect(120, 120, f"patch {k + 1}: {c}", PAINT_FILLS[c], stroke="#202020", radius=6, size=18,
                  x=90 + 140 * k, y=190) for k, c in enumerate(WALL_COLOURS)]
    view(level, "s16", "the colour chart", "bg1",
         rect(640, 260, "", "#F0ECE0", stroke="#202020", radius=8, x=60, y=110),
         text("the side wall's patches, 1 to 4:", 600, 44, size=24, over="#F0ECE0", x=80, y=130), *chart,
         place("sidewall", "GFSDGFD_2302", 760, 110, scale_x=1.4, scale_y=1.4),
         place("handle13", pickup(lib, 13, "handle", 200, 56), 760, 300))
    level.script("s16", wire("handle13", "piece"), hide("handle13", when="k13"), set_flag("ph10"), restore(WALL))

    view(level, "s17", "the file drawer", "bg1", place("filecups", "jtyuj_2608", 120, 120),
         nav("hita4", "look at the drawer lock", 620, 300, w=260))
    level.script("s17", wire("hita4", "jump"), restore(FILES, test("opensystem", hide("hita4"))))

    view(level, "s18", "the file drawer lock", "s17", place("puzzlef3", "puzzlef3", 517, 340))

    view(level, "s20", "the swap box", "bg1", place("swappuz", "yuj_2611", 120, 120),
         nav("hita5", "look at the swap box's picture", 600, 300, w=300))
    level.script("s20", wire("hita5", "jump"), restore(SWAP, test("openswap", hide("hita5"))))

    view(level, "s21", "the swap box's picture", "s20", place("swappuz", "FSAFSD_2353", 40, 80, scale_x=1.3,
                                                             scale_y=1.3),
         target("hitobj9", "keyhole (use a key)", 20, 260, w=220),
         place("puzzlefswap", "puzzlefswap", 600, 340))
    level.script("s21", wire("hitobj9", "use"), restore(test("use9", hide("hitobj9"), goto("swappuz", 2))))

    view(level, "s23", "the wardrobe", "bg1", place("dresscup", "jutgj_2617", 120, 120),
         nav("hita6", "look at the wardrobe lock", 600, 330, w=280))
    level.script("s23", wire("hita6", "jump"), restore(DRESS, test("opensymbol", hide("hita6"))))

    view(level, "s24", "the wardrobe lock", "s23", place("puzzlef4", "puzzlef4", 517, 350))

    view(level, "s25", "the liquid shelf", "bg1", place("liqcups", "liquidShelf", 40, 100),
         place("gemcups", "gsdfgf_2330", 640, 110, scale_x=1.4, scale_y=1.4),
         nav("hita7", "look at the shelf lock", 140, 330, w=260))
    level.script("s25", wire("hita7", "jump"), restore(LIQUIDS, test("opennums", hide("hita7")), GEMS))

    view(level, "s26", "the liquid shelf lock", "s25", place("puzzlef5", "puzzlef5", 517, 340))

    view(level, "s30", "the side wall", "bg1", place("sidewall", "jutgji_2625", 40, 90),
         nav("hitb2", "look at the colour wall", 660, 300, w=280))
    level.script("s30", wire("hitb2", "jump"), restore(WALL, test("openhand", hide("hitb2"))))

    view(level, "s31", "the colour wall", "s30", place("sidewall", "kiuko_2627", 40, 90),
         target("hitobj13", "switch socket (fit a wall switch)", 660, 300, w=280))
    level.script("s31", wire("hitobj13", "use"), restore(test("use13", hide("hitobj13"), goto("sidewall", 2)),
                                                        test("openhand", goto("sidewall", 3))))

    view(level, "s33", "the exit box", "s34", place("macbox", "hytfh_2638", 120, 120),
         target("hitobj12", "key slot (use the exit key)", 660, 300, w=280))
    level.script("s33", wire("hitobj12", "use"), restore(test("use12", hide("hitobj12"), goto("macbox", 2)),
                                                        test("ph20", goto("macbox", 4))))

    view(level, "s34", "the door", "bg1", place("swappuz", "FSAFSD_2353", 40, 90),
         place("dresscup", "FSDASD_2385", 220, 90), place("light", "lightArt", 420, 90),
         place("macbox", "macboxFar", 400, 170, scale_x=1.4, scale_y=1.4),
         place("escapeway1", "uj_2641", 700, 90, scale_x=1.4, scale_y=1.4),
         place("escapeway2", "i87_2642", 700, 270, scale_x=1.4, scale_y=1.4),
         nav("hitb1", "look at the exit box", 380, 360, w=260))
    level.script("s34", wire("hitb1", "jump"), restore(SWAP, DRESS), goto("light", 2),
                 restore(test("ph20", hide("hitb1")), EXIT))

    view(level, "s35", "the number screen", "s13", place(None, "numberScreen", 220, 160))


def build():
    lib = Library("level6", header=[
        "Level 6: a surgery with a machine, locked boxes, four syringes, a colour wall and an exit box.",
        "Lock answers stand next to the clue art that shows them (src/levels/level6/content/answers.py): the",
        "injection pen's barrel shows the desk lock's code, the bottles the shape lock's shapes, the machine's",
        "screen the file drawer's code, the number card the wardrobe's nine numbers, the dress's pocket label",
        "the liquid shelf's code, the blue file's back the swap box's picture and the colour chart the wall."])
    add_props(lib)
    add_widgets(lib)
    level = Level(lib, 6, LABELS, frames=37, **behaviour())
    room(level, lib)
    views(level, lib)
    add_panels(level, lib)
    level.side_bar(icons(lib), views=[2, 37])
    level.finish(doc="level 6: the surgery, its 27 views, the bar, thirteen panels and the blockers")
    return lib
