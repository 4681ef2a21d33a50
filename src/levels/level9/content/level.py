"""Level 9: an attic explored by zooming.

One room (label "bg1") whose picture `baseImage` holds everything, with thirteen places to zoom
into (`hit1`..`hit13`). Props are drawn at the size the player sees them zoomed and placed in
the picture at 1/factor (the kit's `zoom_places`).

The answers stand next to the clue art that shows them:
- the unfolded letter (item 2's close-up) shows BOX_CODE, the puzzle box's lock (item 4's close-up);
- the colour chart by the stool (place 9) shows TABLE_COLOURS, the table's lock (place 11);
- the torn picture (place 12) is whole when its pieces read 1 to 16 in order (PIECES).

The rewards in the four closed containers use the first of the placements that keep every item
reachable: the wheel box (`whl`) holds the crowbar (item 11), the crate (`rte`) the photo
(item 3), the drawer (`ddrw`) the tin (item 16) and the picture frame (`frme`) the door key
(item 15); the table (`tbl`) always holds the cheese (item 7).
"""
from levelkit import Level, Library, button, cell_lock, labelled, panel_art, place, rect, text, zoom_places
from levelkit.zoomplace import FILLS, PRESS, ROOM, TAKE, USE

DIGITS = ["1", "2", "3", "4"]
BOX_CODE = ["3", "1", "4", "2"]
COLOURS = ["red", "green", "blue", "yellow"]
TABLE_COLOURS = ["green", "yellow", "red", "blue"]
PIECES = [str(k) for k in range(1, 17)]
ROW_FILLS = ["#F0C8C8", "#C8F0C8", "#C8D8F8", "#F8F0B8"]

# Zoom factor of each place (hit1..hit13), the room point it zooms about, and its name.
FACTORS = [8, 8, 3, 7, 7, 5, 5, 13, 10, 8, 7, 4, 8]
POINTS = [(130, 420), (130, 120), (520, 150), (130, 270), (880, 130), (880, 300), (520, 560), (330, 330),
          (330, 440), (130, 560), (780, 440), (520, 330), (880, 560)]
PLACE_NAMES = ["the desk", "the shelf", "the shutter", "the bench", "the wheel box", "the crate", "the drawer",
               "the beam", "the stool", "the chest", "the table", "the picture", "the door"]

BLOCKER, PANEL_BLOCKER = "names:blocker", "names:panelBlocker"


def art(w, h, caption, fill, **kw):
    return rect(w, h, caption, fill, stroke="#202020", radius=8, size=kw.pop("size", 22), **kw)


def prop(lib, name, w, h, states, children=(), *, behaviour=None, actions=None, doc=None, size=22):
    """A prop whose frame N shows states[N-1] (caption, fill), the caption in a strip along the
    top so that what lies on the prop never covers it; then its other children."""
    kids = []
    for i, (caption, fill) in enumerate(states, 1):
        kids += labelled(w, h, caption, fill, size=size, frames=i) if caption else [
            rect(w, h, "", fill, stroke="#202020", radius=6, frames=i)]
    return lib.symbol(name, kids + list(children), frames=len(states), behaviour=behaviour, actions=actions, doc=doc)


def steps_under(blocker, first, last, pickup):
    """Frame scripts of a run from `first` to `last` under `blocker`: each step shows it, the last
    frame hides it and offers `pickup`."""
    acts = {str(f): [{"do": "show", "target": blocker}] for f in range(first, last)}
    acts[str(last)] = [{"do": "hide", "target": blocker}, {"do": "offer", "pickups": [pickup]}]
    return acts


