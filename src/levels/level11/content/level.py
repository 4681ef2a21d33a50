"""Level 11: the study, the last room, explored by zooming into fourteen places.

One room (label "bg1") whose picture `baseImage` holds everything; props are drawn at the size
the player sees them zoomed and placed in the picture at 1/factor (see `Place.put`). Nine code
locks lead, one after another, to the door key; the door ends the game at the end page.

The answers stand next to the clue art that shows them:
- the unfolded letter (panel 3) shows LETTER_CODE, lock 1 at the small drawer;
- the back of the card (panel 7) shows CARD_COLOURS, lock 2 at the cupboard;
- the tag (panel 8) shows TAG_CODE, lock 3 at the chest;
- the poster (place 9) shows CASE_WORD, lock 4 inside the wooden case;
- the uncapped lens (panel 10) shows LENS_CODE, lock 5 at the glass cabinet;
- the picture that lock 5 turns up in the glass cabinet (`xb`) shows CABINET_CODE, lock 6;
- the weather vane (place 10) shows VANE, lock 7 at the frame;
- the frame that lock 7 opens (`fbx`) shows METAL_WORD, lock 8 inside the metal case;
- the calendar (place 7) shows CALENDAR_CODE, lock 9 at the safe.
"""
from levelkit import Level, Library, button, cell_lock, holder, panel_art, place, rect, stepped, text, zoom_places
from levelkit.zoomplace import FILLS, PRESS, ROOM, TAKE, USE

DIGITS = [str(d) for d in range(10)]
NINE = [str(d) for d in range(1, 10)]
LETTERS = [chr(c) for c in range(ord("A"), ord("Z") + 1)]
COLOURS = ["red", "green", "blue", "yellow"]
WINDS = ["N", "E", "S", "W"]

LETTER_CODE = ["4", "7", "2"]
CARD_COLOURS = ["blue", "red", "red", "yellow", "green", "blue", "green", "yellow", "red"]
TAG_CODE = ["9", "0", "6"]
CASE_WORD = list("TELESCOPE")
LENS_CODE = ["5", "2", "8"]
CABINET_CODE = ["3", "6", "1"]
VANE = ["S", "W", "N", "E"]
METAL_WORD = list("BUTTERFLY")
CALENDAR_CODE = ["9", "4", "7"]

# Zoom factor of each place (hit1..hit14), and the room point it zooms about.
FACTORS = [8, 8, 13, 10, 4.8, 4, 9, 7, 9, 8, 5, 9, 6, 6]
POINTS = [(150, 430), (150, 140), (520, 160), (560, 420), (790, 150), (560, 560), (150, 230),
          (380, 420), (150, 560), (350, 560), (780, 420), (980, 100), (960, 470), (980, 230)]
PLACE_NAMES = ["the desk", "the shelf", "the small drawer", "the cupboard", "the chest", "the glass cabinet",
               "the calendar", "the safe", "the poster", "the weather vane", "the frame", "the wall switch",
               "the door", "the aquarium"]

# The nine decorations (the aquarium's fish): symbol name and last frame. Only the one marked
# rests on frame 1 from its creation on; the others swim one round first.
FISH = [("fvgfcopy14_526", 20, False), ("fvgfcopy15_532", 20, False), ("fvgfcopy16_533", 20, False),
        ("fvgfcopy17_536", 20, True), ("fvgfcopy18_537", 10, False), ("fvgfcopy19_538", 10, False),
        ("fvgfcopy20_539", 20, False), ("fvgfcopy21_531", 20, False), ("fvgfcopy22_529", 15, False)]
FISH_FILLS = ["#F08030", "#F0C030", "#E05080", "#60C0F0", "#80E070", "#F0A0C0", "#C080F0", "#F06040", "#40D0C0"]


def art(w, h, caption, fill, **kw):
    return rect(w, h, caption, fill, stroke="#202020", radius=8, size=kw.pop("size", 22), **kw)


