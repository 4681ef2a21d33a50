"""Level 3's scene clips: the props of its views and panels, live where they are played and as
still twins where they are only seen. Class names are the level's own."""
from art3 import (BLOCKER, CONTROL, after, control, goto, hide, hide_taken, jump, offer, pickup, set_flag, show, states,
                  tap, target, wire)
from answers import PRINTOUT, ROOM_NUMBER, WHEEL_TURNS, spaced
from levelkit import labelled, place, rect, text

WHEELS = f"the wheels want: left {WHEEL_TURNS['left']} turns, right {WHEEL_TURNS['right']} turns"


def desk(lib):
    # The laptop: three presses in turn, the third opens the notice board (view "s2").
    booking = f"booked: room {spaced(ROOM_NUMBER)}"
    lib.symbol("Symbol26copy2_686", states(200, 170, [
        ("laptop: asleep", "#C8D0D8"), ("laptop: password accepted", "#D8E8F0"), (booking, "#E8F4FF")], size=18) + [
        control("laptop1", "wake it up", 10, 110, w=180, frames=1),
        control("laptop2", "open the mail", 10, 110, w=180, frames=2),
        control("laptop3", "read the notices", 10, 110, w=180, frames=3)],
        actions={"1": [tap("laptop1", set_flag("ph8"), goto(None, 2))],
                 "2": [tap("laptop2", set_flag("ph9"), goto(None, 3))],
                 "3": [tap("laptop3", set_flag("ph10"), jump("s2"))]},
        doc="the laptop (lap_mc): three presses, the last shows the notice board")

    # The printer: ink in, a 500 ms warm-up, the print button, 500 ms of printing, the printout.
    printer_looks = [("printer: out of ink", "#B0B0B0"), ("printer: warming up…", "#C8C8C8"),
                     ("printer: ready", "#D8E8D0"), ("printing…", "#E0E0E0"), ("printer: done", "#E8F0E0")]
    p3 = pickup(lib, 3, "printout", 160, 48)
    lib.symbol("Symbol7copy2_687", states(320, 230, printer_looks, size=22) + [
        control("buttclick", "print", 60, 120, frames=3),
        place("object3", p3, 80, 150, frames=5)],
        actions={"2": [goto(None, 3, after=500)],
                 "3": [hide(BLOCKER), tap("buttclick", set_flag("ph5"), goto(None, 4))],
                 "4": [show(BLOCKER), goto(None, 5, after=500)],
                 "5": [hide(BLOCKER), offer("object3")]},
        doc="the printer of the desk view: ink in, warm-up, print, printout")
    lib.symbol("mjk_762", states(200, 96, printer_looks, size=16) + [
        place("object3", pickup(lib, 3, "printout", 120, 44, seen=True), 40, 46, frames=5)],
        behaviour={"kind": "twin", "frame": 5, "pickups": ["object3"]}, doc="the printer as other views show it")

    # The table's drawer: opened by the drawer lock, then item 2 lies in it.
    lib.symbol("Symbol8_2239", states(340, 170, [("drawer: locked", "#A88060"), ("drawer: open", "#C8A080")],
                                      size=22) + [
        place("object2", pickup(lib, 2, "ink cartridge", 200, 50), 70, 100, frames=2)],
        behaviour={"kind": "holder", "frame": 2, "pickups": ["object2"]}, doc="the drawer in the table view")
    lib.symbol("drawerTwin", states(170, 80, [("drawer: locked", "#A88060"), ("drawer: open", "#C8A080")], size=16) + [
        place("object2", pickup(lib, 2, "cartridge", 120, 44, seen=True), 25, 32, frames=2)],
        behaviour={"kind": "twin", "frame": 2, "pickups": ["object2"]}, doc="the drawer as other views show it")
    lib.symbol("tableNear", labelled(600, 300, "the table", "#806040", size=24) + [place("draw1_mc", "Symbol8_2239", 130, 80)],
               doc="the table with its drawer, close up")
    lib.symbol("tableFar", labelled(200, 130, "the table", "#806040", size=16) + [place("draw1_mc", "drawerTwin", 15, 40)],
               doc="the table with its drawer, from afar")


