"""Level 6's close-up panels and what they hold (the first-aid box, the bottles, the blue file,
the number card, the pouch, the dress, the tin box, the needle box, the injection and the four
syringes), their close rules and the item icons."""
from answers import (BOTTLE_SHAPES, BOTTLE_TABLETS, DRESS_CODE, INJECTION_CODE, LIQUIDS, PAINT_FILLS, PICTURE,
                     PIECE_FILLS, SYMBOL_CARD, TABLET_COLOURS, spaced)
from art6 import BLOCKER, control, goto, hide, offer, pickup, play, set_flag, show, states, tap, target, wire
from levelkit import panel_art, place, rect, stepped, text

W, H = 860, 560  # a panel's art; shown at 0.92
FILL = "#F4ECD8"

# The syringes: syringe i (1..4) is item 21 + i, opens panel 9 + i, yields filled syringe 30 + i.
SYRINGES = [("sirinji", "rec"), ("sirinjia", "reca"), ("sirinjib", "recb"), ("sirinjic", "recc")]
LIQUID_ITEMS = [27, 28, 29, 30]


def syringe(i):
    """Names of syringe i: (panel, clip, button prefix, needle target, liquid target, filled item)."""
    clip, rec = SYRINGES[i - 1]
    return f"panel{9 + i}_mc", clip, rec, 13 + i, 17 + i, 30 + i


def liquid_flag(i, j):
    return f"use{27 + 4 * (i - 1) + (j - 27)}"


def drawn_flag(i, j):
    return f"ph{30 + 4 * (i - 1) + (j - 27)}"


def draw_button(rec, j):
    return rec if j == 27 else f"{rec}{j - 27}"


def art(lib, name, title, contents, close, **more):
    return panel_art(lib, name, W, H, title, contents, close=close, fill=FILL, **more)


def first_aid(lib):
    lib.symbol("ooo_2516", states(500, 260, [("first-aid box: shut", "#E0B0B0"), ("first-aid box: open", "#F0D0D0")],
                                  size=26) + [
        control("aid1", "open the box", 150, 150, frames=1),
        place("object4", pickup(lib, 4, "power cell", 200, 56), 150, 150, frames=2)],
        behaviour={"kind": "tapStep", "control": "aid1", "goto": 2, "set": "ph1"}, actions={"2": [offer("object4")]},
        doc="the first-aid box in item 3's panel: open, a power cell")
    return art(lib, "panel1Art", "first-aid box", [place("firstaid", "ooo_2516", 180, 140)], "close1")


def bottles(lib):
    kids = []
    for k in range(1, 6):
        colour = TABLET_COLOURS[BOTTLE_TABLETS[k - 1]]
        looks = [rect(150, 300, f"bottle {k}: stoppered", "#C8D8E0", stroke="#202020", radius=8, size=18),
                 rect(150, 300, f"bottle {k}: takes the {colour} tablet", "#D8E8F0", stroke="#202020", radius=8,
                      size=18),
                 rect(150, 300, f"bottle {k}: fizzing…", "#E0F0F8", stroke="#202020", radius=8, size=18),
                 rect(150, 300, f"bottle {k} shows a {BOTTLE_SHAPES[k - 1]}", "#F8F8E0", stroke="#202020",
                      radius=8, size=22)]
        stepped(lib, f"bottle{k}", looks, first=3, children=[
            control(f"b{k}", "pull the stopper", 10, 220, w=130, h=64, frames=1, size=16),
            target(f"hitobj{k}", f"drop the {colour} tablet in", 10, 200, w=130, h=84, frames=2, size=16)],
            actions={"1": [tap(f"b{k}", set_flag(f"ph{k + 1}"), goto(None, 2))], "2": [wire(f"hitobj{k}", "use")]},
            doc=f"bottle {k} in item 5's panel: unstoppered, it takes the {colour} tablet and shows its shape")
        kids.append(place(f"bott{k}", f"bottle{k}", 160 * (k - 1), 0))
    lib.symbol("bottlesArt", kids, doc="the five bottles (bottles)")
    return art(lib, "panel2Art", "bottle rack: five bottles", [place("bottles", "bottlesArt", 36, 120),
                                                             text("the shapes, bottle 1 to 5, open the shape lock",
                                                                  780, 40, size=20, over=FILL, x=40, y=470)],
               "close2")