def row(values, w, h, gap, fills=None, **kw):
    """Clue art: one box per value, left to right (wrapping after `per_row`)."""
    per = kw.pop("per_row", len(values))
    x0, y0 = kw.pop("x", 0), kw.pop("y", 0)
    size = kw.pop("size", 40)
    return [rect(w, h, v, FILLS[v] if fills else "#FFFFFF", stroke="#202020", size=size,
                 x=x0 + (w + gap) * (i % per), y=y0 + (h + gap) * (i // per)) for i, v in enumerate(values)]


def build():
    lib = Library("level11", header=[
        "Level 11: the study, the last room, explored by zooming into fourteen places.",
        "Nine code locks lead to the door key; each answer stands beside its clue art: the letter,",
        "the card, the tag, the poster, the lens, the cabinet's picture, the vane, the frame, the calendar."])
    s = lib.symbol

    level = Level(
        lib, 11, [None, "bg1"], items=13,
        flags=["n1..n13", "use1", "hj", "jk1", "jk2", "jk3", "jk4", "jk9", "jk31",
               "vvp", "xxh", "ttw", "ph32", "bingo", "ph21", "ph28", "ph17", "aa1",
               "a1..a12", "fr1", "fr2", "fr3", "frq3", "frq4", "frq5", "frq6"],
        startGame={"ophide": "every"},
        rules=[{"item": 13, "target": 1, "send": {"target": "baseImage.door", "frame": 2}, "hideTarget": True,
                "ad": True}],
        consumers=[{"latch": "fr1", "items": 3}, {"latch": "fr2", "items": 4}, {"latch": "fr3", "items": 5},
                   {"latch": "frq3", "items": 7}, {"latch": "frq4", "items": 6}, {"latch": "frq5", "items": 10},
                   {"latch": "frq6", "items": 11}],
        restoreAlpha=True,
        end={"page": "scorepage"})
    level.params["panels"] = {"mode": "slide", "list": []}

    # --- lock cells -------------------------------------------------------------------------------
    wheel = lib.states("l11Wheel", DIGITS, 110, 140, fill="#FFFFFF", stroke="#202020", size=60)
    wheel9 = lib.states("l11Wheel9", NINE, 110, 140, fill="#FFFFFF", stroke="#202020", size=60)
    colour_cell = lib.states("l11ColourCell", COLOURS, 100, 90, {c: FILLS[c] for c in COLOURS}, stroke="#202020",
                             size=20)
    letter_cell = lib.states("l11LetterCell", LETTERS, 62, 84, fill="#FFFFFF", stroke="#202020", size=40)
    wind_cell = lib.states("l11WindCell", WINDS, 110, 110, fill="#F4F4F4", stroke="#202020", size=50)

    def wheels(name, answer, cell, **row_):
        return cell_lock(lib, name, values=DIGITS if cell == wheel else NINE, answer=answer, cell=cell,
                         spots=[(130 * i, 0) for i in range(len(answer))], **row_)

    def letters(name, answer, **row_):
        return cell_lock(lib, name, values=LETTERS, answer=answer, cell=letter_cell,
                         spots=[(68 * i, 0) for i in range(len(answer))], **row_)

    lock1 = wheels("numPzl1_lvl4", LETTER_CODE, wheel, gate="jk2", solved="vvp", consume="freefun1",
                   moveOn={"send": "baseImage.drr1", "frame": 2},
                   doc="lock 1, the small drawer: the unfolded letter shows its code")
    lock2 = cell_lock(lib, "numPzl2_lvl4", values=COLOURS, answer=CARD_COLOURS, cell=colour_cell,
                      spots=[(110 * (i % 3), 100 * (i // 3)) for i in range(9)], gate="jk3", solved="xxh",
                      consume="freefun2", moveOn={"send": "baseImage.crs", "frame": 2},
                      doc="lock 2, the cupboard's nine colours: the back of the card shows them")
    lock3 = wheels("numPzl3_lvl4", TAG_CODE, wheel, gate="n5", solved="ttw", consume="freefun3",
                   moveOn={"send": "baseImage.adbx", "frame": 2}, doc="lock 3, the chest: the tag shows its code")
    lock4 = letters("numPzl4_lvl4", CASE_WORD, gate="n7", solved="ph32", consume="freefun4",
                    moveOn={"send": "panel4_mc.obj8", "frame": 2},
                    doc="lock 4, the wooden case's letters: the poster shows the word")
    lock5 = wheels("numPzl5_lvl4", LENS_CODE, wheel9, gate="n10", solved="bingo",
                   moveOn={"send": "baseImage.xa.xb", "frame": 2},
                   doc="lock 5, the glass cabinet's upper lock: the uncapped lens shows its code")
    lock6 = wheels("numPzl6_lvl4", CABINET_CODE, wheel9, solved="ph21", consume="freefun6",
                   moveOn={"send": "baseImage.xa", "frame": 2},
                   doc="lock 6, the glass cabinet's lower lock: the picture lock 5 turns up shows its code")
    lock7 = cell_lock(lib, "numPzl7_lvl4", values=WINDS, answer=VANE, cell=wind_cell,
                      spots=[(130 * i, 0) for i in range(4)], gate="aa1", solved="ph28",
                      moveOn={"send": "baseImage.fbx", "frame": 2},
                      doc="lock 7, the frame's four winds: the weather vane shows them")
    lock8 = letters("numPzl8_lvl4", METAL_WORD, gate="n6", solved="ph17", consume="freefun5",
                    moveOn={"send": "panel9_mc.obj12", "frame": 2},
                    doc="lock 8, the metal case's letters: the opened frame shows the word")
    lock9 = wheels("numPzl9_lvl4", CALENDAR_CODE, wheel9, gate="jk9", solved="aa1", consume="freefun7",
                   moveOn={"send": "baseImage.doors", "frame": 2}, doc="lock 9, the safe: the calendar shows its code")

    def pickup(name, w, h, caption):
        return s(name, [art(w, h, caption, TAKE)])

    def lock_board(name, caption, lock, lock_name, w, h, fill, lx, ly, note=None):
        """A lock on its board: what it is and how to turn it, the lock, and what it opens."""
        kids = [art(w, h, "", fill), text(caption, w - 40, 40, size=24, over=fill, x=20, y=10),
                place(lock_name, lock, lx, ly)]
        if note:
            kids.append(text(note, w - 40, 36, size=20, over=fill, x=20, y=h - 46))
        return s(name, kids)

    # --- the room's props, drawn at the size the zoomed view shows them -------------------------
    P = zoom_places(lib, FACTORS, POINTS, PLACE_NAMES, "l11Title")

    notebook = pickup("l11Notebook", 280, 190, "a notebook (take it)")
    wooden_case = pickup("l11WoodenCase", 300, 200, "a wooden case (take it)")

    card = pickup("l11Card", 220, 120, "a card (take it)")
    drawer = holder(lib, "l11Drawer", [art(400, 300, "the drawer: locked", "#A08060"),
                                       art(400, 300, "the drawer is open", "#C0A080")],
                    [place("object4", card, 90, 170, frames=2)], frame=2,
                    doc="drr1: opened by lock 1; it holds the card")
    tag = pickup("l11Tag", 200, 110, "a tag (take it)")
    cupboard = holder(lib, "l11Cupboard", [art(420, 380, "the cupboard: locked", "#8A7A9A"),
                                           art(420, 380, "the cupboard is open", "#AA9ABA")],
                      [place("object5", tag, 110, 240, frames=2)], frame=2,
                      doc="crs: opened by lock 2; it holds the tag")
    coin = pickup("l11Coin", 200, 110, "a brass coin (take it)")
    battery = pickup("l11Battery", 200, 110, "a battery (take it)")
    chest = holder(lib, "l11Chest", [art(460, 300, "the chest: locked", "#9A7040"),
                                     art(460, 300, "the chest is open", "#BA9060")],
                   [place("object6", coin, 20, 180, frames=2), place("object7", battery, 240, 180, frames=2)],
                   frame=2, doc="adbx: opened by lock 3; it holds the coin and the battery")
    cog = pickup("l11Cog", 200, 110, "a cog (take it)")
    picture = s("l11CabinetPicture", [dict(art(380, 150, "a picture, face down", "#C8C0B0"), frames=1),
                                      dict(art(380, 150, "", "#FFFFFF"), frames=2),
                                      dict(text("lower lock: " + " ".join(CABINET_CODE), 340, 60, size=36, bold=True,
                                                x=20, y=45), frames=2)],
                doc="xb: the picture in the glass cabinet; lock 5 turns it up, showing lock 6's code")
    cabinet = holder(lib, "l11GlassCabinet", [art(420, 420, "the glass cabinet: locked", "#A0C0C8"),
                                              art(420, 420, "the glass cabinet is open", "#C0E0E8")],
                     [place("object11", cog, 110, 290, frames=2)], frame=2,
                     children=[place("xb", picture, 20, 10)],
                     doc="xa: opened by lock 6; it holds the cog, and the picture xb")
    metal_case = pickup("l11MetalCase", 240, 120, "a metal case (take it)")
    safe = holder(lib, "Symbol23copy13_1086", [art(400, 340, "the safe: locked", "#707880"),
                                              art(400, 340, "the safe is open", "#9098A0")],
                  [place("object12", metal_case, 80, 205, frames=2)], frame=2,
                  doc="doors: opened by lock 9; it holds the metal case")
    frame_ = s("l11Frame", [dict(art(420, 300, "an empty frame, shut", "#B09070"), frames=1),
                            dict(art(420, 300, "", "#FFFFFF"), frames=2),
                            dict(text("the metal case's word:", 380, 40, size=24, x=20, y=60), frames=2),
                            dict(text("".join(METAL_WORD), 380, 70, size=48, bold=True, x=20, y=130), frames=2)],
               doc="fbx: lock 7 opens the frame; it shows lock 8's word")

    door = s("l11Door", [dict(art(440, 480, c, f), frames=i) for i, (c, f) in enumerate(
        [("the door: locked", "#7A5A3A"), ("the key turns…", "#8A6A4A"), ("the door opens…", "#9A7A5A"),
         ("the door opens…", "#AA8A6A"), ("the door is open", "#F0E8D0")], 1)],
        behaviour={"kind": "stepped", "from": 2, "to": 5, "delay": 300},
        actions={"2": [{"do": "show", "target": "names:panelBlocker"}],
                 "3": [{"do": "show", "target": "names:panelBlocker"}],
                 "4": [{"do": "show", "target": "names:panelBlocker"}],
                 "5": ["zoomOut", {"do": "show", "target": "names:panelBlocker"},
                       {"do": "hide", "target": "level:pback_btn"}, {"do": "hide", "target": "root:options"},
                       "score", {"do": "endLevel", "after": 600}]},
        doc="door: the way out; it opens in three steps, zooms the room out and ends the game")
    wall_switch = s("l11WallSwitch", [
        dict(art(360, 300, "a light switch", "#E0D8C8"), frames=1),
        button(200, 90, "flip the switch", PRESS, name="ck", frames=1, x=80, y=170),
        dict(art(360, 300, "the switch is flipped: nothing happens", "#D0C8B8"), frames=2),
        dict(rect(160, 60, "a stuck scrap", "#C8C0B0", stroke="#202020"), name="object3", frames=2, x=100, y=220)],
        frames=2, behaviour={"kind": "tapStep", "control": "ck", "goto": 2, "set": "jk1"},
        doc="xfhfghgfjjjh_433: the second switch like the tin's; its scrap is never offered")

    calendar = s("l11Calendar", [art(560, 420, "", "#FFFFFF"),
                                 text("calendar: the marked days, in order", 520, 40, size=24, x=20, y=20)]
                 + row(CALENDAR_CODE, 130, 130, 40, x=60, y=120, size=60)
                 + [text("the safe opens on these", 520, 40, size=22, x=20, y=320)],
                 doc="the calendar: lock 9's code (CALENDAR_CODE)")
    poster = s("l11Poster", [art(760, 360, "", "#FFF8E0"),
                             text("the stargazer's poster: look through the", 720, 40, size=24, over="#FFF8E0", x=20,
                                  y=30)]
               + row(CASE_WORD, 70, 90, 10, x=30, y=120, size=44)
               + [text("the wooden case's letter lock", 720, 40, size=22, over="#FFF8E0", x=20, y=260)],
               doc="the poster: lock 4's word (CASE_WORD)")
    vane = s("l11Vane", [art(640, 380, "", "#E8F0F8"),
                         text("the weather vane turned, in this order:", 600, 40, size=24, over="#E8F0F8", x=20,
                              y=20)]
             + row(VANE, 120, 120, 30, x=30, y=110, size=56)
             + [text("N north, E east, S south, W west", 600, 40, size=22, over="#E8F0F8", x=20, y=280)],
             doc="the weather vane: lock 7's winds (VANE)")

    def fish(name, last, rests, fill):
        """A fish crossing its tank in `last` frames; it rests 50 ms on frame 1 between rounds."""
        kids = [rect(300, 80, "", "#2060A0", radius=10)]
        kids += [dict(rect(44, 30, "", fill, stroke="#202020", radius=14, x=10 + (232 * (f - 1)) // (last - 1),
                           y=25), frames=f) for f in range(1, last + 1)]
        first = (["stop"] if rests else []) + [{"do": "play", "after": 50}]
        return s(name, kids, frames=last, stop=False, actions={"1": first, str(last): [{"do": "goto", "frame": 1}]},
                 doc="a fish in the aquarium: rests 50 ms on frame 1, swims to its last frame, back to 1")

    fishes = [fish(n, last, rests, FISH_FILLS[i]) for i, (n, last, rests) in enumerate(FISH)]
    tank = s("l11Aquarium", [art(700, 480, "", "#103050"),
                             text("the aquarium", 300, 36, size=22, ink="#FFFFFF", over="#103050", x=200, y=4)]
             + [place(f"fish{i + 1}", f, 30 + 340 * (i % 2), 50 + 84 * (i // 2)) for i, f in enumerate(fishes)],
             doc="the aquarium: nine fish that never stop")

    use_target = lambda n, caption, w=200, h=110: s(f"l11Target{n}", [art(w, h, caption, USE)])  # noqa: E731
    image_children = [rect(1147, 330, "", "#C9C2B0"), rect(1147, ROOM[1] - 330, "", "#8C7B68", y=330)]
    grounds = {1: "#B08A5A", 2: "#8A6A4A", 3: "#D8C0A0", 4: "#9088A0", 5: "#A09070", 6: "#A0B8C0", 7: "#D8D0C0",
               8: "#707070", 9: "#E8E0C0", 10: "#C8D8E8", 11: "#B8A888", 12: "#D8D0C0", 13: "#7A6A5A", 14: "#406080"}
    for k in range(1, 15):
        image_children += [P[k].ground(grounds[k]), P[k].title()]
    image_children += [
        P[1].put("object1", notebook, 430, 230),
        P[2].put("object8", wooden_case, 420, 220),
        P[3].put("board1", lock_board("l11Board1", "a wheel lock: tap a wheel to turn it", lock1, "numPzl1_lvl4", 440,
                                  300, "#D8C0A0", 20, 70, "it opens the drawer"), 60, 150),
        P[3].put("drr1", drawer, 560, 150),
        P[4].put("board2", lock_board("l11Board2", "nine colour tiles: tap to change", lock2, "numPzl2_lvl4", 400, 390,
                                  "#B8B0C8", 40, 60), 60, 100),
        P[4].put("crs", cupboard, 540, 110),
        P[5].put("board3", lock_board("l11Board3", "a wheel lock: tap a wheel to turn it", lock3, "numPzl3_lvl4", 440,
                                  300, "#C8B090", 20, 70, "it opens the chest"), 40, 150),
        P[5].put("adbx", chest, 520, 150),
        P[6].put("board5", lock_board("l11Board5", "upper lock: tap a wheel", lock5, "numPzl5_lvl4", 440, 230,
                                  "#C0D8E0", 20, 60), 60, 80),
        P[6].put("board6", lock_board("l11Board6", "lower lock: tap a wheel", lock6, "numPzl6_lvl4", 440, 230,
                                  "#C0D8E0", 20, 60), 60, 330),
        P[6].put("xa", cabinet, 560, 100),
        P[7].put(None, calendar, 220, 110),
        P[8].put("board9", lock_board("l11Board9", "a wheel lock: tap a wheel to turn it", lock9, "numPzl9_lvl4", 440,
                                  300, "#A0A0A0", 20, 70, "it opens the safe"), 50, 150),
        P[8].put("doors", safe, 560, 130),
        P[9].put(None, poster, 130, 140),
        P[10].put(None, vane, 180, 120),
        P[11].put("board7", lock_board("l11Board7", "four winds: tap to turn", lock7, "numPzl7_lvl4", 520, 260,
                                   "#D8C8A8", 10, 80, "it opens the frame"), 40, 170),
        P[11].put("fbx", frame_, 580, 150),
        P[12].put("wallswitch", wall_switch, 320, 140),
        P[13].put("door", door, 190, 70),
        P[13].put("hitobj1", use_target(1, "keyhole (use the key)"), 700, 270),
        P[14].put("aquarium", tank, 160, 80),
    ]
    restore = [{"do": "offer", "pickups": ["object1", "object8"]},
               {"do": "wire", "target": "hitobj1", "handler": "use"},
               {"do": "hide", "target": "hitobj1", "if": "use1"},
               {"do": "goto", "target": "door", "frame": 2, "if": "use1"}]
    room_image = s("l11RoomImage", image_children, frames=1, actions={"1": ["stop"] + restore},
                   doc="baseImage: the whole room; its frame 1 is the room's restore pass")

    level.zoom_room("bg1", room_image, [(x, y, 120, 50, name, f) for (x, y), name, f in zip(POINTS, PLACE_NAMES, FACTORS)],
                    back=(10, 592, 150, 60, "◀ back"), spot_fill="#FFF6D0")
    level.script("bg1", "room")

    # --- panels ---------------------------------------------------------------------------------
    W, H = 700, 460

    def close_rule(n, frames, contents):
        """Icon (and clip) frames as the flags call for, later winning; the icon back while its
        content is not all taken; consumed once it is."""
        rule = [{"do": "goto", "target": t, "frame": f, "if": flag} for flag, t, f in frames]
        rule += [{"do": "showIcon", "if": f"!n{c}"} for c in contents]
        return rule + [{"do": "consumeOnce", "latch": f"a{n}", "if": " & ".join(f"n{c}" for c in contents)}]

    def add_panel(n, item, title, contents, frames, content_items, **kw):
        sym = panel_art(lib, f"l11Panel{n}", W, H, title, contents, close=f"close{n}", **kw)
        level.panel(item, sym, name=f"panel{n}_mc", parked=(-724.35, 346.15),
                    close_rule=close_rule(n, frames, content_items))

    def switch(name, looks, control, caption, flag, pickups=(), doc=None):
        """A close-up with one button: a press sets `flag` and shows frame 2 (offering `pickups`)."""
        kids = [dict(looks[0], frames=1), button(260, 90, caption, PRESS, name=control, frames=1, x=180, y=250),
                dict(looks[1], frames=2)] + list(pickups)
        acts = {"2": [{"do": "offer", "pickups": [p["name"] for p in pickups]}]} if pickups else None
        return s(name, kids, frames=2, behaviour={"kind": "tapStep", "control": control, "goto": 2, "set": flag},
                 actions=acts, doc=doc)

    tin = pickup("l11Tin", 200, 110, "a tin (take it)")
    letter = pickup("l11Letter", 200, 110, "a letter (take it)")
    ppk = switch("l11NotebookInside", [art(620, 360, "the notebook: its pages are glued shut", "#E8DCC0"),
                                       art(620, 360, "a hollow inside the pages", "#F0E6D0")],
                 "ppk", "open the notebook", "hj", [place("object2", tin, 210, 235, frames=2)],
                 doc="sfgfdhghgfjgj_480: item 1's close-up; it holds the tin")
    add_panel(2, 1, "the notebook", [place("xx1", ppk, 40, 70)], [("hj", "icon", 2)], [2])
    ck = switch("l11TinInside", [art(620, 360, "the tin: its lid is stuck", "#C8D0D8"),
                                 art(620, 360, "the lid is off", "#D8E0E8")],
                "ck", "prise the lid off", "jk1", [place("object3", letter, 210, 235, frames=2)],
                doc="sdgrtejhykk_483: item 2's close-up; it holds the letter")
    add_panel(1, 2, "the tin", [place("xx2", ck, 40, 70)], [("jk1", "icon", 2)], [3])
    letter_open = [art(620, 360, "", "#FFFFFF"), text("the small drawer's code:", 580, 40, size=26, x=20, y=30)]
    letter_open += row(LETTER_CODE, 120, 130, 30, x=150, y=100, size=60)
    vx = s("l11LetterInside", [dict(art(620, 360, "the letter, folded", "#F4F0E0"), frames=1),
                               button(260, 90, "unfold the letter", PRESS, name="vx", frames=1, x=180, y=250)]
           + [dict(k, frames=2) for k in letter_open], frames=2,
           behaviour={"kind": "tapStep", "control": "vx", "goto": 2, "set": "jk2"},
           doc="dfhjgkgjkgkh_485: item 3's close-up; unfolded, it gives lock 1's code")
    add_panel(3, 3, "the letter", [place("xx3", vx, 40, 70)], [("jk2", "icon", 2)], [4])
    card_back = [art(620, 360, "", "#FFFFFF"), text("the cupboard's tiles:", 580, 40, size=26, x=20, y=20)]
    card_back += row(CARD_COLOURS, 100, 88, 6, fills=True, per_row=3, x=153, y=70, size=20)
    ed = s("l11CardInside", [dict(art(620, 360, "the card: blank on this side", "#E0E0F0"), frames=1),
                             button(260, 90, "turn the card over", PRESS, name="ed", frames=1, x=180, y=250)]
           + [dict(k, frames=2) for k in card_back], frames=2,
           behaviour={"kind": "tapStep", "control": "ed", "goto": 2, "set": "jk3"},
           doc="wrgtrwtgrg_501: item 4's close-up; turned, it gives lock 2's colours")
    add_panel(7, 4, "the card", [place("xx7", ed, 40, 70)], [("jk3", "icon", 2)], [5])
    add_panel(8, 5, "the tag", [art(620, 360, "", "#FFFFFF", x=40, y=70),
                                text("the tag reads: the chest's code", 580, 40, size=26, x=60, y=100)]
              + row(TAG_CODE, 120, 130, 30, x=190, y=170, size=60), [], [6, 7])

    # the lock clips of items 8 and 12: a switch shows the lock (frame 3), the lock opens them (frame 2)
    def lock_clip(name, what, lock, lock_name, pickup_, pickup_name, doc):
        return s(name, [
            dict(art(640, 370, f"{what}: a sliding cover hides its lock", "#B89870"), frames=1),
            button(280, 90, "slide the cover aside", PRESS, name="hf1", frames=1, x=180, y=250),
            dict(art(640, 370, f"{what} is open", "#D8C0A0"), frames=2),
            place(pickup_name, pickup_, 200, 235, frames=2),
            dict(art(640, 370, "", "#C8B090"), frames=3),
            dict(text("a letter lock: tap a letter to turn it", 600, 40, size=24, over="#C8B090", x=20, y=30),
                 frames=3),
            place(lock_name, lock, 15, 150, frames=3)], frames=3,
            actions={"1": [{"do": "wire", "target": "hf1", "handler": "tap",
                            "on": [{"do": "set", "flag": "jk31"}, {"do": "goto", "frame": 3}]}],
                     "2": [{"do": "offer", "pickups": [pickup_name]}]}, doc=doc)

    puzzle_box = pickup("l11PuzzleBox", 240, 120, "a puzzle box (take it)")
    door_key = pickup("l11DoorKey", 240, 120, "the door key (take it)")
    case_clip = lock_clip("l11WoodenCaseInside", "the wooden case", lock4, "numPzl4_lvl4", puzzle_box, "object9",
                          "ghgdfujghik_488: item 8's lock clip; lock 4 opens it: the puzzle box")
    add_panel(4, 8, "the wooden case", [place("obj8", case_clip, 30, 70)],
              [("jk31", "icon", 1), ("jk31", "obj8", 1), ("ph32", "icon", 2), ("ph32", "obj8", 2)], [9])
    metal_clip = lock_clip("l11MetalCaseInside", "the metal case", lock8, "numPzl8_lvl4", door_key, "object13",
                           "fshgtdjyikyoli_506: item 12's lock clip; lock 8 opens it: the door key")
    add_panel(9, 12, "the metal case", [place("obj12", metal_clip, 30, 70)],
              [("jk31", "icon", 1), ("jk31", "obj12", 1), ("ph17", "icon", 2), ("ph17", "obj12", 2)], [13])

    lens = pickup("l11Lens", 200, 110, "a lens (take it)")
    opening = stepped(lib, "l11PuzzleBoxInside", [
        art(620, 360, "the puzzle box: a crank on its side", "#C0A878"), art(620, 360, "the box turns…", "#C8B088"),
        art(620, 360, "the box unfolds…", "#D0B898"), art(620, 360, "the puzzle box is open", "#D8C8A8")],
        release=False, children=[button(240, 90, "turn the crank", PRESS, name="kc", frames=1, x=190, y=250),
                                 place("object10", lens, 210, 235, frames=4)],
        actions={"1": [{"do": "wire", "target": "kc", "handler": "tap",
                        "on": [{"do": "set", "flag": "jk4"}, {"do": "goto", "frame": 2}]}],
                 "4": [{"do": "offer", "pickups": ["object10"]}]},
        doc="fghgfjhgjgjk_494: item 9's close-up; its crank opens it in two steps: the lens")
    add_panel(5, 9, "the puzzle box", [place("xx5", opening, 40, 70)], [("jk4", "icon", 4)], [10])

    lens_view = [art(620, 360, "", "#FFFFFF"), text("through the lens: the glass cabinet's upper lock", 580, 40,
                                                    size=22, x=20, y=30)]
    lens_view += row(LENS_CODE, 120, 130, 30, x=150, y=100, size=60)
    two_way = s("l11LensInside", [
        dict(art(620, 360, "the lens: its cap is on", "#A0A8B0"), frames=1),
        button(240, 90, "take the cap off", PRESS, name="tw", frames=1, x=190, y=250)]
        + [dict(k, frames=2) for k in lens_view]
        + [button(240, 80, "put the cap on", PRESS, name="tw1", frames=2, x=190, y=260)], frames=2,
        actions={"1": [{"do": "wire", "target": "tw", "handler": "tap",
                        "on": [{"do": "goto", "target": "level:inventory.obj10", "frame": 2},
                               {"do": "goto", "frame": 2}]}],
                 "2": [{"do": "wire", "target": "tw1", "handler": "tap",
                        "on": [{"do": "goto", "target": "level:inventory.obj10", "frame": 1},
                               {"do": "goto", "frame": 1}]}]},
        doc="rfgethtjtytyik_511: item 10's two-way switch; the icon follows it; uncapped, lock 5's code")
    add_panel(10, 10, "the lens", [place("xx10", two_way, 40, 70)], [], [11])

    iq = s("l11CogInside", [dict(art(620, 360, "the cog: a catch holds it", "#B0B8A0"), frames=1),
                            button(260, 90, "release the catch", PRESS, name="iq", frames=1, x=180, y=250),
                            dict(art(620, 360, "the cog turns freely: it wakes the safe's lock", "#C8D0B8"),
                                 frames=2)],
           frames=2, behaviour={"kind": "tapStep", "control": "iq", "goto": 2, "set": "jk9"},
           doc="dfhgffjyjry6i_l_498: item 11's close-up; released, it is the gate of lock 9")
    add_panel(6, 11, "the cog", [place("xx6", iq, 40, 70)], [("jk9", "icon", 2)], [12])
    add_panel(11, 7, "the battery", [art(620, 360, "a battery: it wakes the wooden case's letter lock", "#E0E8D0",
                                         x=40, y=70)], [], [9])
    add_panel(12, 6, "the brass coin", [art(620, 360, "a brass coin: it wakes the metal case's letter lock",
                                            "#F0E0B0", x=40, y=70)], [], [13])

    # --- the bar --------------------------------------------------------------------------------
    icon_looks = {1: ["notebook", "notebook: open"], 2: ["tin", "tin: open"], 3: ["letter", "letter: unfolded"],
                  4: ["card", "card: turned"], 5: ["tag"], 6: ["brass coin"], 7: ["battery"],
                  8: ["wooden case", "case: open"], 9: ["puzzle box", "puzzle box", "puzzle box", "box: open"],
                  10: ["lens: capped", "lens: no cap"], 11: ["cog", "cog: free"], 12: ["metal case", "case: open"],
                  13: ["door key"]}
    icons = level.icon_states(icon_looks)
    level.zoom_side_bar(icons)
    level.finish()
    return lib
