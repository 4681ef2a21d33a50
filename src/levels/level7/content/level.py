"""Level 7: a hospital ward of eight places and, behind the machine room's door, a second room of
five; a chain of seven locks, a tile cabinet and a lit panel that wants ten hits of a gem.

The source of assets/level7.json (written by tools/levelkit/build_levels.py). The lock answers
live in answers.py, next to the words of the clue art that shows them; the scene clips in
props.py, the locks in widgets.py.
"""
from answers import BATCH_CODE, NOTE_CODE, spaced
from levelkit import Level, Library, backdrop, panel_art, place, rect, text
from levelkit.actions import goto, hide, hide_taken, offer, restore, show, test, wire
from levelkit.look import icon_boxes
from look import nav, pickup, target
from props import add_props
from widgets import add_widgets

LABELS = {"bg1": 1, "s1": 2, "s2": 3, "s3": 4, "s4": 5, "s5": 6, "s6": 7, "s7": 9, "s8": 10, "s10": 12, "s11": 13,
          "s12": 14, "s13": 15, "s14": 16, "s16": 18, "s18": 20, "s19": 21, "s20": 22, "s21": 23, "s22": 24,
          "s23": 25, "s24": 26, "s27": 29, "s28": 30, "s29": 31}
W, H = 1035, 659  # the scene beside the bar
VIEW, ROOM2 = "#4E5E6E", "#56506A"
CENTRE = (517, 340)  # where a lock or the lit panel stands in its view

ITEMS = {1: "crumpled note", 2: "knife", 3: "patient chart", 4: "small key", 5: "ether flask", 6: "injection kit",
         7: "gem", 8: "key card", 9: "first-aid box", 10: "splint", 11: "sewing tin", 12: "surgery kit",
         13: "rubber ring", 14: "tap handle", 15: "blood bank", 16: "steel plate", 17: "pill crusher",
         18: "blue bottle", 19: "funnel", 20: "blood sample"}
ICON_STATES = {3: ["patient chart", "chart (read)"], 6: ["injection kit", None, None, "kit (opened)"],
               9: ["first-aid box", "box (open)"], 11: ["sewing tin", "tin (open)"],
               12: ["surgery kit", "kit: ring in", "kit: tray set"], 17: ["pill crusher", "crusher (pressed)"],
               18: ["blue bottle", "bottle (open)", "bottle, funnel in", "bottle (empty)"]}
PANEL_ITEMS = [1, 3, 5, 6, 9, 12, 11, 16, 17, 18, 15]  # panel K opens for PANEL_ITEMS[K-1]
GEM_TARGETS = range(13, 22)  # the lit cells' targets: hitobj13 in cell s1 .. hitobj21 in s9


def gem_rules():
    """A gem on a lit cell counts a hit; the tenth stops the lights at once and ends the puzzle."""
    end = "gemcnt == 10 & !fr6"
    finish = ([{"do": "stopInterval", "field": "setid", "if": "gemcnt == 10"}] +
              [goto(f"gemspuz.s{k}", 1, when=end) for k in range(1, 10)] +
              [{"do": "set", "flag": "opengerms", "if": end}, {"do": "jump", "label": "s10", "after": 600, "if": end},
               {"do": "interstitial", "if": end}, {"do": "set", "flag": "fr6", "if": end},
               {"do": "consume", "if": "gemcnt == 10"}])
    return [{"item": 7, "target": t, "flag": "gemhit", "use": "keep", "send": {"target": f"gemspuz.s{t - 12}", "frame": 3},
             "then": [{"do": "add", "field": "gemcnt"}, {"do": "text", "target": "hitcount", "field": "gemcnt"}] + finish}
            for t in GEM_TARGETS]


def set_use(item, need):
    """Hidden at each use, consumed once every use of the set has fired."""
    return {"use": "keep", "then": [{"do": "retain"}, {"do": "consume", "if": " & ".join(need)}]}