def blue_file(lib):
    cells = []
    for k, (colour, shape) in enumerate(PICTURE):
        r, c = divmod(k, 4)
        cells.append(rect(150, 60, f"{colour} {shape}", PIECE_FILLS[colour], stroke="#202020", radius=4, size=18,
                          x=30 + 158 * c, y=70 + 66 * r, frames=3))
    lib.symbol("yu_2537", states(700, 360, [("blue file: shut", "#7090D0"), ("blue file: open", "#90B0E8"),
                                            ("the back of the file: the swap box's picture", "#F0F0F8")], size=24) + [
        control("file", "open the file", 250, 200, frames=1),
        place("object13", pickup(lib, 13, "brass key", 200, 56), 60, 200, frames=2),
        control("filek", "turn it over", 400, 200, frames=2)] + cells,
        behaviour={"kind": "tapStep", "control": "file", "goto": 2, "set": "ph11"},
        actions={"2": [offer("object13"), tap("filek", goto(None, 3))]},
        doc="the blue file in item 11's panel: a brass key inside, the swap box's picture on its back")
    return art(lib, "panel3Art", "blue file", [place("bluefiles", "yu_2537", 80, 110)], "close3")


def number_card(lib):
    rows = [spaced(SYMBOL_CARD[k:k + 3]) for k in (0, 3, 6)]
    lib.symbol("uicopy_2542", states(600, 320, [("number card: face down", "#D0C8E0"),
                                                ("number card: the wardrobe's nine numbers", "#F0ECF8")], size=24) + [
        control("clues", "turn the card over", 180, 160, w=240, frames=1)] + [
        text(row, 400, 60, size=44, over="#F0ECF8", x=100, y=80 + 72 * k, frames=2) for k, row in enumerate(rows)],
        behaviour={"kind": "tapStep", "control": "clues", "goto": 2, "set": "ph12"},
        doc="the number card in item 14's panel: the wardrobe lock's nine numbers, row by row")
    return art(lib, "panel4Art", "number card", [place("clue", "uicopy_2542", 130, 130)], "close4")


def pouch(lib):
    lib.symbol("yk_2545", states(500, 240, [("a pouch with a small key", "#D8C8A8")], size=24) + [
        place("object18", pickup(lib, 18, "small key", 200, 56), 150, 130)],
        behaviour={"kind": "holder", "pickups": ["object18"]}, doc="the pouch in item 16's panel")
    return art(lib, "panel5Art", "pouch", [place("pouchin", "yk_2545", 180, 150)], "close5")


def dress(lib):
    lib.symbol("_0p_2548", states(520, 300, [("dress: its pocket is sewn shut", "#C8A0C0"),
                                             (f"the label in the pocket: {spaced(DRESS_CODE)}", "#F0E0F0")], size=26) + [
        control("dressn", "turn the pocket out", 140, 180, w=240, frames=1)],
        behaviour={"kind": "tapStep", "control": "dressn", "goto": 2, "set": "ph13"},
        doc="the dress in item 17's panel: its pocket label shows the liquid shelf's code")
    return art(lib, "panel6Art", "dress", [place("dress", "_0p_2548", 170, 140)], "close6")


def tin_box(lib):
    looks = [rect(460, 260, f, fill, stroke="#202020", radius=8, size=24)
             for f, fill in [("tin box: locked", "#A8A8A8"), ("unlocking…", "#B8B8B8"), ("opening…", "#C0C0C0"),
                             ("lid lifting…", "#C8C8C8"), ("almost open…", "#D0D0D0"), ("tin box: open", "#E0E0E0")]]
    stepped(lib, "gt5y_2551", looks, last=[offer("object19")], children=[
        place("object19", pickup(lib, 19, "wall switch", 200, 56), 130, 160, frames=6)],
        doc="the tin box in item 2's panel (aidbox): the small key opens it on a wall switch")
    return art(lib, "panel7Art", "tin box", [place("aidbox", "gt5y_2551", 200, 120),
                                             target("hitobj10", "keyhole (use a small key)", 300, 420, w=260)],
               "close7", actions={"1": [wire("hitobj10", "use")]})


def needle_box(lib):
    needles = [place(f"needle{n}", pickup(lib, 20, "needle", 130, 56), 40 + 150 * k, 120)
               for k, n in enumerate(range(20, 24))]
    lib.symbol("hy_2554", states(640, 220, [("needle box: four needles", "#D0D8E0")], size=24) + needles,
               actions={"1": [a for n in range(20, 24) for a in (wire(f"needle{n}", "piece"),
                                                                  hide(f"needle{n}", when=f"l{n}"))]},
               doc="the needle box in item 15's panel: four needles, taken one by one into one icon")
    return art(lib, "panel8Art", "needle box", [place("needles", "hy_2554", 110, 150)], "close8")