def tank(lib):
    # The tank: its air valve lets the air out once the colour valve is set, then it opens on the
    # tube, which takes a nozzle and a hose and pushes out a small key.
    air = [("air valve: shut (the colour valve opens it)", "#B8C8D8"), ("letting the air out…", "#C8D8E8"), None, ("the tank opens…", "#D8E8F8")]
    lib.symbol("Symbol2copy12_718", states(300, 80, air, size=18),
               behaviour={"kind": "stepped", "from": 2, "to": 4, "delay": 500},
               actions={"2": [show(BLOCKER)],
                        "4": [set_flag("ph23"), after(500, hide(BLOCKER), goto("level:cylinder1", 2))]},
               doc="the air valve (cylinder2): 1.5 s of air out under the blocker, then the tank opens")
    lib.symbol("valveStill", states(170, 50, [("air valve: shut", "#B8C8D8"), ("air valve: open", "#C8D8E8")],
                                    size=16), doc="the air valve as other views show it")
    tube_looks = [("tube: gas valve shut", "#C0D8C0"), ("tube: nozzle socket empty", "#C8E0C8"),
                  ("tube: hose connector free", "#D0E8D0"), ("tube: a small key popped out", "#D8F0D8"),
                  ("tube", "#D0D8D0"), None, ("tube: empty", "#D0D8D0")]
    lib.symbol("Symbol2copy13_618", states(300, 230, tube_looks, size=20) + [
        control("gas1", "open the gas valve", 40, 140, w=220, frames=1),
        target("hitobj5", "nozzle socket (fit a nozzle)", 40, 130, w=220, frames=2),
        target("hitobj6", "hose connector (fit a hose)", 40, 130, w=220, frames=3),
        place("object11", pickup(lib, 11, "small key", 170, 50), 65, 140, frames=4)],
        actions={"1": [tap("gas1", set_flag("ph7"), goto(None, 2))],
                 "2": [wire("hitobj5", "use")],
                 "3": [wire("hitobj6", "use")],
                 "4": [offer("object11")]},
        doc="the tube in the open tank (cylitube)")
    lib.symbol("bgcfhb_768", states(180, 130, tube_looks, size=15) + [
        place("object11", pickup(lib, 11, "small key", 110, 44, seen=True), 35, 76, frames=4)],
        behaviour={"kind": "twin", "frame": 4, "pickups": ["object11"]}, doc="the tube as other views show it")
    lib.symbol("Symbol14copy3_717", states(360, 400, [("gas tank: shut", "#7890A8"), ("gas tank: open", "#90A8C0")],
                                           size=24) + [
        place("cylinder2", "Symbol2copy12_718", 30, 160, frames=1),
        place("cylitube", "Symbol2copy13_618", 30, 140, frames=2)],
        actions={"2": [hide(BLOCKER)]}, doc="the gas tank close up (cylinder1)")
    lib.symbol("tankFar", states(200, 230, [("gas tank: shut", "#7890A8"), ("gas tank: open", "#90A8C0")],
                                 size=18) + [
        place("cylinder2", "valveStill", 15, 80, frames=1),
        place("cylitube", "bgcfhb_768", 10, 50, frames=2)],
        doc="the gas tank from afar (cylinder1 there)")


