"""Level 8: a clinic room explored by zooming.

One room (label "bg1") whose picture `baseImage` holds everything, fourteen places to zoom into
(`hit1`..`hit14`), and two full-screen views reached through props of the room: "s1", the
cabinet behind the hatch, and "s2", the machine's screen. Every prop is drawn at the size the
player sees it zoomed and placed in the picture at 1/factor, so a zoomed view shows it at its
natural size (see the kit's `ZoomPlace.put`).

The answers stand next to the clue art that shows them:
- the lamps on the lamp wall (place 10) show LAMPS, the case lock in panel 3;
- the chart on the wall (place 12) shows PANEL_CODE, the wall panel's nine switches;
- the poster (place 14) shows SCREEN_TEST, the four lights on the machine's screen ("s2");
- the back of the code card (panel 5) shows CABINET_CODE, the cabinet lock in "s1".
"""
from levelkit import Level, Library, button, cell_lock, holder, panel_art, place, rect, stepped, text, zoom_places
from levelkit.zoomplace import FILLS, PRESS, ROOM, TAKE, USE

LAMP_COLOURS = ["red", "green", "blue"]
LAMPS = ["blue", "red", "green"]
PANEL_VALUES = ["1", "2", "3", "4"]
PANEL_CODE = ["3", "1", "4", "2", "2", "4", "1", "3", "4"]
LIGHTS = ["green", "yellow", "red", "blue"]
SCREEN_TEST = ["red", "yellow", "green", "blue"]
DIGITS = [str(d) for d in range(10)]
CABINET_CODE = ["7", "3", "9", "4"]
CARD_FACES = ["sun", "moon", "star", "leaf", "drop", "bolt", "bell", "key"]

# Zoom factor of each place (hit1..hit14), and the room point it zooms about.
FACTORS = [8, 8, 3, 6, 4.8, 4, 9, 7, 9, 8, 5, 9, 6, 6]
POINTS = [(150, 430), (150, 140), (520, 160), (560, 420), (790, 150), (560, 560), (150, 230),
          (380, 420), (150, 560), (350, 560), (780, 420), (980, 100), (960, 470), (980, 230)]
PLACE_NAMES = ["the desk", "the shelf", "the picture hook", "the machine", "the monitor", "the wall panel",
               "the shelf's end", "the hatch", "under the desk", "the lamps", "the scanner", "the chart",
               "the door", "the poster"]


def art(w, h, caption, fill, **kw):
    return rect(w, h, caption, fill, stroke="#202020", radius=8, size=kw.pop("size", 22), **kw)