def injection(lib):
    def anim(name, looks, flag, doc):
        kids = [dict(rect(200, 60, look, fill, stroke="#202020", radius=6, size=18), frames=f)
                for f, (look, fill) in enumerate(looks, 1)]
        lib.symbol(name, kids, frames=12, behaviour={"kind": "animation", "last": 12,
                                                     "end": [set_flag(flag), hide(BLOCKER)]},
                   actions={"2": [show(BLOCKER)]}, doc=doc)
    anim("uiyi_2562", [("plunger: up", "#E0E0E0")] + [("pressing…", "#E8E0D0")] * 10 + [("plunger: down", "#D0E8D0")],
         "ph16", "the injection's plunger (injct1): pressed down in twelve frames")
    anim("Symbol19copy7_2499", [("green light: off", "#909890")] + [("warming up…", "#A0C0A0")] * 10 +
         [("green light: on", "#70E070")], "ph17", "the injection's green light (greenhole): lit in twelve frames")
    looks = [("injection pen: no vial", "#C8D0E0"), ("injection pen: the vial is in", "#D0D8E8"),
             ("injection given", "#D8E0F0"), (f"close look: the pen's barrel reads {spaced(INJECTION_CODE)}", "#F0F4FF")]
    lib.symbol("yu_2560", states(560, 320, looks, size=24) + [
        control("injection", "give the injection", 160, 180, w=240, frames=2),
        place("injct1", "uiyi_2562", 40, 120, frames=3),
        place("greenhole", "Symbol19copy7_2499", 320, 120, frames=3),
        control("zoominj", "look closer", 180, 220, frames=3),
        text(spaced(INJECTION_CODE), 400, 110, size=80, over="#F0F4FF", x=80, y=120, frames=4)],
        actions={"2": [tap("injection", set_flag("ph15"), goto(None, 3))],
                 # The finished ones first: a finished animation's end hides the blocker, which
                 # must stay up while the other one still runs.
                 "3": [goto("injct1", 12, when="ph16"), goto("greenhole", 12, when="ph17"),
                       play("injct1", 2, when="!ph16"), play("greenhole", 2, when="!ph17"),
                       tap("zoominj", goto(None, 4))]},
        doc="the injection pen in item 26's panel (injeect): a vial in, the injection, a closer look")
    return art(lib, "panel9Art", "injection pen", [place("injeect", "yu_2560", 150, 110),
                                                   target("hitobj11", "vial slot (put a vial in)", 300, 450, w=260)],
               "close9", actions={"1": [wire("hitobj11", "use")]})


def syringe_panel(lib, i):
    panel, clip, rec, needle_t, liquid_t, filled = syringe(i)
    looks = [("syringe: no needle", "#E0E0E0"), ("syringe: needle fitted, empty", "#E8E8F0")]
    for j in LIQUID_ITEMS:
        looks += [(f"syringe: {LIQUIDS[j]} liquid in", PAINT_FILLS[LIQUIDS[j]]),
                  (f"syringe: {LIQUIDS[j]} liquid drawn up", PAINT_FILLS[LIQUIDS[j]])]
    kids = states(520, 300, looks, size=24) + [
        target(f"hitobj{liquid_t}", "pour a liquid in", 150, 180, w=220, frames=2)]
    acts = {"2": [wire(f"hitobj{liquid_t}", "use")]}
    for j in LIQUID_ITEMS:
        f = 3 + 2 * (j - 27)
        button = draw_button(rec, j)
        kids.append(control(button, "draw it up", 160, 180, frames=f))
        kids.append(place(f"object{filled}", pickup(lib, filled, "filled syringe", 220, 56), 150, 180, frames=f + 1))
        acts[str(f)] = [tap(button, set_flag(drawn_flag(i, j)), goto(None, f + 1))]
        acts[str(f + 1)] = [offer(f"object{filled}")]
    lib.symbol(f"syringe{i}", kids, frames=10, actions=acts,
               doc=f"syringe {i} in item {21 + i}'s panel ({clip}): a needle, a liquid, drawn up, taken out")
    return art(lib, f"panel{9 + i}Art", f"syringe {i}", [
        place(clip, f"syringe{i}", 170, 100),
        target(f"hitobj{needle_t}", "needle socket (fit a needle)", 300, 430, w=260)],
        f"close{9 + i}", actions={"1": [wire(f"hitobj{needle_t}", "use")]})