def behaviour():
    bags = [f"use{k}" for k in (9, 10, 11, 12)]
    return dict(
        items=20,
        flags=["n1..n20", "use1..use12", "ph1..ph10", "opennumber", "opencups", "opencloroform", "openswap", "openopt",
               "openblood", "opencolors", "opengerms", "fr1..fr7", "a7", "a10", "a13", "a20", "gemhit"],
        fields={"gemcnt": 0, "setid": 0},
        hotspots=["s2", "s3", "s5", "s7", "s10", "s12", "s22", "s28"],
        jumps={"hitj1": "s14", "hitj2": "s16", "hitj3": "s18", "hitj4": "s20", "hitj5": "s20", "hitj6": "s23",
               "hita1": "s6", "hita2": "s4", "hita3": "s8", "hita4": "s11", "hita5": "s13", "hita6": "s19",
               "hita7": "s21", "hita8": "s27", "hita9": "s24", "hita": "s29"},
        startGame={"blocker": [hide("stop_mc")], "ophide": "every"},
        restoreAlpha=True,
        panels={"mode": "grow", "open": [518.3, 304.75], "parked": [78.45, 1178.25], "scale": [0.92, 0.92],
                "openSeconds": 1, "closeSeconds": 1, "list": []},
        rules=[
            {"item": 2, "target": 1, "blocker": True, "send": {"target": "gulocose.gulocose1", "frame": 2},
             "hideTarget": True, **set_use(2, ["use1", "use2"])},
            {"item": 2, "target": 2, "blocker": True, "send": {"target": "panel4_mc.packet", "frame": 2},
             "hideTarget": True, **set_use(2, ["use1", "use2"])},
            {"item": 8, "target": 3, "blocker": True, "send": {"target": "machine", "frame": 2}, "hideTarget": True},
            {"item": 4, "target": 4, "send": {"target": "swappuz", "frame": 2}, "hideTarget": True, "ad": True},
            {"item": 13, "target": 5, "send": {"target": "panel6_mc.operation1", "frame": 2}, "hideTarget": True},
            {"item": 10, "target": 6, "send": {"target": "panel6_mc.operation1", "frame": 3}},
            {"item": 14, "target": 7, "send": {"target": "watertap", "frame": 2}, "hideTarget": True},
            {"item": 19, "target": 8, "send": {"target": "panel10_mc.bluebott", "frame": 3}}] +
            [{"item": 20, "target": t, "blocker": True, "send": {"target": f"panel11_mc.bloodbank.blood{t - 8}", "frame": 2},
              "hideTarget": True, **set_use(20, bags)} for t in (9, 10, 11, 12)] + gem_rules(),
        consumers=[{"flag": "opennumber", "latch": "fr1", "items": 1}, {"flag": "opencups", "latch": "fr2", "items": 3},
                   {"flag": "opencloroform", "latch": "fr3", "items": 5}, {"flag": "openopt", "latch": "fr4", "items": 12},
                   {"flag": "opencolors", "latch": "fr5", "items": [15, 17]},
                   {"flag": "openblood", "latch": "fr7", "items": 16}])


def icons(lib):
    out = {}
    for n, name in ITEMS.items():
        looks = ICON_STATES.get(n, [name])
        kids = icon_boxes(looks)
        if n == 15:  # the blood bank's icon shows its four bags, filled ones in their colours
            kids = [rect(84, 84, "", "#FFFFFF", stroke="#202020", radius=6),
                    text("blood bank", 80, 48, size=15, over="#FFFFFF", wrap=True, x=2, y=6)]
            kids += [place(f"blood{k}", f"iconBag{k}", 6 + (k - 1) * 19, 58) for k in range(1, 5)]
        out[n] = lib.symbol(f"icon{n}", kids, frames=len(looks), doc=f"the icon of item {n}, the {name}")
    return out


# --- the ward and its views ------------------------------------------------------------------
COLS = [12, 270, 528, 786]
ROWS = [56, 328]