def build():
    lib = Library("level8", header=[
        "Level 8: a clinic room explored by zooming into fourteen places, with two views.",
        "Answers stand next to their clue art: the lamps (place 10) open the case lock, the chart",
        "(place 12) the wall panel, the poster (place 14) the screen test, the code card the cabinet."])
    s = lib.symbol

    level = Level(
        lib, 8, [None, "bg1", "s1", "s2"], items=13,
        flags=["n1..n13", "use1..use7", "qqe", "ttw", "ffw", "gs", "vvg", "vvga", "vvs", "hjk", "open2", "fr1",
               "a1..a5"],
        jumps={"hita3": "s1", "nxtbtn": "bg1", "bbakbtn1": "bg1"},
        startGame={"ophide": "every"},
        rules=[{"item": 2, "target": 1, "send": {"target": "panel2_mc.obj3", "frame": 2}},
               {"item": 8, "target": 2, "send": {"target": "baseImage.object4", "frame": 2}, "hideTarget": True},
               {"item": 6, "target": 3, "send": {"target": "baseImage.dot", "frame": 2}, "hideTarget": True,
                "ad": True},
               {"item": 7, "target": 4, "send": {"target": "baseImage.mhn", "frame": 2}, "hideTarget": True},
               {"item": 9, "target": 5, "send": {"target": "panel4_mc.obj10", "frame": 2}},
               {"item": 11, "target": 6, "send": {"target": "baseImage.frames", "frame": 2}, "hideTarget": True,
                "ad": True},
               {"item": 13, "target": 7, "send": {"target": "baseImage.door", "frame": 2}, "hideTarget": True,
                "ad": True}],
        consumers=[{"latch": "fr1", "items": 12}])
    level.params["panels"] = {"mode": "slide", "list": []}

    # --- cells of the locks and cards -----------------------------------------------------------
    lamp_cell = lib.states("l8LampCell", [f"lamp: {c}" for c in LAMP_COLOURS], 120, 120,
                           {f"lamp: {c}": FILLS[c] for c in LAMP_COLOURS}, stroke="#202020", radius=60)
    switch_cell = lib.states("l8SwitchCell", PANEL_VALUES, 110, 110, fill="#F4F4F4", stroke="#202020", size=40)
    light_cell = lib.states("l8LightCell", LIGHTS, 130, 90, {c: FILLS[c] for c in LIGHTS}, stroke="#202020")
    wheel_cell = lib.states("l8WheelCell", DIGITS, 110, 140, fill="#FFFFFF", stroke="#202020", size=60)
    card = lib.states("l8Card", ["?"] + CARD_FACES, 100, 100,
                      {"?": "#6070A0", "sun": "#F0C040", "moon": "#C8C8E8", "star": "#F0E080", "leaf": "#80C070",
                       "drop": "#80B8F0", "bolt": "#F0A040", "bell": "#D8B060", "key": "#C0A0E0"},
                      stroke="#202020", radius=10, size=26)

    # --- the room's props, drawn at the size the zoomed view shows them -------------------------
    P = zoom_places(lib, FACTORS, POINTS, PLACE_NAMES, "l8Title")

    def pickup(name, w, h, caption):
        return s(name, [art(w, h, caption, TAKE)])

    folder = pickup("l8Folder", 280, 190, "a folder (take it)")
    box = pickup("l8Box", 300, 200, "a locked box (take it)")
    case = pickup("l8Case", 280, 180, "a small case (take it)")
    tube_case = pickup("l8TubeCase", 300, 190, "a tube case (take it)")

    hatch = stepped(lib, "l8Hatch", [art(480, 400, c, f) for c, f in
                                     [("a hatch: shut tight, its crank is missing", "#9A8A70"),
                                      ("the hatch opens…", "#B0A080"), ("the hatch is open", "#C8B890")]],
                    release=False, children=[button(260, 80, "look inside ▶", PRESS, name="hita3", frames=3,
                                                    x=110, y=290)],
                    actions={"3": [{"do": "wire", "target": "hita3", "handler": "jump"}]},
                    doc="object4: the hatch; open, it leads to the cabinet (\"s1\")")
    scan_light = s("l8ScanLight", [dict(rect(240, 60, f"scanning {'·' * n}", "#203040"), frames=n) for n in
                                   range(1, 5)], stop=False, doc="scane: a light that runs while the machine is on")
    machine_looks = [("a machine: no power", "#8890A0"), ("a machine: power in", "#98A8B8"),
                     ("the machine starts…", "#A8B8C8"), ("the machine is on", "#B8D0E0"),
                     ("the machine is on: screen checked", "#B8D0E0")]
    machine = lib.symbol("l8Machine", [dict(art(520, 460, c, f), frames=i) for i, (c, f) in enumerate(machine_looks, 1)]
                         + [button(220, 80, "switch on", PRESS, name="bbt", frames=2, x=150, y=330),
                            place("scane", scan_light, 140, 290, frames=[4, 5]),
                            button(280, 80, "look at the screen ▶", PRESS, name="hita7", frames=[4, 5], x=120, y=365)],
                         behaviour={"kind": "tapStep", "frame": 2, "control": "bbt", "goto": 3},
                         actions={"3": [{"do": "goto", "frame": 4, "after": 300}],
                                  "4": [{"do": "hide", "target": "level:panel_stop"},
                                        {"do": "play", "target": "scane", "frame": 2},
                                        {"do": "wire", "target": "hita7", "handler": "tap",
                                         "on": [{"do": "set", "flag": "gs"}, {"do": "jump", "label": "s2"}]}],
                                  # the screen stays reachable once it was seen (frame 5 wires it too)
                                  "5": [{"do": "wire", "target": "hita7", "handler": "tap",
                                         "on": [{"do": "set", "flag": "gs"}, {"do": "jump", "label": "s2"}]}]},
                         doc="mhn: the machine; once on, its screen is the view \"s2\"")

    vial = pickup("l8Vial", 200, 120, "a vial (take it)")
    monitor = holder(lib, "l8Monitor", [art(560, 440, "a heart monitor: the screen is dark", "#708070"),
                                        art(560, 440, "the monitor's drawer slid open", "#90B090")],
                     [place("object9", vial, 180, 260, frames=2)], frame=2, doc="ecg: opens when the screen test passes")

    panel_lock = cell_lock(lib, "numPzl4_lvl6", values=PANEL_VALUES, answer=PANEL_CODE, cell=switch_cell,
                           spots=[(20 + 130 * (i % 3), 60 + 120 * (i // 3)) for i in range(9)],
                           children=[text("nine switches: tap to set", 400, 40, size=22, over="#C0C8D0", x=0, y=10)],
                           solved="hjk", moveOn={"send": "baseImage.dot", "frame": 3},
                           doc="the wall panel's nine switches; the chart (place 12) shows their setting")
    fuse = pickup("l8Fuse", 200, 120, "a fuse (take it)")
    wall_panel = holder(lib, "l8WallPanel", [art(540, 470, "a wall panel: no power", "#A0A8B0"),
                                             art(540, 470, "", "#C0C8D0"),
                                             art(540, 470, "the wall panel opened", "#D0D8E0")],
                        [place("object7", fuse, 170, 250, frames=3)], frame=3,
                        children=[place("numPzl4_lvl6", panel_lock, 70, 10, frames=2)],
                        doc="dot: the battery wakes it; its nine switches open it")

    door_key = pickup("l8DoorKey", 220, 120, "the door key (take it)")
    scanner = lib.symbol("l8Scanner", [dict(art(560, 440, c, f), frames=i) for i, (c, f) in enumerate(
        [("a scanner: locked from the cabinet", "#8A8AA0"), ("the scanner is unlocked", "#A0A0C0"),
         ("the tray opens…", "#B0B0D0"), ("the scanner's tray is open", "#C0C0E0")], 1)]
        + [button(240, 80, "open the tray", PRESS, name="hita8", frames=2, x=160, y=320),
           place("object13", door_key, 170, 280, frames=4)],
        behaviour={"kind": "tapStep", "frame": 2, "control": "hita8", "goto": 3},
        actions={"3": [{"do": "goto", "frame": 4, "after": 300}],
                 "4": [{"do": "offer", "pickups": ["object13"]}]},
        doc="scn: unlocked by the cabinet lock; its tray holds the door key")

    pairs = s("swapPzl_lvl6", [text("find the pairs: a wrong pair turns all back", 440, 40, size=20, over="#E8E0C8", x=10, y=0)] +
              [place(f"s{k}", card, 12 + 112 * ((k - 1) % 4), 44 + 104 * ((k - 1) // 4)) for k in range(1, 17)],
              behaviour={"kind": "pairMatch", "solved": "open2", "moveOn": {"send": "baseImage.frames", "frame": 6}},
              doc="the picture's sixteen cards: all pairs face up open it")
    key_card = pickup("l8CodeCard", 220, 120, "a code card (take it)")
    picture_looks = [("an empty picture hook", "#D8D0C0"), ("hanging the picture…", "#E0D8C8"),
                     ("hanging the picture…", "#E0D8C8"), ("hanging the picture…", "#E0D8C8"), ("", "#E8E0C8"),
                     ("the picture swung aside: a niche", "#C8B8A0")]
    frames_ = lib.symbol(
        "l8Picture", [dict(art(470, 470, c, f), frames=i) for i, (c, f) in enumerate(picture_looks, 1)]
        + [place("swapPzl_lvl6", pairs, 0, 0, frames=5), place("object12", key_card, 125, 280, frames=6)],
        behaviour={"kind": "stepped", "from": 2, "to": 5, "delay": 300},
        actions={"2": [{"do": "show", "target": "names:panelBlocker"}],
                 "3": [{"do": "show", "target": "names:panelBlocker"}],
                 "4": [{"do": "show", "target": "names:panelBlocker"}],
                 "5": [{"do": "hide", "target": "names:panelBlocker"}],
                 "6": [{"do": "offer", "pickups": ["object12"]}]},
        doc="frames: the picture hung on the hook; its pairs open a niche with the code card")

    door = lib.symbol(
        "l8Door", [dict(art(440, 480, c, f), frames=i) for i, (c, f) in enumerate(
            [("the door: locked", "#7A5A3A"), ("the key turns…", "#8A6A4A"), ("the door opens…", "#9A7A5A"),
             ("the door is open", "#F0E8D0")], 1)],
        behaviour={"kind": "stepped", "from": 2, "to": 4, "delay": 300},
        actions={"2": [{"do": "show", "target": "names:panelBlocker"}],
                 "3": [{"do": "show", "target": "names:panelBlocker"}],
                 "4": [{"do": "show", "target": "names:panelBlocker"}, {"do": "hide", "target": "level:pback_btn"},
                       {"do": "hide", "target": "root:options"}, "score", "inc", {"do": "endLevel", "after": 600}]},
        doc="door: the way out; its last frame ends the level")

    # The clues, each beside its answer above.
    lamps_clue = s("l8LampsClue", [art(700, 380, "", "#F4ECD8"),
                                   text("three lamps, left to right:", 600, 40, size=26, over="#F4ECD8", x=50, y=30)]
                   + [rect(150, 150, c, FILLS[c], stroke="#202020", x=70 + 200 * i, y=120) for i, c in
                      enumerate(LAMPS)], doc="the lamps: the case lock's colours (LAMPS)")
    chart = s("l8Chart", [art(560, 460, "", "#FFFFFF"),
                          text("wall panel settings", 500, 40, size=26, x=30, y=20)]
              + [rect(120, 100, v, "#F4F4F4", stroke="#202020", size=44, x=80 + 140 * (i % 3), y=90 + 115 * (i // 3))
                 for i, v in enumerate(PANEL_CODE)], doc="the chart: the wall panel's switches (PANEL_CODE)")
    poster = s("l8Poster", [art(660, 400, "", "#FFF8E0"),
                            text("screen test: the four lights read", 600, 40, size=26, over="#FFF8E0", x=30, y=30)]
               + [rect(130, 130, c, FILLS[c], stroke="#202020", x=40 + 150 * i, y=130) for i, c in
                  enumerate(SCREEN_TEST)], doc="the poster: the screen's four lights (SCREEN_TEST)")

    # --- the room picture and its restore pass --------------------------------------------------
    use_target = lambda n, caption, w=200, h=110: s(f"l8Target{n}", [art(w, h, caption, USE)])  # noqa: E731
    image_children = [rect(1147, 330, "", "#C9C2B0"), rect(1147, ROOM[1] - 330, "", "#8C7B68", y=330)]
    grounds = {1: "#B08A5A", 2: "#8A6A4A", 3: "#D8D0C0", 4: "#9098A8", 5: "#A0B0A0", 6: "#B0B8C0", 7: "#8A6A4A",
               8: "#A89878", 9: "#6A5A48", 10: "#D8CCB0", 11: "#9898B0", 12: "#E0E0E0", 13: "#7A6A5A", 14: "#E8E0C0"}
    for k in range(1, 15):
        image_children += [P[k].ground(grounds[k]), P[k].title()]
    image_children += [
        P[1].put("object1", folder, 430, 230),
        P[2].put("object3", box, 420, 220),
        P[3].put("frames", frames_, 270, 80),
        P[3].put("hitobj6", use_target(6, "the hook (hang something)"), 770, 250),
        P[4].put("mhn", machine, 160, 90),
        P[4].put("hitobj4", use_target(4, "fuse socket (put a fuse)"), 720, 250),
        P[5].put("ecg", monitor, 290, 100),
        P[6].put("dot", wall_panel, 180, 80),
        P[6].put("hitobj3", use_target(3, "battery slot (put a battery)"), 760, 250),
        P[7].put("object5", case, 430, 240),
        P[8].put("object4", hatch, 200, 110),
        P[8].put("hitobj2", use_target(2, "crank socket (use a crank)"), 720, 260),
        P[9].put("object10", tube_case, 420, 230),
        P[10].put(None, lamps_clue, 220, 140),
        P[11].put("scn", scanner, 290, 100),
        P[12].put(None, chart, 290, 90),
        P[13].put("door", door, 190, 70),
        P[13].put("hitobj7", use_target(7, "keyhole (use the key)"), 700, 270),
        P[14].put(None, poster, 240, 120),
    ]
    restore = [
        {"do": "offer", "pickups": ["object1", "object3", "object10"]},
        {"do": "goto", "target": "scn", "frame": 2, "if": "vvs"},
        {"do": "offer", "pickups": ["object5"]},
    ]
    for target, flag, prop, frame, later in [(2, "use2", "object4", 2, None), (3, "use3", "dot", 2, ("hjk", 3)),
                                             (4, "use4", "mhn", 4, ("gs", 5)), (6, "use6", "frames", 5, ("open2", 6)),
                                             (7, "use7", "door", 4, None)]:
        restore.append({"do": "wire", "target": f"hitobj{target}", "handler": "use"})
        restore += [{"do": "hide", "target": f"hitobj{target}", "if": flag},
                    {"do": "goto", "target": prop, "frame": frame, "if": flag}]
        if target == 2:
            restore.append({"do": "goto", "target": "ecg", "frame": 2, "if": "vvga"})
        if later:
            restore.append({"do": "goto", "target": prop, "frame": later[1], "if": later[0]})
    room_image = s("l8RoomImage", image_children, frames=1, actions={"1": ["stop"] + restore},
                   doc="baseImage: the whole room; its frame 1 is the room's restore pass, run at every entry")

    # --- the level's frames ---------------------------------------------------------------------
    level.zoom_room("bg1", room_image, [(x, y, 120, 50, name, f) for (x, y), name, f in zip(POINTS, PLACE_NAMES, FACTORS)],
                    back=(10, 592, 150, 60, "◀ back"), spot_fill="#FFF6D0")

    cabinet_lock = cell_lock(lib, "numPzl3_lvl6", values=DIGITS, answer=CABINET_CODE, cell=wheel_cell,
                             spots=[(130 * i, 0) for i in range(4)], gate="ffw", solved="vvs", consume="freefun1",
                             moveOn={"send": "baseImage.scn", "frame": 2},
                             doc="the cabinet's four wheels; the back of the code card shows the code")
    level.add(rect(1040, 659, "", "#5A6A5A", frames="s1"),
              text("the cabinet behind the hatch", 700, 44, size=28, ink="#FFFFFF", over="#5A6A5A", frames="s1",
                   x=170, y=14, bold=True),
              rect(640, 380, "", "#7A8A7A", stroke="#202020", frames="s1", x=200, y=120),
              text("a code lock with four wheels: tap a wheel to turn it", 560, 40, size=22, over="#7A8A7A",
                   frames="s1", x=240, y=140),
              place("numPzl3_lvl6", cabinet_lock, 270, 210, frames="s1"),
              text("it unlocks the scanner in the room", 560, 40, size=22, over="#7A8A7A", frames="s1", x=240,
                   y=400),
              button(200, 60, "◀ to the room", "#E8E8E8", name="nxtbtn", frames="s1", x=10, y=592, size=22))
    screen_lock = cell_lock(lib, "numPzl2_lvl6", values=LIGHTS, answer=SCREEN_TEST, cell=light_cell, prefix="a",
                            spots=[(40 + 160 * i, 0) for i in range(4)],
                            children=[place(f"s{i + 1}", s(f"l8LightButton{i + 1}", [
                                art(130, 70, f"light {i + 1} ▲", PRESS)]), 40 + 160 * i, 120) for i in range(4)],
                            control="s", gate="gs", solved="vvga", moveOn={"send": "baseImage.ecg", "frame": 2},
                            doc="the screen test: each button steps its light; the poster shows the reading")
    level.add(rect(1040, 659, "", "#203040", frames="s2"),
              text("the machine's screen", 700, 44, size=28, ink="#FFFFFF", over="#203040", frames="s2", x=170,
                   y=14, bold=True),
              text("screen test: set the four lights", 600, 40, size=24, ink="#FFFFFF", over="#203040",
                   frames="s2", x=220, y=130),
              place("numPzl2_lvl6", screen_lock, 200, 220, frames="s2"),
              text("a passed test opens the monitor's drawer", 600, 40, size=22, ink="#FFFFFF", over="#203040",
                   frames="s2", x=220, y=440),
              button(200, 60, "◀ to the room", "#E8E8E8", name="bbakbtn1", frames="s2", x=10, y=592, size=22))
    level.script("bg1", "room")
    level.script("s1", "stop", {"do": "wire", "target": "nxtbtn", "handler": "jump"})
    level.script("s2", "stop", {"do": "wire", "target": "bbakbtn1", "handler": "jump"})

    # --- panels ---------------------------------------------------------------------------------
    def close_rule(n, item, flag_frames, content):
        rule = [{"do": "goto", "target": "icon", "frame": frame, "if": flag} for flag, frame in flag_frames]
        return rule + [{"do": "showIcon", "if": f"!n{content}"},
                       {"do": "consumeOnce", "latch": f"a{n}", "if": f"n{content}"}]

    small_key = pickup("l8SmallKey", 200, 110, "a small key (take it)")
    panel1 = panel_art(lib, "l8Panel1", 640, 440, "the folder", [
        button(300, 90, "open the folder", PRESS, name="tch", frames=1, x=170, y=170),
        dict(rect(400, 60, "inside: a small key", "#F4ECD8"), frames=2, x=120, y=90),
        place("object2", small_key, 220, 200, frames=2)], close="close1", frames=2,
        behaviour={"kind": "tapStep", "control": "tch", "goto": 2, "set": "qqe"},
        actions={"2": [{"do": "offer", "pickups": ["object2"]}]})
    level.panel(1, panel1, name="panel1_mc", parked=(-724.35, 346.15),
                close_rule=close_rule(1, 1, [("qqe", 2)], 2))

    crank = pickup("l8Crank", 200, 110, "a crank (take it)")
    box_inside = stepped(lib, "l8BoxInside", [art(480, 300, c, f) for c, f in [
        ("the box: locked", "#A0B8D0"), ("the key turns…", "#B0C8E0"), ("the lid opens…", "#C0D8F0"),
        ("the box is open", "#D0E8FF")]], release=False,
        children=[button(220, 90, "keyhole (use the small key)", USE, name="hitobj1", frames=1, x=240, y=190),
                  place("object8", crank, 140, 180, frames=4)],
        actions={"1": [{"do": "wire", "target": "hitobj1", "handler": "use"}],
                 "4": [{"do": "offer", "pickups": ["object8"]}]})
    panel2 = panel_art(lib, "l8Panel2", 640, 440, "the locked box", [place("obj3", box_inside, 80, 100)],
                       close="close2")
    level.panel(3, panel2, name="panel2_mc", parked=(-724.35, 346.15), close_rule=close_rule(2, 3, [("use1", 2)], 8))

    battery = pickup("l8Battery", 200, 110, "a battery (take it)")
    lamp_lock = cell_lock(lib, "numPzl1_lvl6", values=LAMP_COLOURS, answer=LAMPS, cell=lamp_cell,
                          spots=[(150 * i, 0) for i in range(3)], gate="use2", solved="vvg",
                          moveOn={"send": "panel3_mc.obj5", "frame": 2},
                          doc="the case's three lamps; the lamp wall (place 10) shows their colours")
    case_inside = lib.symbol("l8CaseInside", [
        dict(art(480, 300, "the case: shut", "#C8B0D0"), frames=1),
        button(240, 80, "open the case", PRESS, name="bxht", frames=1, x=120, y=190),
        dict(art(480, 300, "the case is open", "#E0D0E8"), frames=2),
        place("object6", battery, 140, 180, frames=2),
        dict(art(480, 300, "", "#D8C8E0"), frames=3),
        text("a lock of three lamps: tap to change", 440, 40, size=22, over="#D8C8E0", x=20, y=20, frames=3),
        place("numPzl1_lvl6", lamp_lock, 20, 90, frames=3)], frames=3,
        behaviour={"kind": "tapStep", "control": "bxht", "goto": 3, "set": "ttw"},
        actions={"2": [{"do": "offer", "pickups": ["object6"]}]})
    panel3 = panel_art(lib, "l8Panel3", 640, 440, "the small case", [place("obj5", case_inside, 80, 100)],
                       close="close3")
    level.panel(5, panel3, name="panel3_mc", parked=(-724.35, 346.15),
                close_rule=close_rule(3, 5, [("ttw", 1), ("vvg", 2)], 6))

    picture = pickup("l8SmallPicture", 220, 110, "a small picture (take it)")
    pump = s("l8Pump", [dict(rect(200, 60, t, "#E0F0FF", stroke="#202020"), frames=i) for i, t in
                        enumerate(["pump", "pumping ·", "pumping · ·", "pumping · · ·", "pumping · · · ·"], 1)],
             doc="pres: plays once through when the pump is pressed")
    tube_inside = lib.symbol("l8TubeInside", [
        dict(art(480, 300, "the tube case: its holder is empty", "#B0D0C0"), frames=1),
        button(220, 90, "vial holder (put a vial)", USE, name="hitobj5", frames=1, x=240, y=190),
        dict(art(480, 300, "the vial is in", "#C0E0D0"), frames=2),
        place("pres", pump, 140, 40, frames=[2, 3]),
        button(200, 80, "press the pump", PRESS, name="plk", frames=2, x=250, y=200),
        dict(art(480, 300, "the case pushed out a picture", "#D0F0E0"), frames=3),
        place("object11", picture, 240, 190, frames=3)], frames=3,
        actions={"1": ["stop", {"do": "wire", "target": "hitobj5", "handler": "use"}],
                 "2": [{"do": "wire", "target": "plk", "handler": "tap",
                        "on": [{"do": "play", "target": "pres", "frame": 2}, {"do": "goto", "frame": 3, "after": 900}]}],
                 "3": [{"do": "offer", "pickups": ["object11"]}]})
    panel4 = panel_art(lib, "l8Panel4", 640, 440, "the tube case", [place("obj10", tube_inside, 80, 100)],
                       close="close4")
    level.panel(10, panel4, name="panel4_mc", parked=(-724.35, 346.15),
                close_rule=close_rule(4, 10, [("use5", 2)], 11))

    panel5 = panel_art(lib, "l8Panel5", 640, 440, "the code card", [
        dict(art(420, 240, "a code card, blank on this side", "#E0E0F0"), frames=1, x=110, y=80),
        button(280, 80, "turn the card over", PRESS, name="vx", frames=1, x=180, y=340),
        dict(art(420, 240, "", "#FFFFFF"), frames=2, x=110, y=80),
        text("cabinet code: " + " ".join(CABINET_CODE), 400, 60, size=36, bold=True, frames=2, x=120, y=170)],
        close="close5", frames=2, behaviour={"kind": "tapStep", "control": "vx", "goto": 2, "set": "ffw"})
    level.panel(12, panel5, name="panel5_mc", parked=(-724.35, 346.15), close_rule=close_rule(5, 12, [("ffw", 2)], 13))

    # --- the bar --------------------------------------------------------------------------------
    icon_looks = {1: ["folder", "folder: open"], 2: ["small key"], 3: ["box: locked", "box: open"], 4: ["unused"],
                  5: ["case: shut", "case: open"], 6: ["battery"], 7: ["fuse"], 8: ["crank"], 9: ["vial"],
                  10: ["tube case", "tube case: used"], 11: ["small picture"], 12: ["code card", "card: turned"],
                  13: ["door key"]}
    icons = level.icon_states(icon_looks)
    level.zoom_side_bar(icons)
    level.finish()
    return lib