def syringe_close_rule(i):
    panel, clip, rec, needle_t, liquid_t, filled = syringe(i)
    rule = [goto("icon", 2, when=f"use{needle_t}")]
    for j in LIQUID_ITEMS:
        f = 3 + 2 * (j - 27)
        rule += [goto("icon", f, when=liquid_flag(i, j)), goto("icon", f + 1, when=drawn_flag(i, j))]
    return rule + [{"do": "showIcon", "if": f"!n{filled}"},
                   {"do": "consumeOnce", "latch": f"a{filled}", "if": f"n{filled}"}]


def add_panels(level, lib):
    show_icon = "showIcon"
    parked = (78.45, 1178.25)

    def panel(item, symbol, name, rule):
        level.panel(item, symbol, name=name, close_rule=rule, parked=parked)

    panel(3, first_aid(lib), "panel1_mc", [goto("icon", 2, when="ph1"), {"do": "showIcon", "if": "!n4"},
                                           {"do": "consumeOnce", "latch": "a4", "if": "n4"}])
    rule2 = []
    for k in range(1, 6):
        rule2 += [goto(f"level:inventory.obj5.bott{k}", 2, when=f"ph{k + 1}"),
                  goto(f"level:inventory.obj5.bott{k}", 4, when=f"use{k}")]
    panel(5, bottles(lib), "panel2_mc", rule2 + [show_icon])
    panel(11, blue_file(lib), "panel3_mc", [goto("icon", 2, when="ph11"), goto("bluefiles", 2, when="ph11"), show_icon])
    panel(14, number_card(lib), "panel4_mc", [goto("icon", 2, when="ph12"), show_icon])
    panel(16, pouch(lib), "panel5_mc", [{"do": "showIcon", "if": "!n18"},
                                        {"do": "consumeOnce", "latch": "a18", "if": "n18"}])
    panel(17, dress(lib), "panel6_mc", [goto("icon", 1, when="ph13"), goto("dress", 1, when="ph13"), show_icon])
    panel(2, tin_box(lib), "panel7_mc", [goto("icon", 6, when="use10"), {"do": "showIcon", "if": "!n19"},
                                         {"do": "consumeOnce", "latch": "a19", "if": "n19"}])
    left = [f"!l{n}" for n in range(20, 24)]
    panel(15, needle_box(lib), "panel8_mc",
          [goto("icon", 2, when=c) for c in left] + [{"do": "showIcon", "if": c} for c in left] +
          [{"do": "consumeOnce", "latch": "a20", "if": "l20 & l21 & l22 & l23"}])
    panel(26, injection(lib), "panel9_mc", [goto("icon", 2, when="use11"), goto("icon", 3, when="ph15"),
                                            goto("injeect", 3, when="ph15"), show_icon])
    for i in range(1, 5):
        panel(21 + i, syringe_panel(lib, i), f"panel{9 + i}_mc", syringe_close_rule(i))


# --- the icons ---------------------------------------------------------------------------------
ITEMS = {1: "glass vial", 2: "tin box", 3: "first-aid box", 4: "power cell", 5: "bottle rack", 6: "red tablet",
         7: "green tablet", 8: "white tablet", 9: "blue tablet", 10: "yellow tablet", 11: "blue file",
         12: "handles", 13: "brass key", 14: "number card", 15: "needle box", 16: "pouch", 17: "dress",
         18: "small key", 19: "wall switch", 20: "needles", 21: "exit key", 22: "syringe 1", 23: "syringe 2",
         24: "syringe 3", 25: "syringe 4", 26: "injection pen", 27: "yellow liquid", 28: "red liquid",
         29: "green liquid", 30: "blue liquid", 31: "filled syringe", 32: "filled syringe", 33: "filled syringe",
         34: "filled syringe"}
ICON = dict(stroke="#202020", radius=6, size=16)


def _box(caption, fill="#FFFFFF", frames=None, **more):
    return rect(84, 84, caption, fill, frames=frames, **ICON, **more)