def room(level, lib):
    level.add(*backdrop(W, H, "#6A5A48", "the ward", frames="bg1"))
    places = [  # hotspot, its words, main prop, second prop
        (1, "go to the dustbin", ("dustbinn", "hdfhg_2701"), None),
        (2, "go to the bed", ("bedd", "Symbol80copy4_2650"), ("gulocose", "gulocoseFar")),
        (3, "go to the cupboard", ("cloroformcup", "AVSDFGSD_2657"), None),
        (4, "go to the injection case", ("injectcups", "asdg_2682"), None),
        (5, "go to the card box", ("cardcups", "gfsdhd_2704"), None),
        (6, "go to the machine room", ("door", "fasdgs_2688"), ("machine", "machineStill")),
        (7, "go to the sink", ("watertap", "fasdg_2719"), None),
        (8, "go to the knife cupboard", ("knifecups", "GSDGDF_2652"), None)]
    for n, words, main, second in places:
        x, y = COLS[(n - 1) % 4], ROWS[(n - 1) // 4]
        level.add(place(main[0], main[1], x, y, frames="bg1"))
        if second:
            level.add(place(second[0], second[1], x, y + 156, frames="bg1"))
        level.add(nav(f"hit{n}", words, x, y + 214, w=236, h=48, frames="bg1", size=17))
    level.add(place("decore", "fjyfj_2911", 407, 600, frames="bg1"))
    level.script("bg1", "room", restore(
        test("ph1", goto("dustbinn", 2)), test("opennumber", goto("knifecups", 2)),
        test("use1", goto("gulocose.gulocose1", 4), goto("bedd", 2)), test("opencups", goto("cloroformcup", 2)),
        test("opencloroform", goto("injectcups", 2)), test("use3", goto("door", 2), goto("machine", 4)),
        *TAP, test("opengerms", goto("cardcups", 2))))


TAP = [test("use7", goto("watertap", 2)), test("ph7", goto("watertap", 5)), test("ph8", goto("watertap", 6))]
DOOR = [test("use3", goto("door", 2), goto("machine", 4))]
SWAP = [test("use4", goto("swappuz", 2)), test("openswap", goto("swappuz", 3))]
CABINET = [test("openopt", goto("alamary", 2)), test("n14 & n15 & n18 & n19", goto("alamary", 3))]
EXIT = [test("opencolors", goto("escapeway", 2))]


def view(level, label, title, back, *children, fill=VIEW):
    level.add(*backdrop(W, H, fill, title, frames=label), *[dict(c, frames=label) for c in children])
    level.script(label, {"do": "view", "back": back})


def lock_view(level, label, title, back, lock, fill=VIEW):
    view(level, label, title, back, place(lock, lock, *CENTRE), fill=fill)


def room1_views(level, lib):
    view(level, "s2", "the dustbin", "bg1", place("dustbinn", "kiyhk_2854", 287, 120))
    level.script("s2", restore(test("ph1", goto("dustbinn", 2))))

    view(level, "s3", "the bed", "bg1",
         place("bedd", "Symbol81copy5_2855", 30, 70),
         place("gulocose", "gulocoseFar", 520, 70), place("dustbinn", "hdfhg_2701", 780, 70),
         place("door", "fasdgs_2688", 520, 136), place("watertap", "fasdg_2719", 780, 230),
         place("machine", "machineStill", 520, 296),
         nav("hita2", "look at the drip stand", 30, 400, w=260))
    level.script("s3", wire("hita2", "jump"),
                 restore(test("use1", hide("hita2"), goto("gulocose.gulocose1", 4), goto("bedd", 2)), *DOOR, *TAP,
                         test("ph1", goto("dustbinn", 2))))

    view(level, "s4", "the drip stand", "s3", place("gulocose", "gulocoseNear", 287, 90),
         target("hitobj1", "the glucose bag (cut it open)", 357, 420, w=320))
    level.script("s4", wire("hitobj1", "use"),
                 restore(test("use1", hide("hitobj1"), goto("gulocose.gulocose1", 5))))

    view(level, "s5", "the cupboard", "bg1", place("cloroformcup", "jtyujcopy_2860", 287, 90),
         nav("hita1", "look at the cupboard's lock", 357, 420, w=320))
    level.script("s5", wire("hita1", "jump"), restore(test("opencups", hide("hita1"), goto("cloroformcup", 2))))
    lock_view(level, "s6", "the cupboard's lock", "s5", "puzzleg2")

    view(level, "s7", "the injection case", "bg1", place("injectcups", "y45y6_2862", 287, 90),
         nav("hita3", "look at the case's lock", 357, 420, w=320))
    level.script("s7", wire("hita3", "jump"),
                 restore(test("opencloroform", hide("hita3"), goto("injectcups", 2))))
    lock_view(level, "s8", "the injection case's lock", "s7", "puzzleg3")

    view(level, "s10", "the card box", "bg1", place("cardcups", "jytju_2864", 160, 90),
         place("injectcups", "asdg_2682", 760, 90),
         nav("hita4", "look at the lit panel", 250, 420, w=280))
    level.script("s10", wire("hita4", "jump"),
                 restore(test("opengerms", hide("hita4"), goto("cardcups", 2)),
                         test("opencloroform", goto("injectcups", 2))))

    view(level, "s11", "the lit panel", "s10", place("gemspuz", "puzzlerandom", 400, 360),
         text("select the gem, then tap the lit cell: ten hits open the card box", 300, 140, size=20, over=VIEW,
              wrap=True, x=700, y=150),
         text("hits:", 100, 40, size=24, over=VIEW, align="right", x=720, y=320),
         text("", 100, 40, size=24, over=VIEW, align="left", name="hitcount", x=830, y=320))
    level.script("s11", {"do": "text", "target": "hitcount", "field": "gemcnt"})

    view(level, "s12", "the machine room door", "bg1",
         place("door", "i87o_2866", 30, 70),
         place("knifecups", "GSDGDF_2652", 520, 70), place("cloroformcup", "AVSDFGSD_2657", 780, 70),
         place("injectcups", "asdg_2682", 520, 230), place("watertap", "fasdg_2719", 780, 230),
         place("machine", "machineStill", 520, 390),
         nav("hita5", "look at the machine", 30, 400, w=260))
    level.script("s12", wire("hita5", "jump"),
                 restore(test("use3", hide("hita5"), goto("door", 2), goto("machine", 4)),
                         test("opennumber", goto("knifecups", 2)), test("opencups", goto("cloroformcup", 2)),
                         test("opencloroform", goto("injectcups", 2)), *TAP))

    view(level, "s13", "the machine", "s12", place("machine", "iik8i_2870", 287, 90),
         target("hitobj3", "the card slot (use a card)", 357, 420, w=320))
    level.script("s13", wire("hitobj3", "use"), restore(test("use3", hide("hitobj3"), goto("machine", 4))))

    view(level, "s22", "the sink", "bg1", place("watertap", "jujik_2881", 287, 90),
         place("door", "fasdgs_2688", 780, 70), place("machine", "machineStill", 780, 230),
         target("hitobj7", "the tap's bare spindle (fit a handle)", 357, 420, w=320))
    level.script("s22", wire("hitobj7", "use"),
                 restore(test("use7", hide("hitobj7"), goto("watertap", 2)), *TAP[1:], *DOOR))

    view(level, "s28", "the knife cupboard", "bg1", place("knifecups", "Symbol8_2239", 287, 90),
         nav("hita", "look at the cupboard's dial lock", 357, 420, w=320))
    level.script("s28", wire("hita", "jump"), restore(test("opennumber", hide("hita"), goto("knifecups", 2))))
    lock_view(level, "s29", "the knife cupboard's dial lock", "s28", "puzzleg1")


def seen(lib, n, frames=None, x=0, y=0):
    return place(f"object{n}", pickup(lib, n, ITEMS[n], 200, 44, seen=True), x, y, frames=frames)


def room2_views(level, lib):
    f = ROOM2
    view(level, "s1", "room 2", "s12",
         place("swappuz", "FASGDS_2689", 20, 70), place("alamary", "gsfdgd_2831", 280, 70),
         place("crushcup", "AFSDFAS_2696", 600, 70), place("escapeway", "yuk_2877", 600, 240),
         seen(lib, 9, x=20, y=300), seen(lib, 11, x=280, y=300),
         *[nav(f"hitj{n}", words, 20 + ((n - 1) % 3) * 330, 420 + ((n - 1) // 3) * 76, w=310, h=56)
           for n, words in enumerate(["go to the shelf", "go to the sewing table", "go to the tile cabinet",
                                      "go to the medicine cabinet", "go to the exit", "go to the crusher cupboard"], 1)],
         fill=f)
    level.script("s1", *[wire(f"hitj{n}", "jump") for n in range(1, 7)], hide_taken("object9", "object11"),
                 restore(*SWAP, *CABINET, test("openblood", goto("crushcup", 2)), *EXIT))

    view(level, "s14", "the shelf", "s1",
         place("object9", pickup(lib, 9, "first-aid box", 240, 60), 300, 200), seen(lib, 11, x=300, y=320),
         place("escapeway", "yuk_2877", 760, 90), fill=f)
    level.script("s14", offer("object9"), hide_taken("object11"), restore(*EXIT))

    view(level, "s16", "the sewing table", "s1",
         place("object11", pickup(lib, 11, "sewing tin", 240, 60), 120, 200),
         place("alamary", "gsfdgd_2831", 440, 90), place("escapeway", "yuk_2877", 780, 90), fill=f)
    level.script("s16", offer("object11"), restore(*CABINET, *EXIT))

    view(level, "s18", "the tile cabinet", "s1", place("swappuz", "iop90_2874", 150, 90),
         place("escapeway", "yuk_2877", 760, 90),
         nav("hita6", "look at the cabinet's door", 220, 420, w=320), fill=f)
    level.script("s18", wire("hita6", "jump"), restore(SWAP[0], test("openswap", hide("hita6"), goto("swappuz", 3)),
                                                       *EXIT))

    view(level, "s19", "the tile cabinet's door", "s18", place("swappuz", "swapCabinetNear", *CENTRE),
         target("hitobj4", "the keyhole (use a key)", 387, 308, w=260), fill=f)
    level.script("s19", wire("hitobj4", "use"), restore(test("use4", hide("hitobj4"), goto("swappuz", 2))))

    view(level, "s20", "the medicine cabinet and the exit", "s1",
         place("alamary", "kyhik_2878", 30, 70), place("swappuz", "FASGDS_2689", 520, 70),
         place("escapeway", "yuk_2877", 780, 70), seen(lib, 9, x=520, y=240), seen(lib, 11, x=520, y=300),
         nav("hita7", "look at the cabinet's letter lock", 30, 400, w=330),
         nav("hita8", "look at the exit's colour lock", 520, 400, w=330), fill=f)
    level.script("s20", hide_taken("object11"), restore(*SWAP), hide_taken("object9"), wire("hita7", "jump"),
                 restore(test("openopt", hide("hita7"), goto("alamary", 2)), CABINET[1]), wire("hita8", "jump"),
                 restore(test("opencolors", hide("hita8"), goto("escapeway", 2))))
    lock_view(level, "s21", "the medicine cabinet's letter lock", "s20", "puzzleg4", fill=f)
    lock_view(level, "s27", "the exit's colour lock", "s20", "puzzleg6", fill=f)

    view(level, "s23", "the crusher cupboard", "s1", place("crushcup", "kyuikcopy_2883", 287, 90),
         nav("hita9", "look at the cupboard's dial lock", 357, 420, w=320), fill=f)
    level.script("s23", wire("hita9", "jump"), restore(test("openblood", hide("hita9"), goto("crushcup", 2))))
    lock_view(level, "s24", "the crusher cupboard's dial lock", "s23", "puzzleg5", fill=f)


# --- the close-up panels ---------------------------------------------------------------------
PW, PH = 800, 560


def close_rule(*frames, content=None, latch=None):
    """Icon frames by flags, then the icon shown while the panel's content is untaken, or consumed once."""
    out = [goto("icon", frame, when=flag) for flag, frame in frames]
    if content:
        out += [{"do": "showIcon", "if": f"!{content}"}, {"do": "consumeOnce", "latch": latch, "if": content}]
    else:
        out.append("showIcon")
    return out


def panels(level, lib):
    from answers import BANK_ORDER
    note = [text("scribbled on the note:", 600, 44, size=26, over="#F4ECD8", x=100, y=150),
            text(spaced(NOTE_CODE), 600, 90, size=64, over="#F4ECD8", bold=True, x=100, y=210),
            text("(a dial lock's numbers?)", 600, 40, size=22, over="#F4ECD8", x=100, y=320)]
    bottle = [rect(320, 380, "ether", "#E8F0F8", stroke="#202020", radius=20, size=26, x=240, y=90),
              text(f"batch no. {spaced(BATCH_CODE)}", 300, 50, size=28, over="#E8F0F8", x=250, y=300)]
    contents = {
        1: (note, {}),
        3: ([place("clip", "uill_2780", 120, 120)], {}),
        5: (bottle, {}),
        6: ([place("packet", "tycopy3_2784", 250, 90),
             target("hitobj2", "the sealed packet (cut it open)", 250, 320, w=300)],
            {"1": [wire("hitobj2", "use")]}),
        9: ([place("clip", "uyu_2802", 140, 130)], {}),
        12: ([place("operation1", "hyh_2795", 120, 80),
              target("hitobj5", "the tray's ring holder (fit a ring)", 250, 400, w=300)],
             {"1": [wire("hitobj5", "use")]}),
        11: ([place("clip", "hrty_2792", 140, 130)], {}),
        16: ([place("plate", "ol9_2789", 120, 120)], {}),
        17: ([place("clip", "hyh_2806", 140, 130)], {}),
        18: ([place("bluebott", "oul_2809", 120, 100)], {}),
        15: ([place("bloodbank", "bloodbankArt", 90, 90)] +
             [target(f"hitobj{8 + k}", "fill this bag", 90 + (k - 1) * 160, 260, w=130, h=60) for k in range(1, 5)] +
             [text("use the blood sample on each bag; filled bags show their colours", 640, 70, size=20,
                   over="#F4ECD8", wrap=True, x=80, y=350)],
             {"1": [wire(f"hitobj{8 + k}", "use") for k in range(1, 5)]}),
    }
    classes = {6: "uil_2783", 12: "iuolcopy_2794", 15: "_6y_2814"}
    bags = []
    for k in range(1, 5):
        bags += [goto(f"level:inventory.obj15.blood{k}", 3, when=f"use{k + 8}"),
                 goto(f"bloodbank.blood{k}", 3, when=f"use{k + 8}")]
    rules = {1: close_rule(), 3: close_rule(("ph2", 2)), 5: close_rule(),
             6: close_rule(("use2", 4), content="n7", latch="a7"),
             9: close_rule(("ph3", 2), content="n10", latch="a10"),
             12: close_rule(("use5", 2), ("use6", 3)),
             11: close_rule(("ph4", 2), content="n13", latch="a13"),
             16: [goto("icon", 1, when="ph5"), goto("plate", 1, when="ph5"), "showIcon"],
             17: close_rule(("ph6", 2)),
             18: close_rule(("ph9", 2), ("use8", 3), ("ph10", 4), content="n20", latch="a20"),
             15: bags + ["showIcon"]}
    for k, item in enumerate(PANEL_ITEMS, 1):
        kids, acts = contents[item]
        art = panel_art(lib, classes.get(item, f"panel{k}Art"), PW, PH, ITEMS[item], kids, close=f"close{k}",
                        actions=acts or None)
        level.panel(item, art, name=f"panel{k}_mc", close_rule=rules[item], parked=(78.45, 1178.25), scale=0)
    assert BANK_ORDER


def build():
    lib = Library("level7", header=[
        "Level 7: a hospital ward and, behind the machine room's door, a second room.",
        "Lock answers stand next to the clue art that shows them (src/levels/level7/content/answers.py): the",
        "crumpled note shows the knife cupboard's dial code, the patient chart the cupboard's, the ether",
        "flask the injection case's, the set surgery tray the medicine cabinet's word, the steel plate the",
        "crusher cupboard's code and the filled blood bags the exit's colours."])
    add_props(lib)
    add_widgets(lib)
    level = Level(lib, 7, LABELS, frames=31, **behaviour())
    room(level, lib)
    room1_views(level, lib)
    room2_views(level, lib)
    panels(level, lib)
    level.side_bar(icons(lib), views=[2, 31])
    level.finish(doc="level 7: the ward, room 2, their 24 views, the bar, the panels and the blockers")
    return lib