def switchboard(lib):
    looks = [("switchboard: fuse holder empty", "#A0A0B0"), ("switchboard: fuse in, switch off", "#B0B0C0"),
             ("switchboard: powering up…", "#C0C0D0"), ("switchboard: on", "#D0E8D0"),
             ("switchboard: tray open", "#E0F0E0")]
    # In the switchboard view: the fuse goes in (rule), then its switch leads to the wall.
    lib.symbol("switchLever", [rect(220, 64, "throw the switch", CONTROL, stroke="#3A2A10", stroke_width=3, radius=10,
                                    size=20, frames=1),
                               rect(220, 64, "switch: on", "#A0E0A0", stroke="#3A2A10", stroke_width=3, radius=10,
                                    size=20, frames=2)],
               doc="the lever on the switchboard's switch")
    lib.symbol("switchs1Art", [place("butg", "switchLever")], doc="the switch (switchs1) with its lever (butg)")
    lib.symbol("gtrdg_735", states(420, 300, looks[:2], size=22) + [
        place("switchs1", "switchs1Art", 100, 150, frames=2)],
        actions={"2": [tap("switchs1", goto("switchs1.butg", 2), jump("s20"))]},
        doc="the switchboard of its own view: the thrown switch leads to the wall")
    # On the wall: the powering-up step, the wheels and, once they are set, the tray.
    lib.symbol("Symbol4copy7_764", states(200, 230, looks, size=16) + [
        text(WHEELS, 180, 52, size=15, over="#D0E8D0", x=10, y=56, wrap=True, frames=[4, 5]),
        control("weels", "turn the wheels", 10, 170, w=180, frames=4),
        place("object5", pickup(lib, 5, "spanner", 88, 44, seen=True), 6, 118, frames=5),
        place("object6", pickup(lib, 6, "crank", 88, 44, seen=True), 104, 118, frames=5),
        control("weels1", "open the tray", 10, 170, w=180, frames=5)],
        actions={"3": [show(BLOCKER), show("names:back"), goto(None, 4, after=300)],
                 "4": [hide(BLOCKER), tap("weels", jump("s11"))],
                 "5": [hide_taken("object5", "object6"), tap("weels1", jump("s10"))]},
        doc="the switchboard on the wall: powers up, leads to the wheels, then to its tray")
    def tray(w, h, size):
        return states(w, h, looks, size=size) + [
            text(WHEELS, w - 24, 48, size=15, over="#D0E8D0", x=12, y=h // 2 - 30, wrap=True, frames=[4, 5])]
    lib.symbol("jk_yuki_724", tray(420, 300, 22) + [
        place("object5", pickup(lib, 5, "spanner", 160, 50), 30, 220, frames=5),
        place("object6", pickup(lib, 6, "crank handle", 190, 50), 210, 220, frames=5)],
        behaviour={"kind": "holder", "frame": 5, "pickups": ["object5", "object6"]},
        doc="the switchboard's tray by the exit: a spanner and a crank handle once the wheels are set")
    lib.symbol("jyguj_522", tray(200, 230, 15) + [
        place("object5", pickup(lib, 5, "spanner", 88, 44, seen=True), 6, 176, frames=5),
        place("object6", pickup(lib, 6, "crank", 88, 44, seen=True), 104, 176, frames=5)],
        behaviour={"kind": "twin", "frame": 5, "pickups": ["object5", "object6"]},
        doc="the switchboard as the room shows it")


def handlebox(lib):
    looks = [("handle box: the handle is missing", "#A89070"), ("handle box: handle fitted", "#B8A080"),
             ("handle box: opening…", "#C8B090"), ("handle box: open", "#D8C0A0")]
    items = [(7, "rubber hose"), (8, "clock card"), (15, "power plug")]
    lib.symbol("Symbol8copy3_737", states(460, 280, looks, size=22) + [
        control("hand1", "turn the handle", 120, 150, w=220, frames=2)] +
        [place(f"object{n}", pickup(lib, n, name, 140, 50), 10 + 150 * k, 200, frames=4)
         for k, (n, name) in enumerate(items)],
        behaviour={"kind": "stepped", "from": 3, "to": 4, "delay": 300},
        actions={"2": [tap("hand1", set_flag("ph4"), goto(None, 3))],
                 "3": [show(BLOCKER)],
                 "4": [offer("object7", "object8", "object15"), hide(BLOCKER)]},
        doc="the handle box close up: the handle opens it on three things")
    lib.symbol("bhtgryh_552", states(200, 200, looks, size=15) +
               [place(f"object{n}", pickup(lib, n, name.split()[-1], 62, 44, seen=True), 4 + 66 * k, 140, frames=4)
                for k, (n, name) in enumerate(items)],
               behaviour={"kind": "twin", "frame": 4, "pickups": ["object7", "object8", "object15"]},
               doc="the handle box as other views show it")


def clocks(lib):
    wall = [("wall clock: shut", "#C0B0A0"), ("the clock face swings open…", "#D0C0B0"),
            ("wall clock: open", "#E0D0C0")]
    lib.symbol("Symbol9copy2_758", states(200, 150, wall, size=16) + [
        place("object9", pickup(lib, 9, "gas canister", 180, 48), 10, 94, frames=3)],
        behaviour={"kind": "stepped", "from": 2, "to": 3, "delay": 300},
        actions={"2": [show(BLOCKER)], "3": [set_flag("ph19"), hide(BLOCKER), offer("object9")]},
        doc="the wall clock's case (cylinderclock): opens once its hands are set")
    lib.symbol("jmhu_594", states(200, 150, wall, size=15) + [
        place("object9", pickup(lib, 9, "canister", 120, 44, seen=True), 40, 96, frames=3)],
        behaviour={"kind": "twin", "frame": 3, "pickups": ["object9"]}, doc="the wall clock as the room shows it")
    trolley = [("trolley clock: shut", "#B0C0A0"), ("the trolley clock opens…", "#C0D0B0"), None,
               ("trolley clock: open", "#D0E0C0")]
    lib.symbol("Symbol9copy3_739", states(200, 170, trolley, size=16) + [
        place("object12", pickup(lib, 12, "lock box", 160, 50), 20, 106, frames=4)],
        behaviour={"kind": "stepped", "from": 2, "to": 4, "delay": 300},
        actions={"2": [show(BLOCKER)], "4": [offer("object12"), set_flag("ph20"), hide(BLOCKER)]},
        doc="the trolley clock (trallyclock): opens once its hands are set")
    lib.symbol("bfgdh_581", states(200, 160, trolley, size=15) + [
        place("object12", pickup(lib, 12, "lock box", 120, 36, seen=True), 40, 112, frames=4)],
        behaviour={"kind": "twin", "frame": 4, "pickups": ["object12"]}, doc="the trolley clock as the room shows it")


def machine(lib):
    lib.symbol("Symbol19copy_748", states(180, 110, [("power switch: dead", "#B09090"), ("power switch: live", "#D0B0A0"),
                                                     ("starting up…", "#E0C0B0")], size=16) + [
        control("crtclick", "switch it on", 10, 50, w=160, frames=2)],
        actions={"2": [tap("crtclick", set_flag("ph14"), goto(None, 3))],
                 "3": [goto("level:doors", 2, after=300)]},
        doc="the machine's power switch (onbutton): on, and 300 ms later the machine wakes")
    lib.symbol("Symbol17copy2_747", states(200, 230, [("machine: no power", "#8898A8"), ("machine: on, doors shut", "#98A8B8"),
                                                      ("machine: doors open, a screen", "#A8C0D0")], size=16) + [
        place("onbutton", "Symbol19copy_748", 10, 100, frames=1),
        control("machclick", "open the doors", 10, 160, w=180, frames=2),
        control("machclick1", "use the screen", 10, 160, w=180, frames=3)],
        actions={"2": [tap("machclick", set_flag("ph13"), goto(None, 3))],
                 "3": [tap("machclick1", jump("s3"))]},
        doc="the machine (doors): powered, opened, and its screen")


def lift(lib):
    looks = [("lift: doors shut", "#909090"), ("lift: a card reader lit up", "#A0A0A0"), ("lift opening…", "#B0B0B0"),
             None, None, ("lift: open", "#C8C8C8"), ("inside the lift", "#D8D8D8")]
    lib.symbol("Symbol16copy2_773", states(240, 260, looks, size=18) + [
        control("doors", "call the lift", 20, 180, frames=1),
        target("hitobj8", "card reader (swipe a card)", 10, 170, frames=2),
        control("doors1", "step in", 20, 180, frames=6),
        place("object14", pickup(lib, 14, "exit card", 180, 50), 30, 180, frames=7)],
        behaviour={"kind": "stepped", "from": 3, "to": 6, "delay": 300},
        actions={"1": [tap("doors", set_flag("ph21"), goto(None, 2))],
                 "2": [wire("hitobj8", "use")],
                 "6": [hide(BLOCKER), tap("doors1", set_flag("ph22"), goto(None, 7))],
                 "7": [offer("object14")]},
        doc="the lift door (liftdoor): called, carded, opened, and the exit card inside")
    lib.symbol("_luikjl__583", states(200, 200, looks, size=15) + [
        place("object14", pickup(lib, 14, "exit card", 120, 36, seen=True), 40, 150, frames=7)],
        behaviour={"kind": "twin", "frame": 7, "pickups": ["object14"]}, doc="the lift door as the room shows it")


def exit_door(lib):
    lib.symbol("Symbol30copy_580", states(200, 60, [("card reader", "#B0B0B0"), ("reading the card…", "#C0D0C0"),
                                                    None, None, None, ("card accepted", "#A0E0A0")], size=16),
               behaviour={"kind": "stepped", "from": 2, "to": 6, "delay": 300},
               actions={"6": [hide(BLOCKER), goto("level:exitdoor", 2, after=300)]},
               doc="the exit door's card reader (swipemah): five 300 ms steps, then the door")
    lib.symbol("mjguk_722", states(240, 300, [("exit door: locked", "#705040"), ("exit door: open!", "#C0A080")],
                                   size=20) + [
        place("swipemah", "Symbol30copy_580", 20, 70, frames=1)],
        behaviour={"kind": "levelEnd", "frame": 2},
        doc="the exit door: its open frame is the level's end")


def panels_content(lib):
    from answers import DRAWER_CODE, WALL_CLOCK, hands
    lib.symbol("Symbol13copy2_665", states(500, 260, [("notepad: closed", "#E8E0C0"),
                                                      (f"drawer code: {spaced(DRAWER_CODE)}", "#FFFFF0")], size=30) + [
        control("pad1", "open the notepad", 130, 160, w=240, frames=1)],
        behaviour={"kind": "tapStep", "control": "pad1", "goto": 2, "set": "ph1"},
        doc="the notepad in item 1's panel (padd): open, it shows the drawer code")
    lib.symbol("hty_670", states(560, 260, [("clock card: folded", "#E0E8F0"),
                                            (f"wall clock: {hands(WALL_CLOCK)}", "#F4F8FF")], size=28) + [
        control("clues1", "unfold the card", 160, 160, w=240, frames=1)],
        behaviour={"kind": "tapStep", "control": "clues1", "goto": 2, "set": "ph2"},
        doc="the clock card in item 8's panel: unfolded, it tells the wall clock's hands")
    lib.symbol("uyik_673", states(520, 300, [("gas canister: cap screwed on", "#A0B8D0"),
                                             ("gas canister: open", "#B8D0E8")], size=24) + [
        target("hitobj4", "cap (use a spanner)", 150, 160, frames=1),
        place("object10", pickup(lib, 10, "nozzle", 180, 56), 170, 170, frames=2)],
        behaviour={"kind": "holder", "frame": 2, "pickups": ["object10"]},
        actions={"1": [wire("hitobj4", "use")]},
        doc="the gas canister in item 9's panel (cylinder1 there): its cap hides a nozzle")
    lib.symbol("gbfrg_677", states(520, 300, [("lock box: locked", "#B0A090"), ("unlocking…", "#C0B0A0"), None,
                                              ("lock box: open", "#D8C8B8")], size=24) + [
        target("hitobj7", "keyhole (use a key)", 150, 160, frames=1),
        place("object13", pickup(lib, 13, "lift card", 180, 56), 170, 170, frames=4)],
        behaviour={"kind": "stepped", "from": 2, "to": 4, "delay": 300},
        actions={"1": [wire("hitobj7", "use")], "4": [hide(BLOCKER), offer("object13")]},
        doc="the lock box in item 12's panel (trallys): the small key opens it on the lift card")
    from answers import VALVE_FILLS
    squares = []
    for k, colour in enumerate(PRINTOUT):
        squares.append(rect(150, 150, colour, VALVE_FILLS[colour], stroke="#202020", radius=6, size=24,
                            x=60 + 185 * k, y=150))
    lib.symbol("printoutArt", [text("valve colours, left to right:", 700, 44, size=26, over="#F4ECD8", x=60, y=90)]
               + squares, doc="the printout in item 3's panel: the colour valve's colours")


def screens(lib):
    from answers import SERVICE_CODE
    lib.symbol("roomno", states(260, 90, [("room number: not set", "#404850"),
                                          (f"room {''.join(ROOM_NUMBER)}: confirmed", "#305030")], size=20),
               doc="the machine screen's room display")
    code = []
    shown = [2, 4, 6, 8, 9]
    for f, count in enumerate(shown, 2):
        code.append(" ".join(SERVICE_CODE[:count] + ["_"] * (len(SERVICE_CODE) - count)))
    lib.symbol("ssno_mc", states(420, 90, [("service code: waiting for the room", "#404850")] +
                                 [(f"service code: {c}", "#203040") for c in code], size=22),
               actions={"6": ["stop"]},
               doc="the machine screen's code display: spelt out once the room number is in, then it stays")


def notices(lib):
    from answers import TROLLEY_CLOCK
    pages = [("notice board · page 1 of 3", "#F0F0E0"), ("notice board · page 2 of 3", "#F0F0E0"),
             ("notice board · page 3 of 3", "#F0F0E0")]
    lib.symbol("ssnNum", states(600, 90, [("trolley clock notes: locked until the machine's service code is in", "#E0D8D0"),
                                          (f"trolley clock: short hand on {TROLLEY_CLOCK['short']}", "#FFF8E0")],
                                size=22), doc="the notice board's note on page 2 (ssn_num)")
    rules = ("Lab rules: keep the gas tank shut. The machine's screen asks for the room "
             "you booked, then for its service code.")
    lib.symbol("Symbol22copy_691", states(800, 420, pages, size=26) + [
        text(rules, 720, 120, size=22, over="#F0F0E0", x=40, y=90, wrap=True, frames=1),
        control("rtarrow", "next page ▶", 560, 340, frames=1),
        place("ssn_num", "ssnNum", 100, 140, frames=2),
        control("ltarrow", "◀ page back", 40, 340, frames=2),
        control("rrtarrow", "next page ▶", 560, 340, frames=2),
        text(f"trolley clock: long hand on {TROLLEY_CLOCK['long']}", 720, 60, size=26, over="#F0F0E0", x=40, y=150,
             frames=3),
        control("lltarrow", "◀ page back", 40, 340, frames=3)],
        actions={"1": [tap("rtarrow", goto(None, 2))],
                 "2": [tap("ltarrow", goto(None, 1)),
                       tap("rrtarrow", set_flag("ph16", when="openssn"), goto(None, 3, when="openssn")),
                       goto("ssn_num", 2, when="openssn")],
                 "3": [tap("lltarrow", goto(None, 2))]},
        doc="the notice board (the arrow display): three pages; page 3 opens once the service code is in")


def add_props(lib):
    for part in (desk, tank, switchboard, handlebox, clocks, machine, lift, exit_door, panels_content, screens, notices):
        part(lib)