def build():
    lib = Library("level9", header=[
        "Level 9: an attic explored by zooming into thirteen places.",
        "Answers stand next to their clue art: the letter opens the puzzle box, the colour chart",
        "(place 9) the table, and the torn picture (place 12) is whole with its pieces 1 to 16."])
    s = lib.symbol

    level = Level(
        lib, 9, [None, "bg1"], items=17,
        flags=["n1..n17", "use1..use9", "ggs", "dds", "ffs", "jgh", "vvg", "vvga", "fms", "fr1..fr3",
               "a1..a5", "a7", "a8"],
        startGame={"ophide": "every"},
        rules=[{"item": 6, "target": 1, "send": {"target": "panel5_mc.obj5", "frame": 2}},
               {"item": 7, "target": 2, "send": {"target": "baseImage.shter.pri.rat", "frame": 2}},
               {"item": 11, "target": 3, "send": {"target": "baseImage.rte", "frame": 2}, "hideTarget": True},
               {"item": 12, "target": 4, "send": {"target": "baseImage.whl", "frame": 2}, "hideTarget": True},
               {"item": 17, "target": 5, "send": {"target": "baseImage.shter.pri.rat", "frame": 4}},
               {"item": 10, "target": 6, "send": {"target": "baseImage.shter.pri.rat", "frame": 9}},
               {"item": 9, "target": 7, "send": {"target": "baseImage.ddrw", "frame": 2}, "hideTarget": True,
                "ad": True},
               {"item": 15, "target": 8, "send": {"target": "baseImage.dor", "frame": 2}, "hideTarget": True,
                "ad": True},
               {"item": 8, "target": 9, "send": {"target": "panel8_mc.obj13.sht", "frame": 2}}],
        consumers=[{"latch": "fr1", "items": [2, 3]}, {"latch": "fr2", "items": 5}, {"latch": "fr3", "items": 14}])
    level.params["panels"] = {"mode": "slide", "list": []}

    P = zoom_places(lib, FACTORS, POINTS, PLACE_NAMES, "l9Title")

    def pickup(name, w, h, caption):
        return s(name, [art(w, h, caption, TAKE)])

    def use_target(n, caption, w=220, h=110):
        return s(f"l9Target{n}", [art(w, h, caption, USE)])

    # --- the reward carriers (all rest on frame 1) ----------------------------------------------
    cheese = pickup("l9Cheese", 200, 110, "a piece of cheese (take it)")
    table = prop(lib, "HGJJ_1415", 380, 380, [("a table: its lid is locked", "#A08060"),
                                              ("the table's lid is open", "#C0A080")],
                 [place("object7", cheese, 90, 200, frames=2)], behaviour={"kind": "holder", "frame": 2,
                                                                        "pickups": ["object7"]},
                 doc="tbl: the table; its colour lock opens it")
    door_key = pickup("l9DoorKey", 200, 110, "the door key (take it)")
    picture_frame = prop(lib, "hgfjhgff_1459", 400, 400, [("a picture frame: shut", "#907050"),
                                                          ("the frame swung open", "#B09070")],
                         [place("object15", door_key, 100, 200, frames=2)],
                         behaviour={"kind": "holder", "frame": 2, "pickups": ["object15"]},
                         doc="frme: beside the picture; the whole picture opens it")
    photo = pickup("l9Photo", 200, 110, "an old photo (take it)")
    crate = prop(lib, "HGJJcopy_1419", 440, 400, [
        ("a crate, nailed shut", "#A08850"), ("the nails are out", "#B89860"), ("the nails are out", "#B89860"),
        ("the crate is open", "#D0B070")], [
        button(240, 80, "lift the lid", PRESS, name="rr1", frames=2, x=100, y=250),
        place("object3", photo, 120, 200, frames=4)],
        behaviour={"kind": "tapStep", "frame": 2, "control": "rr1", "goto": 4},
        actions={"4": [{"do": "offer", "pickups": ["object3"]}]},
        doc="rte: the crate; the crowbar pulls its nails, then its lid lifts")
    crowbar = pickup("l9Crowbar", 200, 110, "a crowbar (take it)")
    wheel_box = prop(lib, "FDGHJGH_1457", 400, 400, [
        ("a wheel box: its handle is missing", "#8890A0"), ("the wheel turns…", "#98A0B0"),
        ("the wheel turns…", "#A0A8B8"), ("the wheel turns…", "#A8B0C0"), ("the wheel box is open", "#C0C8D8")],
        [rect(120, 40, "", "#8890A0", name="obj3", x=270, y=350), place("object11", crowbar, 100, 200, frames=5)],
        behaviour={"kind": "stepped", "from": 2, "to": 5, "delay": 300}, actions=steps_under(PANEL_BLOCKER, 2, 5, "object11"),
        doc="whl: the wheel box; the handle turns its wheel through three steps")
    tin = pickup("l9Tin", 200, 110, "a tin (take it)")
    drawer = prop(lib, "ghfjk_1439", 440, 360, [
        ("a drawer, locked", "#8A6A4A"), ("the key turns…", "#9A7A5A"), ("the drawer slides…", "#A0805F"),
        ("the drawer slides…", "#A88868"), ("the drawer slides…", "#B09070"), ("the drawer is open", "#C8A888")],
        [place("object16", tin, 120, 180, frames=6)],
        behaviour={"kind": "stepped", "from": 2, "to": 6, "delay": 300}, actions=steps_under(PANEL_BLOCKER, 2, 6, "object16"),
        doc="ddrw: the drawer; its key opens it through four steps")
    door = lib.symbol(
        "bgfchcopy_1398", [dict(art(440, 480, c, f), frames=i) for i, (c, f) in enumerate(
            [("the door: locked", "#7A5A3A"), ("the key turns…", "#8A6A4A"), ("the door opens…", "#9A7A5A"),
             ("the door opens…", "#B09070"), ("the door is open", "#F0E8D0")], 1)],
        behaviour={"kind": "stepped", "from": 2, "to": 5, "delay": 300},
        actions={"2": [{"do": "show", "target": PANEL_BLOCKER}],
                 "3": [{"do": "show", "target": PANEL_BLOCKER}],
                 "4": [{"do": "show", "target": PANEL_BLOCKER}],
                 "5": [{"do": "hide", "target": PANEL_BLOCKER}, {"do": "hide", "target": "level:pback_btn"},
                       {"do": "hide", "target": "root:options"}, "score", "inc", {"do": "endLevel", "after": 600}]},
        doc="dor: the way out; three steps, then its last frame ends the level")

    # --- the shutter and the rat behind it -----------------------------------------------------
    drawer_key = pickup("l9DrawerKey", 190, 100, "a drawer key (take it)")
    brass_key = pickup("l9BrassKey", 190, 100, "a brass key (take it)")
    rat_looks = [("a rat guards a grate", "#B0A090"), ("the rat sniffs the cheese…", "#B8A898"),
                 ("the rat eats and sleeps: the grate is bolted shut", "#C0B0A0"), ("unbolting…", "#C8B8A8"),
                 ("the grate comes off…", "#C8B8A8"), ("behind the grate: a key and a locked little box", "#D0C0B0"),
                 ("", "#D0C0B0"), ("", "#D0C0B0"), ("the little box opens…", "#D8C8B8"),
                 ("the little box opens…", "#D8C8B8"), ("the little box is open", "#E0D0C0")]
    rat = prop(lib, "hgfjhg_1402", 900, 420, rat_looks, size=26, children=[
        button(300, 110, "the rat (give it something)", USE, name="hitobj2", frames=1, x=300, y=200),
        button(300, 110, "the grate's bolts (use a tool)", USE, name="hitobj5", frames=3, x=300, y=200),
        place("object9", drawer_key, 120, 220, frames=6),
        button(300, 110, "the little box (use a key)", USE, name="hitobj6", frames=6, x=520, y=220),
        place("object14", brass_key, 360, 220, frames=11)],
        behaviour={"kind": "stepped", "runs": [[2, 3], [4, 6], [7, 11]], "delay": 300},
        actions={"1": [{"do": "wire", "target": "hitobj2", "handler": "use"}],
                 "3": [{"do": "wire", "target": "hitobj5", "handler": "use"}],
                 "6": [{"do": "offer", "pickups": ["object9"]}, {"do": "wire", "target": "hitobj6", "handler": "use"}],
                 "11": [{"do": "offer", "pickups": ["object14"]}]},
        doc="rat: behind the shutter; cheese, a spanner and a tiny key lead it on stage by stage")
    holder_clip = s("l9Hole", [place("rat", rat, 0, 0)], doc="pri: the hole behind the shutter that holds the rat")
    shutter = lib.symbol("l9Shutter", [
        dict(art(900, 420, "a shutter in the wall (tap it to open)", "#8A8070", size=26), frames=1),
        place("pri", holder_clip, 0, 0, frames=2)], frames=2,
        doc="shter: a shutter; a tap opens it on the rat's hole")

    # --- the locks and their clue art ----------------------------------------------------------
    colour_cell = lib.states("l9ColourCell", COLOURS, 120, 120, {c: FILLS[c] for c in COLOURS}, stroke="#202020")
    table_lock = cell_lock(lib, "numPzl2_lvl2", values=COLOURS, answer=TABLE_COLOURS, cell=colour_cell,
                           spots=[(130 * i, 60) for i in range(4)],
                           children=[text("a colour lock: tap a square to change it", 500, 40, size=22,
                                          over="#D8CCB0", x=0, y=0),
                                     text("it has no power yet", 500, 40, size=22, over="#D8CCB0", x=0, y=200)],
                           gate="use1", solved="vvga", consume="freefun2", moveOn={"send": "baseImage.tbl", "frame": 2},
                           doc="the table's colour lock; the chart by the stool shows its colours")
    chart = s("l9Chart", [art(560, 300, "", "#FFFFFF"),
                          text("the table's colours, left to right:", 500, 40, size=24, x=30, y=20)]
              + [rect(110, 110, c, FILLS[c], stroke="#202020", x=30 + 130 * i, y=100) for i, c in
                 enumerate(TABLE_COLOURS)], doc="the chart: the table lock's colours (TABLE_COLOURS)")
    piece = lib.states("l9Piece", PIECES, 100, 100, {p: ROW_FILLS[(int(p) - 1) // 4] for p in PIECES},
                       stroke="#202020", size=36)
    swap = s("swapPzl_lvl2", [text("tap two pieces to swap them: 1 to 16 in order", 440, 40, size=20,
                                   over="#E8E0C8", x=0, y=0)]
             + [place(f"s{k}", piece, 8 + 108 * ((k - 1) % 4), 48 + 108 * ((k - 1) // 4)) for k in range(1, 17)],
             behaviour={"kind": "tileSwap", "highlight": True, "testAfterPick": False, "gate": "n14", "solved": "fms",
                        "consume": "freefun3", "moveOn": {"send": "baseImage.frme", "frame": 2}},
             doc="the torn picture's sixteen pieces (PIECES in order); the brass key in hand unlocks the frame")

    # --- the room picture and its restore pass --------------------------------------------------
    notebook = pickup("l9Notebook", 280, 180, "a notebook (take it)")
    puzzle_box = pickup("l9PuzzleBox", 280, 180, "a puzzle box (take it)")
    power_box = pickup("l9PowerBox", 280, 180, "a power box (take it)")
    winding_key = pickup("l9WindingKey", 260, 150, "a winding key (take it)")
    handle = pickup("l9Handle", 260, 150, "a handle (take it)")
    music_box = pickup("l9MusicBox", 280, 180, "a music box (take it)")
    tick = s("hjkl_1565", [dict(rect(150, 44, "tick", "#E8E0D0", stroke="#202020", size=20), frames=1),
                           dict(rect(150, 44, "tock", "#E8E0D0", stroke="#202020", size=20), frames=2)],
             actions={"1": ["stop", {"do": "goto", "frame": 2}], "2": [{"do": "goto", "frame": 1, "after": 300}]},
             doc="the clock's pendulum: tick and tock, on its own")
    image_children = [rect(1147, 330, "", "#C9BCA8"), rect(1147, ROOM[1] - 330, "", "#7C6B58", y=330),
                      place(None, tick, 660, 10)]
    grounds = {1: "#B08A5A", 2: "#8A6A4A", 3: "#D8D0C0", 4: "#9098A8", 5: "#A0B0A0", 6: "#B0A080", 7: "#8A6A4A",
               8: "#A89878", 9: "#D8CCB0", 10: "#7A6A5A", 11: "#D8CCB0", 12: "#E8E0C8", 13: "#6A5A48"}
    for k in range(1, 14):
        image_children += [P[k].ground(grounds[k]), P[k].title()]
    image_children += [
        P[1].put("object1", notebook, 430, 230),
        P[2].put("object4", puzzle_box, 430, 230),
        P[3].put("shter", shutter, 60, 100),
        P[4].put("object5", power_box, 430, 230),
        P[5].put("whl", wheel_box, 140, 120),
        P[5].put("hitobj4", use_target(4, "the wheel's socket (use a handle)"), 700, 250),
        P[6].put("rte", crate, 140, 110),
        P[6].put("hitobj3", use_target(3, "the crate's nails (pull them out)"), 700, 250),
        P[7].put("ddrw", drawer, 140, 140),
        P[7].put("hitobj7", use_target(7, "the drawer's lock (use a key)"), 700, 250),
        P[8].put("object8", winding_key, 440, 250),
        P[9].put("object12", handle, 90, 250),
        P[9].put(None, chart, 420, 150),
        P[10].put("object13", music_box, 430, 230),
        P[11].put("numPzl2_lvl2", table_lock, 50, 170),
        P[11].put("tbl", table, 600, 120),
        P[12].put("swapPzl_lvl2", swap, 60, 90),
        P[12].put("frme", picture_frame, 560, 120),
        P[13].put("dor", door, 190, 70),
        P[13].put("hitobj8", use_target(8, "the keyhole (use the door key)"), 700, 270),
    ]

    def use(n):
        return {"do": "wire", "target": f"hitobj{n}", "handler": "use"}

    def opened(n, flag, prop, frame):
        return [{"do": "hide", "target": f"hitobj{n}", "if": flag}, {"do": "goto", "target": prop, "frame": frame,
                                                                     "if": flag}]

    restore = [
        {"do": "offer", "pickups": ["object1", "object4", "object5", "object8"]},
        {"do": "wire", "target": "shter", "handler": "tap", "on": [{"do": "goto", "target": "shter", "frame": 2}]},
        use(3), *opened(3, "use3", "rte", 2),
        {"do": "offer", "pickups": ["object12"]},
        use(4), *opened(4, "use4", "whl", 2),
        {"do": "goto", "target": "tbl", "frame": 2, "if": "vvga"},
        {"do": "offer", "pickups": ["object13"]},
        use(7), *opened(7, "use7", "ddrw", 2),
        use(8), *opened(8, "use8", "dor", 5),
        {"do": "goto", "target": "frme", "frame": 2, "if": "fms"},
    ]
    room_image = s("Symbol16copy10_1393", image_children, frames=1, actions={"1": ["stop"] + restore},
                   doc="baseImage: the whole attic; its frame 1 wires the room and shows what the flags opened")

    level.zoom_room("bg1", room_image, [(x, y, 120, 50, name, f) for (x, y), name, f in zip(POINTS, PLACE_NAMES, FACTORS)],
                    back=(10, 592, 150, 60, "◀ back"), spot_fill="#FFF6D0")
    level.script("bg1", "room")

    # --- panels ---------------------------------------------------------------------------------
    def close_rule(latch, flag_frames, content):
        rule = [{"do": "goto", "target": target, "frame": frame, "if": flag} for flag, target, frame in flag_frames]
        rule.append({"do": "showIcon", "if": f"!n{content}"})
        if latch:
            rule.append({"do": "consumeOnce", "latch": latch, "if": f"n{content}"})
        return rule

    def panel(n, item, title, contents, rule, **symbol):
        art_ = panel_art(lib, f"l9Panel{n}", 640, 440, title, contents, close=f"close{n}", **symbol)
        level.panel(item, art_, name=f"panel{n}_mc", parked=(-724.35, 346.15), close_rule=rule)

    paper_clip = pickup("l9Letter", 200, 110, "a folded letter (take it)")
    notebook_inside = prop(lib, "rwgtruyit_1531", 480, 300, [
        ("the notebook: shut", "#C8B8A0"), ("turning the pages…", "#D0C0A8"), ("turning the pages…", "#D8C8B0"),
        ("turning the pages…", "#E0D0B8"), ("between the pages: a letter", "#E8D8C0")],
        [button(240, 80, "open the notebook", PRESS, name="ccj", frames=1, x=120, y=190),
         place("object2", paper_clip, 140, 170, frames=5)], behaviour={"kind": "stepped", "from": 2, "to": 5, "delay": 300},
        actions={"1": [{"do": "wire", "target": "ccj", "handler": "tap",
                        "on": [{"do": "set", "flag": "ggs"}, {"do": "goto", "target": "icon:1", "frame": 5},
                               {"do": "goto", "frame": 2}]}],
                 "5": [{"do": "offer", "pickups": ["object2"]}]})
    panel(1, 1, "the notebook", [place("book", notebook_inside, 80, 100)], close_rule("a2", [], 2))

    letter = prop(lib, "dgfryhtjyj_1534", 480, 300, [("a folded letter", "#F0E8D8"), ("", "#FFFFFF")], [
        button(240, 80, "unfold it", PRESS, name="vg", frames=1, x=120, y=190),
        text("the puzzle box's code:", 440, 40, size=26, frames=2, x=20, y=40),
        text(" ".join(BOX_CODE), 440, 90, size=64, bold=True, frames=2, x=20, y=120)],
        behaviour={"kind": "tapStep", "control": "vg", "goto": 2, "set": "dds"},
        doc="the letter; unfolded it shows BOX_CODE")
    panel(2, 2, "the folded letter", [place("letter", letter, 80, 100)],
          close_rule("a3", [("dds", "icon", 5)], 6))

    panel(3, 3, "the old photo", [art(480, 300, "an old photo of this attic: someone at the desk", "#D8D0C0",
                                      x=80, y=100)], close_rule("a1", [], 6))

    battery = pickup("l9Battery", 200, 110, "a battery (take it)")
    digit_cell = lib.states("l9DigitCell", DIGITS, 110, 140, fill="#FFFFFF", stroke="#202020", size=60)
    box_lock = cell_lock(lib, "numPzl1_lvl2", values=DIGITS, answer=BOX_CODE, cell=digit_cell,
                         spots=[(120 * i, 0) for i in range(4)], gate=["n3", "ggs"], solved="vvg", consume="freefun1",
                         moveOn={"send": "panel4_mc.object4", "frame": 2},
                         doc="the puzzle box's four wheels; the letter shows the code")
    box_inside = prop(lib, "dfghjkl_1539", 480, 300, [
        ("the puzzle box: shut", "#A0B8D0"), ("the box is open", "#C0D8F0"), ("", "#B0C8E0")], [
        button(240, 80, "lift the lid", PRESS, name="bc", frames=1, x=120, y=190),
        place("object6", battery, 140, 170, frames=2),
        text("a lock of four wheels: tap to turn", 440, 40, size=22, over="#B0C8E0", x=20, y=20, frames=3),
        place("numPzl1_lvl2", box_lock, 20, 100, frames=3)],
        behaviour={"kind": "tapStep", "control": "bc", "goto": 3, "set": "ffs"},
        actions={"2": [{"do": "offer", "pickups": ["object6"]}]},
        doc="object4: the puzzle box; its lid shows the lock, the lock opens it")
    panel(4, 4, "the puzzle box", [place("object4", box_inside, 80, 100)],
          close_rule("a4", [("ffs", "icon", 1), ("ffs", "object4", 1), ("vvg", "icon", 2), ("vvg", "object4", 2)], 6))

    power_inside = prop(lib, "srgtyul_1546", 480, 300, [
        ("the power box: its battery is missing", "#B0B8C0"), ("the power box hums: the table's lock has power",
                                                                "#C8E0C0")], [
        button(260, 100, "battery slot (put a battery)", USE, name="hitobj1", frames=1, x=110, y=170)],
        actions={"1": ["stop", {"do": "wire", "target": "hitobj1", "handler": "use"}]},
        doc="obj5: the power box; a battery powers the table's lock")
    panel(5, 5, "the power box", [place("obj5", power_inside, 80, 100)],
          close_rule("a5", [("use1", "icon", 2)], 7))

    key_inside = prop(lib, "dgdtjkl_1549", 480, 300, [
        ("a brass key, its bow folded", "#D8C080"), ("the brass key: it fits the picture frame", "#E8D090")], [
        button(240, 80, "unfold the bow", PRESS, name="da", frames=1, x=120, y=190)],
        behaviour={"kind": "tapStep", "control": "da", "goto": 2, "set": "jgh"},
        actions={"2": [{"do": "goto", "target": "icon:14", "frame": 2}]},
        doc="the brass key; unfolding its bow changes its icon")
    panel(6, 14, "the brass key", [place("key", key_inside, 80, 100)], close_rule(None, [("jgh", "icon", 2)], 15))

    tiny_key = pickup("l9TinyKey", 200, 110, "a tiny key (take it)")
    panel(7, 16, "the tin", [*labelled(480, 300, "the tin is open", "#C0C8C8", size=22, x=80, y=100),
                             place("object10", tiny_key, 220, 190)],
          close_rule("a7", [], 10), actions={"1": [{"do": "offer", "pickups": ["object10"]}]})

    spanner = pickup("l9Spanner", 200, 110, "a spanner (take it)")
    tune = prop(lib, "gfhjk_1555", 440, 160, [
        ("", "#E8E0F0"), *[(f"the music box plays… {k} of 28", "#E8E0F0") for k in range(1, 29)],
        ("a spanner dropped out", "#E8E0F0")],
        [place("object17", spanner, 120, 40, frames=30), rect(10, 10, "", "#E8E0F0", name="z1")],
        behaviour={"kind": "stepped", "from": 2, "to": 30, "delay": 300},
        actions=steps_under(BLOCKER, 2, 30, "object17"),
        doc="sht: the tune plays 28 steps under the blocker, then offers the spanner")
    music_inside = prop(lib, "dfhdghfgjghj_1553", 480, 320, [("the music box: shut", "#C8B0D0"), ("", "#E0D0E8")], [
        button(240, 80, "open the lid", PRESS, name="ssx", frames=1, x=120, y=200),
        button(280, 100, "its winding slot (use a key)", USE, name="hitobj9", frames=2, x=100, y=10),
        place("sht", tune, 20, 140, frames=2)],
        actions={"1": ["stop", {"do": "wire", "target": "ssx", "handler": "tap",
                                "on": [{"do": "goto", "frame": 2}, {"do": "goto", "target": "icon:13", "frame": 2}]}],
                 "2": [{"do": "wire", "target": "hitobj9", "handler": "use"}, {"do": "hide", "target": "hitobj9",
                                                                              "if": "use9"}]},
        doc="obj13: the music box; open, a winding key plays its tune")
    panel(8, 13, "the music box", [place("obj13", music_inside, 80, 90)], close_rule("a8", [("use9", "icon", 3)], 17))

    # --- the bar --------------------------------------------------------------------------------
    icon_looks = {1: ["notebook"] * 4 + ["notebook: read"], 2: ["letter"] * 4 + ["letter: unfolded"],
                  3: ["old photo"], 4: ["puzzle box", "box: open"], 5: ["power box", "power box: on"],
                  6: ["battery"], 7: ["cheese"], 8: ["winding key"], 9: ["drawer key"], 10: ["tiny key"],
                  11: ["crowbar"], 12: ["handle"], 13: ["music box", "music box: open", "music box: played"],
                  14: ["brass key", "brass key: unfolded"], 15: ["door key"], 16: ["tin"], 17: ["spanner"]}
    icons = level.icon_states(icon_looks)
    level.zoom_side_bar(icons)
    level.finish()
    return lib