def icons(lib):
    out = {n: f"icon{n}" for n in ITEMS}
    states_of = {2: ["tin box"] * 5 + ["tin box (open)"], 3: ["first-aid box", "first-aid box (open)"],
                 14: ["number card", "number card (read)"], 26: ["injection pen", "pen (vial in)", "pen (used)"]}
    for n, name in ITEMS.items():
        if n in (5, 11, 12, 15, 20) or 22 <= n <= 25 or n >= 31:
            continue
        looks = states_of.get(n, [name])
        fill = PAINT_FILLS[LIQUIDS[n]] if n in LIQUIDS else "#FFFFFF"
        lib.symbol(f"icon{n}", [_box(look, fill, frames=f) for f, look in enumerate(looks, 1)], frames=len(looks),
                   doc=f"the icon of item {n}, the {name}")
    # the bottle rack carries its five bottles: stoppered, open, (fizzing), showing their shape
    lib.states("iconBottle", ["", "", "", ""], 14, 36, fills={1: "#90A0A8", 2: "#C8E0F0", 3: "#C8E0F0", 4: "#F8E070"},
               stroke="#202020")
    lib.symbol("icon5", [rect(84, 84, "", "#FFFFFF", stroke="#202020", radius=6),
                         text("bottles", 80, 24, size=15, over="#FFFFFF", x=2, y=4)] +
               [place(f"bott{k}", "iconBottle", 4 + 16 * (k - 1), 38) for k in range(1, 6)],
               doc="the icon of item 5, the bottle rack, with its five bottles")
    lib.symbol("jtu_2449", [_box("blue file", "#B8C8F0", frames=1),
                            rect(84, 84, "", "#B8C8F0", stroke="#202020", radius=6, frames=2),
                            text("blue file (open)", 80, 44, size=15, over="#B8C8F0", x=2, y=4, wrap=True, frames=2),
                            rect(20, 20, "", "#E8C040", name="object13", x=58, y=58, frames=2)],
               behaviour={"kind": "twin", "frame": 2, "pickups": ["object13"]},
               doc="the icon of item 11, the blue file; open, it shows the key until the key is taken")
    out[11] = "jtu_2449"
    for n, name, field in ((12, "handles", "hand_txt"), (20, "needles", "needle_txt")):
        lib.symbol(f"icon{n}", [rect(84, 84, "", "#FFFFFF", stroke="#202020", radius=6),
                                text(name, 80, 30, size=16, over="#FFFFFF", x=2, y=6),
                                text("", 80, 36, size=28, bold=True, over="#FFFFFF", name=field, x=2, y=40)],
                   doc=f"the icon of item {n}, the {name}: the count of pieces held in {field}")
    lib.symbol("jut_2450", [rect(84, 84, "", "#FFFFFF", stroke="#202020", radius=6, frames=[1, 2]),
                            text("needle box", 80, 40, size=15, over="#FFFFFF", x=2, y=4, wrap=True, frames=[1, 2])] +
               [rect(12, 22, "", "#707880", name=f"needle{n}", x=12 + 17 * k, y=56, frames=[1, 2])
                for k, n in enumerate(range(20, 24))],
               frames=2, actions={"1": [hide(f"needle{n}", when=f"l{n}") for n in range(20, 24)],
                                  "2": [hide(f"needle{n}", when=f"l{n}") for n in range(20, 24)] + [goto(None, 1)]},
               doc="the icon of item 15, the needle box: the needles left in it")
    out[15] = "jut_2450"
    for i in range(1, 5):
        looks = [("syringe", "#FFFFFF"), ("syringe + needle", "#F0F0F8")]
        for j in LIQUID_ITEMS:
            looks += [(f"syringe: {LIQUIDS[j]} in", PAINT_FILLS[LIQUIDS[j]]),
                      (f"syringe: {LIQUIDS[j]} drawn", PAINT_FILLS[LIQUIDS[j]])]
        lib.symbol(f"icon{21 + i}", [_box(f"{c.replace('syringe', f'syringe {i}', 1)}", fill, frames=f)
                                     for f, (c, fill) in enumerate(looks, 1)], frames=10,
                   doc=f"the icon of item {21 + i}, syringe {i}, following its syringe's frames")
    for n in range(31, 35):
        lib.symbol(f"icon{n}", [_box(f"{LIQUIDS[j]} syringe", PAINT_FILLS[LIQUIDS[j]], frames=f)
                                for f, j in enumerate(LIQUID_ITEMS, 1)], frames=4,
                   doc=f"the icon of item {n}, a filled syringe: frame N holds liquid {26}+N")
    return out
