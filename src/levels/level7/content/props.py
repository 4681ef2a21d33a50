"""Level 7's scene clips: the props of its views, live where they are played and as still twins
where they are only seen, the runs that step by themselves, the lit cells, the exit and the link
clip. Class names are the level's own."""
from answers import BANK_ORDER, BAG_FILLS
from levelkit import button, labelled, place, rect
from levelkit.actions import after, goto, hide, hide_taken, jump, offer, set_flag, show, tap, wire
from look import BLOCKER, SEEN, control, pickup, states, target

BIG, SMALL, WIDE = (460, 300), (236, 150), (300, 200)  # a prop in its own view, as others show it, a wide twin
LOW = (236, 56)  # a prop seen beside another, with no items


def _items(lib, items, w, h, seen, frame):
    """Pickups laid along the bottom of a prop of w x h."""
    n = len(items)
    gap = 8
    cols = 2 if n > 2 else n
    rows = (n + cols - 1) // cols
    pw = min(200, (w - gap * (cols + 1)) / cols)
    ph = 44 if seen else 52
    return [place(f"object{k}", pickup(lib, k, name, round(pw), ph, seen=seen), round(gap + (i % cols) * (pw + gap)),
                  h - (rows - i // cols) * (ph + 6) - 2, frames=frame) for i, (k, name) in enumerate(items)]


def container(lib, live, still, looks, items, frame=2, extra=(), still_extra=(), still_size=SMALL):
    """A reward container: the live clip offers its items on `frame`, the twin hides those taken."""
    if live:
        lib.symbol(live, states(*BIG, looks, size=22) + list(extra) + _items(lib, items, *BIG, False, frame),
                   behaviour={"kind": "holder", "frame": frame, "pickups": [f"object{k}" for k, _ in items]},
                   doc=f"{looks[0][0]}: the live clip, offering its items")
    lib.symbol(still, states(*still_size, looks, size=16) + list(still_extra) +
               _items(lib, items, *still_size, True, frame),
               behaviour={"kind": "twin", "frame": frame, "pickups": [f"object{k}" for k, _ in items]},
               doc=f"{looks[0][0]}: as other views show it")


def bottles(count, w, h, frame):
    """The little bottles standing in a cabinet (named z1.., touched by no script)."""
    step = (w - 16) / count
    return [rect(round(step - 6), 26, "", "#A0C8E0", stroke="#202020", name=f"z{k}", x=round(8 + (k - 1) * step),
                 y=36, frames=frame) for k in range(1, count + 1)]


def containers(lib):
    # The dustbin: its own view's tap opens it on the crumpled note.
    bin_looks = [("dustbin: shut", "#8A9A8A"), ("dustbin: open", "#A8B8A8")]
    lib.symbol("kiyhk_2854", states(*BIG, bin_looks, size=22) + [
        control("dustbin", "open the dustbin", 130, 120, w=200, frames=1)] + _items(lib, [(1, "crumpled note")],
                                                                                    *BIG, False, 2),
        behaviour={"kind": "tapStep", "control": "dustbin", "goto": 2, "set": "ph1"},
        actions={"2": [offer("object1")]}, doc="the dustbin (dustbinn) in its own view: a tap opens it")
    lib.symbol("hdfhg_2701", states(*SMALL, bin_looks, size=16) + _items(lib, [(1, "note")], *SMALL, True, 2),
               behaviour={"kind": "twin", "frame": 2, "pickups": ["object1"]}, doc="the dustbin as other views show it")

    container(lib, "Symbol8_2239", "GSDGDF_2652", [("knife cupboard: locked", "#B09070"),
                                                   ("knife cupboard: open", "#C8A888")], [(2, "knife")])
    looks = [("cupboard: locked", "#9AB0C8"), ("cupboard: open", "#B8CCE0")]
    container(lib, "jtyujcopy_2860", "AVSDFGSD_2657", looks, [(4, "small key"), (5, "ether flask")],
              extra=bottles(4, *BIG, 2), still_extra=bottles(4, *SMALL, 2))
    container(lib, "y45y6_2862", "asdg_2682", [("injection case: locked", "#C0A0C0"), ("injection case: open", "#D8C0D8")],
              [(6, "injection kit")])
    container(lib, "jytju_2864", "gfsdhd_2704", [("card box: sealed", "#A0B890"), ("card box: open", "#C0D8B0")],
              [(8, "key card")])
    container(lib, "kyuikcopy_2883", "AFSDFAS_2696", [("crusher cupboard: locked", "#B8A890"),
                                                      ("crusher cupboard: open", "#D0C0A8")], [(17, "pill crusher")])
    cabinet = [("medicine cabinet: locked", "#90B0B0"), ("medicine cabinet: open", "#B0D0D0"),
               ("medicine cabinet: empty", "#C8DCDC")]
    four = [(14, "tap handle"), (15, "blood bank"), (18, "blue bottle"), (19, "funnel")]
    container(lib, "kyhik_2878", "gsfdgd_2831", cabinet, four, extra=bottles(9, *BIG, [1, 3]),
              still_extra=bottles(9, *WIDE, [1, 3]), still_size=WIDE)

    # The swap cabinet: the key brings its tile puzzle out (frame 2), the solve opens it (frame 3).
    swap = [("tile cabinet: locked", "#B0A0C8"), ("tile cabinet: its tile puzzle is out", "#C0B0D8"),
            ("tile cabinet: open", "#D0C8E8")]
    lib.symbol("iop90_2874", states(*BIG, swap, size=22) + _items(lib, [(12, "surgery kit")], *BIG, False, 3),
               behaviour={"kind": "holder", "frame": 3, "pickups": ["object12"]},
               doc="the tile cabinet (swappuz) in its own view: open, it offers the surgery kit")
    lib.symbol("FASGDS_2689", states(*SMALL, swap, size=16) + _items(lib, [(12, "surgery kit")], *SMALL, True, 3),
               behaviour={"kind": "twin", "frame": 3, "pickups": ["object12"]},
               doc="the tile cabinet as other views show it")
    lib.symbol("swapCabinetNear", [rect(560, 440, "", "#C0B0D8", stroke="#202020", radius=6, x=-280, y=-220,
                                        frames=1),
                                   place("puzzlegswap", "puzzlegswap", 0, 0, frames=2)],
               doc="the tile cabinet's door close up: its tile puzzle once the key has brought it out")


def runs(lib):
    # The drip stand: the knife cuts the glucose bag; three steps, then back to the bed.
    drip = [("glucose drip: full", "#D0E8F0"), ("cutting the bag…", "#C0D8E8"), ("the glucose runs out…", "#B0C8E0"),
            ("glucose drip: empty", "#A0B8D0"), ("glucose drip: empty", "#A0B8D0")]
    lib.symbol("kiiip_2858", states(*BIG, drip, size=22) + [
        place("object3", pickup(lib, 3, "chart", 120, 44, seen=True), 20, 240, frames=5)],
        behaviour={"kind": "stepped", "from": 2, "to": 4},
        actions={"4": [jump("s3", after=300)], "5": [hide_taken("object3")]},
        doc="the glucose drip (gulocose1) in its own view: the knife's run, then the bed")
    lib.symbol("gulocoseStill", states(*LOW, drip, size=15), doc="the glucose drip as other views show it")
    lib.symbol("gulocoseNear", [place("gulocose1", "kiiip_2858")], doc="the drip stand (gulocose), close up")
    lib.symbol("gulocoseFar", [place("gulocose1", "gulocoseStill")], doc="the drip stand (gulocose), from afar")

    bed = [("bed: a patient asleep", "#D8C8B8"), ("bed: the patient woke, a chart left", "#E8D8C8")]
    lib.symbol("Symbol81copy5_2855", states(*BIG, bed, size=22) + _items(lib, [(3, "patient chart")], *BIG, False, 2),
               actions={"2": [offer("object3"), hide(BLOCKER), show("icon:2", when="!use1"),
                              show("icon:2", when="!use2")]},
               doc="the bed (bedd) in its own view: after the drip, the chart to take")
    lib.symbol("Symbol80copy4_2650", states(*SMALL, bed, size=16) + [
        control("bedst", "see the bed", 10, 58, w=150, h=44, frames=2, size=16)] +
        _items(lib, [(3, "chart")], *SMALL, True, 2),
        actions={"2": [hide_taken("object3"), tap("bedst", jump("s3"))]},
        doc="the bed as the room shows it: once the patient woke, a tap leads to it")

    machine = [("machine: stopped, a card slot", "#A0A0B8"), ("machine: reading the card…", "#B0B0C8"),
               ("machine: running…", "#C0C0D8"), ("machine: the door unlocked", "#D0D0E8")]
    lib.symbol("iik8i_2870", states(*BIG, machine, size=22), behaviour={"kind": "stepped", "from": 2, "to": 4},
               actions={"4": [jump("s12", after=300)]}, doc="the machine in its own view: the key card's run")
    lib.symbol("machineStill", states(*LOW, machine, size=15), doc="the machine as other views show it")

    door = [("door: shut", "#8A7A6A"), ("door: open, room 2 beyond", "#B0A090")]
    def through(x, y, dy):
        return [place("crushcup", "crushMini", x, y, frames=2), place("swappuz", "swapMini", x + 112, y, frames=2),
                place("object11", pickup(lib, 11, "sewing tin", 108, 44, seen=True), x, y + dy, frames=2)]
    lib.states("crushMini", ["crusher cupboard", "crusher: open"], 104, 44, fill="#D0C0A8", size=15)
    lib.states("swapMini", ["tile cabinet", "tile puzzle out", "tile cabinet: open"], 104, 44, fill="#D0C8E8", size=15)
    settings = [goto("crushcup", 2, when="openblood"), hide_taken("object11"), goto("swappuz", 2, when="use4"),
                goto("swappuz", 3, when="openswap")]
    lib.symbol("i87o_2866", states(*BIG, door, size=22) + through(20, 70, 52) + [
        control("sec_bg", "go through the door", 230, 220, w=220, h=60, frames=2)],
        actions={"2": [tap("sec_bg", jump("s1")), hide(BLOCKER)] + settings},
        doc="the door (door) in its own view: open, it leads into room 2")
    lib.symbol("fasdgs_2688", states(*SMALL, door, size=16) + through(8, 50, 50), actions={"2": settings},
               doc="the door as other views show it")

    tap_looks = [("sink: the tap has no handle", "#A8C0C8"), ("sink: handle on, tap shut", "#B8D0D8"),
                 ("water running…", "#A0C8E8"), ("water running…", "#90C0E8"), ("sink: the drain is open", "#B8D8E8"),
                 ("sink: drained", "#C8E0E8")]
    lib.symbol("jujik_2881", states(*BIG, tap_looks, size=22) + [
        control("tapon", "turn the tap on", 130, 120, w=200, frames=2),
        control("tapon1", "pull the drain plug", 120, 120, w=220, frames=5)] +
        _items(lib, [(16, "steel plate")], *BIG, False, 6),
        behaviour={"kind": "stepped", "from": 3, "to": 5},
        actions={"2": [tap("tapon", set_flag("ph7"), goto(None, 3))], "3": [show(BLOCKER)],
                 "5": [tap("tapon1", set_flag("ph8"), goto(None, 6)), hide(BLOCKER)], "6": [offer("object16")]},
        doc="the water tap (watertap) in its own view: the handle, the water, the drain, the plate")
    lib.symbol("fasdg_2719", states(*SMALL, tap_looks, size=16) + _items(lib, [(16, "plate")], *SMALL, True, 6),
               actions={"6": [hide_taken("object16")]}, doc="the water tap as other views show it")


def lit_cells(lib):
    """The nine cells of the lit-cell puzzle: unlit, lit (offering the gem its target), hit, spent."""
    cells = []
    for k in range(1, 10):
        name = f"litCell{k}"
        lib.symbol(name, [
            rect(120, 120, "dark", "#303840", stroke="#101010", radius=8, size=18, frames=1),
            target(f"hitobj{12 + k}", "lit! tap with the gem", 0, 0, w=120, h=120, frames=2, size=18),
            rect(120, 120, "hit!", "#F0D040", stroke="#101010", radius=8, size=22, frames=3),
            rect(120, 120, "spent", "#506070", stroke="#101010", radius=8, size=18, frames=4)],
            frames=4, actions={"2": [wire(f"hitobj{12 + k}", "use")], "3": [goto(None, 4, after=300)],
                               "4": [hide(BLOCKER)]},
            doc=f"lit cell {k}: its target is hitobj{12 + k}, offered only while it is lit")
        row, col = divmod(k - 1, 3)
        cells.append(place(f"s{k}", name, -190 + col * 130, -170 + row * 130))
    lib.symbol("puzzlerandom", [rect(400, 400, "", "#202830", stroke="#101010", radius=8, x=-200, y=-180)] + cells,
               behaviour={"kind": "litCells", "idField": "setid"},
               doc="the lit-cell puzzle (gemspuz): a random cell lights every second")


def exit_and_link(lib):
    lib.symbol("yuk_2877", states(*SMALL, [("exit: locked by a colour lock", "#7A6A8A"), ("exit: open!", "#C0E0A0")],
                                  size=16), behaviour={"kind": "levelEnd", "frame": 2},
               doc="the exit (escapeway): shown open, the level ends")
    lib.symbol("fjyfj_2911", [rect(220, 48, "follow us (opens a web page)", "#E8E0F8", stroke="#404060", radius=8,
                                   size=15)],
               actions={"1": [{"do": "wire", "handler": "tap", "event": "click", "cursor": False,
                               "on": [{"do": "openLink", "link": "social"}]}]},
               doc="the link clip: a click (press and release on it) opens the social page")


def panel_contents(lib):
    """Clips inside the close-up panels."""
    from answers import CHART_CODE, KIT_WORD, PLATE_CODE, spaced
    lib.symbol("uill_2780", states(560, 300, [("patient chart: folded", "#F0F0E0"),
                                              (f"cupboard code: {spaced(CHART_CODE)}", "#FFFFF4")], size=30) + [
        control("clues", "unfold the chart", 170, 200, w=220, frames=1)],
        behaviour={"kind": "tapStep", "control": "clues", "goto": 2, "set": "ph2"},
        doc="the chart in item 3's panel: unfolded, it shows the cupboard's code")
    lib.symbol("tycopy3_2784", states(300, 200, [("a sealed packet", "#E0D0B0"), ("cutting it open…", "#E8D8B8"), None,
                                                 ("packet: cut open", "#F0E4C8")], size=20) +
               [place("object7", pickup(lib, 7, "gem", 140, 56), 80, 120, frames=4)],
               behaviour={"kind": "stepped", "from": 2, "to": 4},
               actions={"4": [offer("object7"), hide(BLOCKER), show("icon:2", when="!use1"),
                              show("icon:2", when="!use2")]},
               doc="the packet in item 6's panel: the knife cuts it open on the gem")
    lib.symbol("uyu_2802", states(520, 260, [("first-aid box: shut", "#E8C0C0"), ("first-aid box: open", "#F4D8D8")],
                                  size=24) + [
        control("hstick", "open the box", 160, 180, w=200, frames=1),
        place("object10", pickup(lib, 10, "splint", 160, 56), 180, 180, frames=2)],
        behaviour={"kind": "tapStep", "control": "hstick", "goto": 2, "set": "ph3"},
        actions={"2": [offer("object10")]}, doc="the first-aid box in item 9's panel: a splint inside")
    lib.symbol("hyh_2795", states(560, 300, [("surgery tray: empty", "#D0D8E0"), ("tray: ring fitted, a slot free", "#DCE4EC"),
                                             (f"tray set: it spells {''.join(KIT_WORD)}", "#F0F4F8")], size=24) + [
        target("hitobj6", "the free slot (fit a splint)", 160, 180, w=240, frames=2)],
        actions={"2": [wire("hitobj6", "use")]},
        doc="the surgery tray (operation1) in item 12's panel: set up, it spells the cabinet's word")
    lib.symbol("hrty_2792", states(520, 260, [("sewing tin: shut", "#C8B8E0"), ("sewing tin: open", "#DCD0EC")],
                                   size=24) + [
        control("reround", "open the tin", 160, 180, w=200, frames=1),
        place("object13", pickup(lib, 13, "rubber ring", 180, 56), 170, 180, frames=2)],
        behaviour={"kind": "tapStep", "control": "reround", "goto": 2, "set": "ph4"},
        actions={"2": [offer("object13")]}, doc="the sewing tin in item 11's panel: a rubber ring inside")
    lib.symbol("ol9_2789", states(560, 300, [("steel plate: face up", "#C0C8D0"),
                                             (f"underneath: {spaced(PLATE_CODE)}", "#E0E4E8")], size=30) + [
        control("plate1", "turn the plate over", 160, 200, w=240, frames=1)],
        behaviour={"kind": "tapStep", "control": "plate1", "goto": 2, "set": "ph5"},
        doc="the steel plate in item 16's panel: turned over, it shows the crusher cupboard's code")
    lib.symbol("hyh_2806", states(520, 260, [("pill crusher: open", "#D8C8A8"), ("pill crusher: pressed shut", "#E8DCC0")],
                                  size=24) + [control("crush", "press the crusher", 150, 180, w=220, frames=1)],
               behaviour={"kind": "tapStep", "control": "crush", "goto": 2, "set": "ph6"},
               doc="the pill crusher in item 17's panel")
    lib.symbol("oul_2809", states(560, 320, [("blue bottle: capped", "#90A8E0"), ("bottle open: its neck is narrow", "#A0B8E8"),
                                             ("funnel in", "#B0C4F0"), ("bottle: poured out", "#C4D4F4")], size=22) + [
        rect(90, 44, "funnel", SEEN, radius=6, size=16, name="obj19", x=20, y=80, frames=[3, 4]),
        control("bottclick", "take the cap off", 170, 200, w=220, frames=1),
        target("hitobj8", "the bottle's neck (put a funnel in)", 150, 200, w=260, frames=2),
        control("bottclick1", "pour it out", 170, 200, w=220, frames=3),
        place("object20", pickup(lib, 20, "blood sample", 200, 56), 180, 200, frames=4)],
        actions={"1": [tap("bottclick", set_flag("ph9"), goto(None, 2))], "2": [wire("hitobj8", "use")],
                 "3": [tap("bottclick1", set_flag("ph10"), goto(None, 4))], "4": [offer("object20")]},
        doc="the blue bottle (bluebott) in item 18's panel: cap, funnel, pour, the blood sample")
    for k, colour in enumerate(BANK_ORDER, 1):
        lib.symbol(f"bag{k}", [rect(130, 150, "empty bag", "#F0F0F0", stroke="#202020", radius=8, size=18, frames=1),
                               rect(130, 150, "filling…", "#F0D0D0", stroke="#202020", radius=8, size=18, frames=2),
                               rect(130, 150, f"{colour} bag: full", BAG_FILLS[colour], stroke="#202020", radius=8,
                                    size=18, frames=3),
                               ],
                   frames=3, behaviour={"kind": "stepped", "from": 2, "to": 3},
                   actions={"3": [hide(BLOCKER)] + [show("icon:20", when=f"!use{u}") for u in (9, 10, 11, 12)]},
                   doc=f"bag {k} of the blood bank ({colour}): filled, it shows its colour")
        lib.symbol(f"iconBag{k}", [rect(16, 20, "", "#FFFFFF", stroke="#202020", frames=[1, 2]),
                                   rect(16, 20, "", BAG_FILLS[colour], stroke="#202020", frames=3)], frames=3,
                   doc=f"bag {k} in the blood bank's icon")
    lib.symbol("bloodbankArt", [place(f"blood{k}", f"bag{k}", (k - 1) * 160, 0) for k in range(1, 5)],
               doc="the blood bank's four bags, left to right")


def add_props(lib):
    for part in (containers, runs, lit_cells, exit_and_link, panel_contents):
        part(lib)
