"""Level 10: a workshop and a store room, both explored by zooming, and the ring machine's view.

Room 1 ("bg1", ten places) holds the letter-lock box, the notebook, the exit door and the passage
(place 10) into room 2 ("s1", fourteen places), which holds the glass cabinet, the projector, four
locked containers with their locks, four coins and the ring machine (place 14), whose view "ops"
is the ring puzzle. Every prop is drawn at the size the player sees it zoomed and placed in its
room at 1/factor (`zoom_places`).

The answers (answers.py) stand next to the clue art that shows them: the notebook's turned page
opens the wall cupboard, the projector's slide the safe box, the tin's card the letter-lock box,
the unfolded map the crate, the puzzle card's back the drawer chest, and the ring chart (room 1
place 2, room 2 place 6) the ring machine.
"""
from answers import (BOX_WORD, CHEST_COLOURS, COLOURS, CRATE_CODE, CUPBOARD_CODE, DIGITS, FILLS, GOAL, LETTERS,
                     PICTURE_FILLS, PICTURES, SAFE_CODE, START)
from levelkit import Level, Library, button, cell_lock, holder, panel_art, place, rect, stepped, text, zoom_places
from levelkit.zoomplace import PRESS, ROOM, TAKE, USE

ROOM1 = {"factors": [8, 8, 3, 7, 4.8, 5, 5, 5, 10, 8],
         "points": [(150, 140), (150, 430), (520, 330), (850, 140), (850, 430), (150, 560), (350, 560),
                    (750, 560), (950, 300), (520, 100)],
         "names": ["the shelf", "the ring chart", "the door", "the desk", "the tool box", "the window",
                   "the painting", "the radiator", "the calendar", "the passage"]}
ROOM2 = {"factors": [8, 8, 4, 8, 7, 9, 7, 9, 7, 8, 7, 9, 10, 10],
         "points": [(120, 110), (330, 110), (560, 330), (120, 300), (120, 480), (330, 560), (800, 110),
                    (960, 300), (800, 480), (560, 110), (560, 560), (960, 560), (960, 110), (330, 330)],
         "names": ["the top shelf", "the pin board", "the glass cabinet", "the stool", "the bucket",
                   "the ring chart", "the projector", "the coat hook", "the wall cupboard", "the lamp",
                   "the crate", "the drawer chest", "the safe box", "the ring machine"]}


def art(w, h, caption, fill, **kw):
    return rect(w, h, caption, fill, stroke="#202020", radius=8, size=kw.pop("size", 22), **kw)


def strips(looks, w=520, h=300, y=30):
    """One backdrop per frame (frame N shows looks[N-1]) and each frame's words in a strip along its
    top, clear of the controls and pickups below."""
    backs, words = [], []
    for f, (caption, fill) in enumerate(looks, 1):
        backs.append(art(w, h, "", fill))
        if caption:
            words.append(text(caption, w - 40, 44, size=22, over=fill, x=20, y=y, frames=f))
    return backs, words


def hide_if(name, flag):
    return {"do": "hide", "target": name, "if": flag}


def goto_if(name, frame, flag):
    return {"do": "goto", "target": name, "frame": frame, "if": flag}


def blocker(show):
    return {"do": "show" if show else "hide", "target": "names:panelBlocker"}


def build():
    lib = Library("level10", header=[
        "Level 10: a workshop and a store room explored by zooming, and the ring machine's view.",
        "Answers stand next to their clue art: the notebook opens the wall cupboard, the projector's slide",
        "the safe box, the tin's card the letter box, the map the crate, the puzzle card the drawer chest,",
        "and the ring chart the ring machine."])
    s = lib.symbol

    level = Level(
        lib, 10, [None, "bg1", "s1", "ops"], items=24,
        flags=["n1..n24", "use1..use16", "ut", "ssc", "dov", "nb", "kko", "ph4", "ph6", "vvg", "vvga", "vvp", "vas",
               "vasj", "vvps", "sk", "ggvar", "fr1..fr4", "a1..a8"],
        fields={"ggcout": 0},
        jumps={"nxtbtn": "bg1", "pb_btn": "s1"},
        startGame={"ophide": "every"},
        stacks=[{"item": 8, "prefix": "object", "pieceFlag": "n", "counter": "ggcout", "complete": "ggvar",
                 "pieces": [8, 9, 10, 11], "text": "bols_txt"}],
        consumers=[{"latch": "fr1", "items": 18}, {"latch": "fr2", "items": 1}, {"latch": "fr3", "items": 24},
                   {"latch": "fr4", "items": 22}])
    slots = {6: "bt1", 7: "bt2", 8: "bt3", 9: "bt4"}
    rules = [
        {"item": 2, "target": 1, "flag": "use1", "send": {"target": "panel1_mc.obj1", "frame": 2}},
        {"item": 4, "target": 2, "flag": "use2", "send": {"target": "baseImage.glss", "frame": 2}, "hideTarget": True},
        {"item": 5, "target": 3, "flag": "use3", "send": {"target": "baseImage.glss", "frame": 6}},
        {"item": 6, "target": 4, "flag": "use4", "send": {"target": "baseImage.glss", "frame": 9}},
        {"item": 7, "target": 5, "flag": "use5", "send": {"target": "baseImage.glss", "frame": 12}}]
    rules += [{"item": 8, "target": t, "flag": f"use{t}", "if": "ggvar", "use": "unstack", "hideTarget": True,
               "send": {"target": f"baseImage.glss.{slot}", "frame": 2},
               "then": [{"do": "interstitial", "if": "use6 & use7 & use8 & use9"}]} for t, slot in slots.items()]
    rules += [{"item": item, "target": t, "flag": f"use{t}", "send": {"target": "panel3_mc.obj16", "frame": f}}
              for item, t, f in [(15, 10, 2), (13, 11, 6), (12, 12, 8), (14, 13, 10)]]
    rules += [{"item": 17, "target": 14, "flag": "use14", "send": {"target": "baseImage.scn", "frame": 4}, "ad": True},
              {"item": 19, "target": 15, "flag": "use15", "send": {"target": "panel6_mc.obj21", "frame": 2}},
              {"item": 23, "target": 16, "flag": "use16", "send": {"target": "baseImage.dor", "frame": 2}, "ad": True}]
    level.params["rules"] = rules
    level.params["panels"] = {"mode": "slide", "list": []}

    def pickup(name, w, h, caption):
        return s(name, [art(w, h, caption, TAKE)])

    def use_target(n, caption, w=240, h=110):
        return s(f"l10Target{n}", [art(w, h, caption, USE, size=20)])

    digit_cell = lib.states("l10DigitCell", DIGITS, 110, 140, fill="#FFFFFF", stroke="#202020", size=60)
    letter_cell = lib.states("l10LetterCell", LETTERS, 110, 140, fill="#FFF4D8", stroke="#202020", size=60)
    colour_cell = lib.states("l10ColourCell", COLOURS, 100, 100, {c: FILLS[c] for c in COLOURS}, stroke="#202020",
                             radius=50, size=22)

    def code_card(name, title, values, fill="#FFFFFF", w=440):
        return s(name, [art(w, 200, "", fill), text(title, w - 40, 40, size=24, over=fill, x=20, y=16),
                        text(" ".join(values), w - 40, 90, size=56, bold=True, over=fill, x=20, y=80)])

    # ================================ room 1 ====================================================
    P1 = zoom_places(lib, ROOM1["factors"], ROOM1["points"], ROOM1["names"], "l10Room1Title")
    letter_box = pickup("l10LetterBox", 300, 200, "a letter-lock box (take it)")
    notebook = pickup("l10Notebook", 280, 180, "a notebook (take it)")
    door = lib.symbol(
        "l10Door", [dict(art(520, 470, c, f), frames=i) for i, (c, f) in enumerate(
            [("the way out: a locked door", "#7A5A3A"), ("the key turns…", "#8A6A4A"), ("the door opens…", "#9A7A5A"),
             ("the door is open", "#F0E8D0")], 1)],
        behaviour={"kind": "stepped", "from": 2, "to": 4, "delay": 300},
        actions={"2": [blocker(True)], "3": [blocker(True)],
                 "4": [blocker(True), "zoomOut", {"do": "hide", "target": "level:pback_btn"},
                       {"do": "hide", "target": "root:options"}, "score", "inc", {"do": "endLevel", "after": 600}]},
        doc="dor: the exit door; item 23 opens it, the room zooms out and the level ends")
    wldr = lib.states("l10PassageLamp", ["the lamp over it is dark", "the lamp over it is lit"], 460, 70,
                      {1: "#606060", 2: "#F0E080"}, stroke="#202020", radius=8, size=22)
    passage = s("l10Passage", [art(520, 400, "", "#A89070"),
                               text("a passage to the store room", 460, 44, size=26, over="#A89070", x=30, y=110),
                               text("(zooming here takes you through)", 460, 40, size=22, over="#A89070", x=30,
                                    y=170),
                               place("wldr", wldr, 30, 300)],
                doc="cme: the passage; its lamp wldr is lit once the player went through")
    ring_chart = s("l10RingChart", [art(700, 400, "", "#FFF8E0"),
                                    text("the ring machine: set the four outer tiles", 640, 40, size=26,
                                         over="#FFF8E0", x=30, y=20)]
                   + [rect(150, 150, f"ring {k + 1}: {p}", PICTURE_FILLS[p], stroke="#202020", size=22,
                           x=30 + 165 * k, y=100) for k, p in enumerate(GOAL)]
                   + [text("(looking here also switches the machine on)", 640, 40, size=22, over="#FFF8E0", x=30,
                           y=300)],
                   doc="the ring chart: the ring puzzle's goal (GOAL)")

    def notice(name, caption, fill):
        return s(name, [art(560, 300, caption, fill, size=26)])

    room1 = [rect(1147, 330, "", "#C9C2B0"), rect(1147, ROOM[1] - 330, "", "#8C7B68", y=330)]
    grounds1 = ["#B08A5A", "#E8E0C8", "#8A6A4A", "#A89878", "#9098A8", "#A0C0D8", "#D8CCB0", "#B0B8C0",
                "#E0E0E0", "#C8B890"]
    for k in range(1, 11):
        room1 += [P1[k].ground(grounds1[k - 1]), P1[k].title()]
    room1 += [
        P1[1].put("object3", letter_box, 420, 220),
        P1[2].put(None, ring_chart, 220, 120),
        P1[3].put("dor", door, 180, 80),
        P1[3].put("hitobj16", use_target(16, "keyhole (use the door key)"), 740, 260),
        P1[4].put("object18", notebook, 420, 230),
        P1[5].put("drillbox", notice("l10ToolBox", "a tool box: only broken tools", "#C0A080"), 290, 150),
        P1[6].put(None, notice("l10Window", "a window: rain outside", "#B8D0E8"), 290, 150),
        P1[7].put(None, notice("l10Painting", "a painting of four rings", "#E0D0B0"), 290, 150),
        P1[8].put(None, notice("l10Radiator", "a cold radiator", "#C8CCD0"), 290, 150),
        P1[9].put(None, notice("l10Calendar", "a calendar: every day crossed out", "#FFFFFF"), 290, 150),
        P1[10].put("cme", passage, 270, 80),
    ]
    restore1 = [goto_if("cme.wldr", 2, "ph4"), {"do": "offer", "pickups": ["object3", "object18"]},
                {"do": "wire", "target": "hitobj16", "handler": "use"}, hide_if("hitobj16", "use16"),
                goto_if("dor", 3, "use16")]
    image1 = s("l10Room1Image", room1, frames=1, actions={"1": ["stop"] + restore1},
               doc="baseImage of room 1: its frame 1 is the room's restore pass, run at every entry")
    spots1 = [(x, y, 120, 50, n, f) for (x, y), n, f in zip(ROOM1["points"], ROOM1["names"], ROOM1["factors"])]
    level.zoom_room("bg1", image1, spots1, back=(10, 592, 150, 60, "◀ back"), spot_fill="#FFF6D0",
                    onPress={"2": [{"do": "set", "flag": "ph6"}], "10": [{"do": "set", "flag": "ph4"}]},
                    onSettle={"10": [{"do": "jump", "label": "s1"}]})

    # ================================ room 2 ====================================================
    P2 = zoom_places(lib, ROOM2["factors"], ROOM2["points"], ROOM2["names"], "l10Room2Title")
    opener = pickup("l10Opener", 240, 130, "a tin opener (take it)")
    puzzle_card = pickup("l10PuzzleCard", 240, 130, "a puzzle card (take it)")
    coin = pickup("l10Coin", 200, 130, "a coin (take it)")

    # the glass cabinet: four crystal stages, then four coin slots that open on a key each
    keys = {12: "star", 13: "moon", 14: "sun", 15: "leaf"}
    slot_syms = {}
    for k, item in enumerate(keys, 1):
        key = pickup(f"l10Key{item}", 170, 100, f"the {keys[item]} key (take it)")
        slot_syms[k] = holder(lib, f"l10CoinSlot{k}", [art(190, 120, f"slot {k}: shut", "#8090A0"),
                                                       art(190, 120, "", "#D0E0F0")],
                              [place(f"object{item}", key, 10, 10, frames=2)], frame=2,
                              doc=f"bt{k}: a coin slot; a coin opens it on the {keys[item]} key")
    stage_looks = [("a glass cabinet: a red socket on its lock", "#A0B8C8")]
    for crystal, socket in [("red", "blue"), ("blue", "green"), ("green", "yellow"), ("yellow", None)]:
        moving = 3 if crystal == "red" else 2
        stage_looks += [(f"the {crystal} crystal glows…", "#B0C8D8")] * moving
        stage_looks.append((f"a {socket} socket lit up" if socket else "four coin slots opened", "#C8DCE8"))
    stage_looks.append(("", "#C8DCE8"))
    cabinet_kids = [
        place("hitobj3", use_target(3, "blue socket (use the blue crystal)"), 600, 280, frames=5),
        place("hitobj4", use_target(4, "green socket (use the green crystal)"), 600, 280, frames=8),
        place("hitobj5", use_target(5, "yellow socket (use the yellow crystal)"), 600, 280, frames=11)]
    for k in range(1, 5):
        cabinet_kids += [place(f"bt{k}", slot_syms[k], 20 + 215 * (k - 1), 130, frames=14),
                         place(f"hitobj{k + 5}", use_target(k + 5, f"slot {k} (use a coin)", 190, 90),
                               20 + 215 * (k - 1), 300, frames=14)]
    glss_actions = {str(f): [blocker(True)] for f in (2, 3, 4, 6, 7, 9, 10, 12, 13)}
    for f, target in [(5, "hitobj3"), (8, "hitobj4"), (11, "hitobj5")]:
        glss_actions[str(f)] = [blocker(False), {"do": "wire", "target": target, "handler": "use"}]
    glss_actions["14"] = [blocker(False)]
    for t, slot in slots.items():
        glss_actions["14"] += [{"do": "wire", "target": f"hitobj{t}", "handler": "use"}, hide_if(f"hitobj{t}", f"use{t}"),
                               goto_if(slot, 2, f"use{t}")]
    glss_looks = []
    for i, (c, fill) in enumerate(stage_looks, 1):
        glss_looks.append(dict(art(880, 430, "", fill), frames=i))
        if c:
            glss_looks.append(text(c, 800, 50, size=26, over=fill, x=40, y=40, frames=i))
    glss = lib.symbol("l10GlassCabinet", glss_looks + cabinet_kids, frames=15,
                      behaviour={"kind": "stepped", "runs": [[2, 5], [6, 8], [9, 11], [12, 14]], "delay": 300},
                      actions=glss_actions,
                      doc="glss: takes the four crystals in turn, then four coins, each opening a slot on a key")

    # the projector: its cover opens on a crank socket; the brass handle shows the safe's code
    projector_looks = [("a slide projector, its cover shut", "#8890A0"), ("the cover opens…", "#98A0B0"),
                       ("", "#A8B0C0")] + [("the projector whirs…", "#B8C0D0")] * 4 + [("", "#F8F8F0")]
    projector = lib.symbol(
        "l10Projector", [dict(b, frames=i) for i, b in enumerate(strips(projector_looks, 560, 420)[0], 1)]
        + strips(projector_looks, 560, 420)[1] + [text("inside: a crank socket", 480, 40, size=24, over="#A8B0C0", x=40, y=30, frames=3),
           place("hitobj14", use_target(14, "crank socket (use the brass handle)", 300, 120), 130, 150, frames=3),
           place(None, code_card("l10SafeSlide", "the slide shows the safe box code:", SAFE_CODE, "#FFFFFF"), 60,
                 100, frames=8)],
        frames=8, behaviour={"kind": "stepped", "runs": [[2, 3], [4, 8]], "delay": 300},
        actions={"3": [{"do": "wire", "target": "hitobj14", "handler": "use"}],
                 "4": [blocker(True)], "5": [blocker(True)], "6": [blocker(True)], "7": [blocker(True)],
                 "8": [blocker(False)]},
        doc="scn: the projector; the brass handle turns it and its slide shows SAFE_CODE")

    def container(name, shut, opened, item, caption, doc):
        thing = pickup(f"l10Reward{item}", 240, 120, caption)
        return holder(lib, name, [art(300, 240, shut, "#8A7A6A"), art(300, 240, "", "#D8C8B0")],
                      [place(f"object{item}", thing, 30, 100, frames=2)], frame=2, doc=doc,
                      children=[text(opened, 280, 40, size=22, over="#D8C8B0", x=10, y=20, frames=2)])

    wd1 = container("l10Cupboard", "a wall cupboard: locked", "the cupboard is open", 19, "a battery (take it)",
                    "wd1: opened by the cupboard lock")
    wd2 = container("l10SafeBox", "a safe box: locked", "the safe box is open", 20, "a radio (take it)",
                    "wd2: opened by the safe lock")
    crd = container("l10Crate", "a crate: locked", "the crate is open", 23, "the door key (take it)",
                    "crd: opened by the crate lock")
    ptr = container("l10Chest", "a drawer chest: locked", "the drawer is open", 16, "a music box (take it)",
                    "ptr: opened by the chest lock")
    vc = container("l10Tray", "the machine's tray: shut", "the tray slid open", 1, "a sealed tin (take it)",
                   "tbl.vc: the ring machine's tray, open once the rings are set")
    table = s("l10MachineTable", [art(340, 330, "", "#707880"), place("vc", vc, 20, 70),
                                  text("the ring machine's table", 300, 40, size=22, over="#707880", x=20, y=16)],
              doc="tbl: the table under the ring machine, holding its tray vc")
    machine = s("l10RingMachine", [art(340, 330, "the ring machine: four rings of tiles", "#4A5A6A", size=24)])

    def lock(name, cell, values, answer, spacing, **row):
        return cell_lock(lib, name, values=values, answer=answer, cell=cell,
                         spots=[(spacing * i, 0) for i in range(len(answer))], **row)

    cupboard_lock = lock("numPzl1_lvl3", digit_cell, DIGITS, CUPBOARD_CODE, 125, gate="ut", solved="vvg",
                         consume="freefun1", moveOn={"send": "baseImage.wd1", "frame": 2},
                         doc="the cupboard's four wheels; the notebook's turned page shows the code")
    safe_lock = lock("numPzl2_lvl3", digit_cell, DIGITS, SAFE_CODE, 125, gate="use14", solved="vvga",
                     moveOn={"send": "baseImage.wd2", "frame": 2},
                     doc="the safe box's four wheels; the projector's slide shows the code")
    crate_lock = lock("numPzl4_lvl3", digit_cell, DIGITS, CRATE_CODE, 125, gate="ssc", solved="vas",
                      consume="freefun4", moveOn={"send": "baseImage.crd", "frame": 2},
                      doc="the crate's four wheels; the unfolded map shows the code")
    chest_lock = lock("numPzl5_lvl3", colour_cell, COLOURS, CHEST_COLOURS, 110, gate="dov", solved="vasj",
                      consume="freefun3", moveOn={"send": "baseImage.ptr", "frame": 2},
                      doc="the chest's six colour buttons; the puzzle card's back shows them")

    def lock_caption(words):
        return s(f"l10Caption{len(lib.symbols)}", [text(words, 520, 40, size=22, over="#E8E8E8",
                                                         x=0, y=0)])

    room2 = [rect(1147, 330, "", "#B8C0B0"), rect(1147, ROOM[1] - 330, "", "#6A7060", y=330)]
    grounds2 = ["#B08A5A", "#D0B890", "#90A8B8", "#A08060", "#8898A8", "#E8E0C8", "#9098A8", "#A89878", "#B0A090",
                "#C8C0A0", "#A08A6A", "#B09070", "#8A8A90", "#7A8898"]
    for k in range(1, 15):
        room2 += [P2[k].ground(grounds2[k - 1]), P2[k].title()]
    room2 += [
        P2[1].put("object2", opener, 420, 240),
        P2[2].put("object24", puzzle_card, 420, 240),
        P2[3].put("glss", glss, 60, 80),
        P2[3].put("hitobj2", use_target(2, "red socket (use the red crystal)", 240, 110), 660, 360),
        P2[4].put("object8", coin, 440, 240),
        P2[5].put("object9", coin, 440, 240),
        P2[6].put(None, ring_chart, 220, 120),
        P2[7].put("scn", projector, 60, 100),
        P2[7].put("hita4", s("l10CoverCatch", [art(300, 110, "open the cover", PRESS, size=24)]), 660, 250),
        P2[8].put("object10", coin, 440, 240),
        P2[9].put("wd1", wd1, 60, 150),
        P2[9].put(None, lock_caption("the cupboard lock: tap a wheel"), 420, 140),
        P2[9].put("numPzl1_lvl3", cupboard_lock, 420, 220),
        P2[10].put("object11", coin, 440, 240),
        P2[11].put("crd", crd, 60, 150),
        P2[11].put(None, lock_caption("the crate lock: tap a wheel"), 420, 140),
        P2[11].put("numPzl4_lvl3", crate_lock, 420, 220),
        P2[12].put("ptr", ptr, 40, 150),
        P2[12].put(None, lock_caption("the chest lock: tap a button"), 370, 140),
        P2[12].put("numPzl5_lvl3", chest_lock, 370, 220),
        P2[13].put("wd2", wd2, 60, 150),
        P2[13].put(None, lock_caption("the safe lock: tap a wheel"), 420, 140),
        P2[13].put("numPzl2_lvl3", safe_lock, 420, 220),
        P2[14].put(None, machine, 100, 150),
        P2[14].put("tbl", table, 560, 150),
    ]
    restore2 = [{"do": "offer", "pickups": ["object2"]}, {"do": "wire", "target": "hitobj2", "handler": "use"},
                hide_if("hitobj2", "use2"), goto_if("glss", 5, "use2")]
    for n in (8, 9):
        restore2 += [{"do": "wire", "target": f"object{n}", "handler": "piece"}, hide_if(f"object{n}", f"n{n}")]
    restore2.append({"do": "offer", "pickups": ["object24"]})
    for n in (10, 11):
        restore2 += [{"do": "wire", "target": f"object{n}", "handler": "piece"}, hide_if(f"object{n}", f"n{n}")]
    restore2.append({"do": "wire", "target": "hita4", "handler": "tap",
                     "on": [{"do": "hide", "target": "target"}, {"do": "goto", "target": "scn", "frame": 3}]})
    restore2 += [goto_if(prop, frame, flag) for flag, prop, frame in
                 [("use14", "scn", 8), ("vasj", "ptr", 2), ("vas", "crd", 2), ("vvps", "tbl.vc", 2),
                  ("vvg", "wd1", 2), ("vvga", "wd2", 2), ("use2", "glss", 5), ("use3", "glss", 8),
                  ("use4", "glss", 11), ("use5", "glss", 14)]]
    image2 = s("l10Room2Image", room2, frames=1, actions={"1": ["stop"] + restore2},
               doc="baseImage of room 2: its frame 1 is the room's restore pass, run at every entry")
    spots2 = [(x, y, 120, 50, n, f) for (x, y), n, f in zip(ROOM2["points"], ROOM2["names"], ROOM2["factors"])]
    level.zoom_room("s1", image2, spots2, back=(10, 592, 150, 60, "◀ back"), back_name="pbackk_btn",
                    spot_fill="#FFF6D0",
                    onPress={"6": [{"do": "set", "flag": "ph6"}]},
                    onSettle={"14": [{"do": "jump", "label": "ops", "if": "!vvps"}]},
                    whenWhole=[{"do": "jump", "label": "bg1"}], hideWhileZoomed=["nxtbtn"],
                    auto={"if": "vvps", "once": "sk", "hotspot": 14, "factor": 3,
                          "back": [{"do": "jump", "label": "bg1"}, {"do": "jump", "label": "s1"}]})
    level.add(button(230, 60, "◀ to the workshop", "#E8E8E8", name="nxtbtn", frames="s1", x=640, y=596, size=22),
              layer="chrome")
    level.script("bg1", "room")
    level.script("s1", {"do": "wire", "target": "nxtbtn", "handler": "jump"}, "room")

    # ================================ the ring machine ("ops") =================================
    tile = lib.states("l10Tile", PICTURES, 96, 96, PICTURE_FILLS, stroke="#202020", radius=8, size=22)
    turn = lib.states("l10TurnButton", ["turn ↺", "turning"], 120, 56, {1: PRESS, 2: "#80A0C0"}, stroke="#202020",
                      radius=8, size=22)
    rings = [(1, 2, [1, 9, 10, 11]), (3, 4, [3, 12, 13, 14]), (5, 6, [5, 15, 16, 17]), (8, 7, [8, 18, 19, 20])]
    board = [text("outer tile", 96, 40, size=16, over="#303840", x=0, y=0)]
    corners = [(0, 0), (100, 0), (100, 100), (0, 100)]  # ring order runs clockwise from the top left
    for k, (on_ring, outer, ring) in enumerate(rings):
        ox, oy = 40 + 470 * (k % 2), 90 + 250 * (k // 2)
        board += [text(f"ring {k + 1}", 96, 30, size=18, ink="#FFFFFF", over="#303840", x=ox, y=oy - 34),
                  place(f"l{outer}", tile, ox, oy), text("⇄", 40, 40, size=28, ink="#FFFFFF", over="#303840",
                                                         x=ox + 100, y=oy + 28)]
        for t, (cx, cy) in zip(ring, corners):
            board.append(place(f"l{t}", tile, ox + 150 + cx, oy + cy))
        board.append(place(f"s{k + 1}", turn, ox + 150 + 40, oy + 204))
    board = board[1:]
    ring_puzzle = s("rotatePzl_lvl3", board, behaviour={
        "kind": "ringSwap", "start": [PICTURES.index(p) + 1 for p in START],
        "goal": [PICTURES.index(p) + 1 for p in GOAL], "gate": "ph6", "solved": "vvps", "moveOn": {"jump": "s1"}},
        doc="the ring machine: turn rings, swap an outer tile with the ring tile beside it; the chart shows GOAL")
    level.add(rect(1040, 659, "", "#303840", frames="ops"),
              text("the ring machine", 700, 44, size=28, ink="#FFFFFF", over="#303840", frames="ops", x=170, y=6,
                   bold=True),
              text("set each outer tile as the chart shows: tap an outer tile, then the tile beside it to swap",
                   1000, 36, size=18, ink="#FFFFFF", over="#303840", frames="ops", x=20, y=44),
              place("rotatePzl_lvl3", ring_puzzle, 0, 0, frames="ops"),
              button(230, 60, "◀ to the store room", "#E8E8E8", name="pb_btn", frames="ops", x=10, y=592, size=22))
    level.script("ops", "stop", {"do": "wire", "target": "pb_btn", "handler": "jump"})

    # ================================ panels ====================================================
    def close_rule(latch, needs, steps=()):
        need = " & ".join(f"n{n}" for n in needs)
        rule = list(steps)
        rule += [{"do": "showIcon", "if": f"!n{n}"} for n in needs]  # shown while any of them is missing
        return rule + [{"do": "consumeOnce", "latch": latch, "if": need}]

    def icon_to(frame, flag):
        return {"do": "goto", "target": "icon", "frame": frame, "if": flag}

    def switch(name, button_name, caption, shut, shown, flag, offer=None, doc=None):
        kids = [dict(art(520, 300, "", "#D8D0C0"), frames=1),
                text(shut, 480, 44, size=22, over="#D8D0C0", x=20, y=30, frames=1),
                button(300, 80, caption, PRESS, name=button_name, frames=1, x=110, y=200),
                dict(art(520, 300, "", "#FFFFFF"), frames=2)] + shown
        return lib.symbol(name, kids, frames=2, behaviour={"kind": "tapStep", "control": button_name, "goto": 2,
                                                           "set": flag},
                          actions={"2": [{"do": "offer", "pickups": [offer]}]} if offer else None, doc=doc)

    def panel(n, item, title, contents, rule, content=None, **look):
        sym = panel_art(lib, f"l10Panel{n}", 640, 440, title, [place(content, contents, 60, 100)], close=f"close{n}")
        level.panel(item, sym, name=f"panel{n}_mc", parked=(-724.35, 346.15), close_rule=rule, **look)

    # panel 1: the sealed tin; the opener reveals the letter box's word
    tin_looks, tin_words = strips([("a sealed tin", "#C0C8D0"), ("the lid comes off…", "#D0D8E0"), ("", "#FFFFFF")])
    tin = stepped(lib, "l10TinInside", tin_looks, release=False,
                  children=tin_words + [button(260, 110, "the lid (use an opener)", USE, name="hitobj1", frames=1, x=240, y=170),
                            place(None, code_card("l10TinCard", "a card inside: the box's word", BOX_WORD), 40, 50,
                                  frames=3)],
                  actions={"1": [{"do": "wire", "target": "hitobj1", "handler": "use"}]},
                  doc="obj1: the tin; opened, its card shows BOX_WORD")
    panel(1, 1, "the sealed tin", tin, close_rule("a2", [4], [icon_to(3, "use1")]), "obj1")

    # panel 2: the letter-lock box with its catch and, opened, the four crystals
    box_lock = cell_lock(lib, "numPzl3_lvl3", values=LETTERS, answer=BOX_WORD, cell=letter_cell,
                         spots=[(120 * i, 0) for i in range(4)], gate="use1", solved="vvp", consume="freefun2",
                         moveOn={"send": "panel2_mc.object3", "frame": 2},
                         doc="the box's four letter wheels; the tin's card shows the word")
    crystals = {4: ("red", "#E05050"), 5: ("blue", "#5080E0"), 6: ("green", "#50B060"), 7: ("yellow", "#F0D040")}
    box_kids = [dict(art(520, 300, "", "#C8B090"), frames=1),
                text("four letter wheels: tap to turn", 480, 36, size=20, over="#C8B090", x=20, y=6, frames=1),
                place("numPzl3_lvl3", box_lock, 20, 50, frames=1),
                button(240, 70, "turn the box over", PRESS, name="cll1", frames=1, x=140, y=220),
                dict(art(520, 300, "the box is open: four crystals", "#E8D8B8", size=20), frames=2),
                dict(art(520, 300, "underneath: \"the word is in the tin\" (close to turn it back)", "#B09878",
                         size=20), frames=3)]
    for k, (item, (name, fill)) in enumerate(crystals.items()):
        gem = s(f"l10Crystal{item}", [art(110, 100, f"{name} crystal (take)", fill, size=16)])
        box_kids.append(place(f"object{item}", gem, 15 + 128 * k, 160, frames=2))
    box = lib.symbol("l10BoxInside", box_kids, frames=3,
                     behaviour={"kind": "tapStep", "control": "cll1", "goto": 3, "set": "kko"},
                     actions={"2": [{"do": "offer", "pickups": [f"object{n}" for n in crystals]}]},
                     doc="object3: the letter-lock box; its lock opens it on four crystals")
    panel(2, 3, "the letter-lock box", box, close_rule(
        "a1", [4, 5, 6, 7], [goto_if("object3", 1, "kko"), icon_to(1, "kko"), goto_if("object3", 2, "vvp"),
                             icon_to(2, "vvp")]), "object3")

    # panel 3: the music box takes the four keys in turn, then gives the brass handle
    handle = pickup("l10Handle", 220, 100, "a brass handle (take it)")
    sockets = [(10, "leaf", 15, 1), (11, "moon", 13, 3), (12, "star", 12, 7), (13, "sun", 14, 9)]
    music_looks = ["a music box with four key sockets", "the leaf key turns…", "", "", "", "the moon key turns…", "",
                   "the star key turns…", "", "the sun key turns…", "the music box plays: a handle pops out"]
    music_kids = []
    for f, c in enumerate(music_looks, 1):
        music_kids.append(dict(art(520, 300, "", "#D8C0E0"), frames=f))
        if c:
            music_kids.append(text(c, 480, 40, size=22, over="#D8C0E0", x=20, y=40, frames=f))
    for t, shape, _item, frame in sockets:
        music_kids.append(place(f"hitobj{t}", use_target(t, f"socket {t - 9}: the {shape} key", 300, 110), 110, 150,
                                frames=frame))
    for f, inside in [(3, 1), (7, 2), (9, 3)]:
        music_kids.append(text(f"{inside} of 4 keys in", 300, 40, size=22, over="#D8C0E0", x=110, y=40, frames=f))
    music_kids.append(place("object17", handle, 150, 150, frames=11))
    music = lib.symbol("l10MusicBox", music_kids, frames=11,
                       behaviour={"kind": "stepped", "runs": [[2, 3], [4, 5], [6, 7], [8, 9], [10, 11]], "delay": 300},
                       actions={"1": [{"do": "wire", "target": "hitobj10", "handler": "use"}],
                                "3": [{"do": "wire", "target": "hitobj11", "handler": "use"}],
                                "7": [{"do": "wire", "target": "hitobj12", "handler": "use"}],
                                "9": [{"do": "wire", "target": "hitobj13", "handler": "use"}],
                                "11": [{"do": "offer", "pickups": ["object17"]}]},
                       doc="obj16: the music box; the keys go in as its sockets ask, then it gives the handle")
    panel(3, 16, "the music box", music, close_rule(
        "a3", [17], [step for flag, a, b in [("use10", 5, 3), ("use11", 6, 7), ("use12", 8, 9), ("use13", 10, 10)]
         for step in (icon_to(a, flag), goto_if("obj16", b, flag))]), "obj16")

    # panel 4: the radio; its switch opens the back on a flashlight
    flashlight = pickup("l10Flashlight", 220, 100, "a flashlight (take it)")
    radio = switch("l10RadioBack", "bj", "switch the radio on", "a radio, silent", [
        text("the back fell open", 480, 40, size=22, x=20, y=20, frames=2),
        place("object21", flashlight, 150, 150, frames=2)], "nb", offer="object21",
        doc="the radio's switch bj: opens its back on item 21")
    panel(4, 20, "the radio", radio, close_rule("a4", [21], [icon_to(2, "nb")]), "obj20", open=[565.65, 346.15])

    # panel 5: the notebook; its turned page shows the cupboard code
    notebook_page = switch("l10NotebookPage", "uy", "turn the page", "a notebook: the first page is blank", [
        place(None, code_card("l10CupboardNote", "written here: the cupboard code", CUPBOARD_CODE), 40, 50,
              frames=2)], "ut", doc="the notebook's switch uy: the page with CUPBOARD_CODE")
    panel(5, 18, "the notebook", notebook_page, close_rule("a5", [19], [icon_to(2, "ut")]), "obj18")

    # panel 6: the flashlight takes the battery and gives the folded map
    folded_map = pickup("l10Map", 220, 100, "a folded map (take it)")
    torch_looks, torch_words = strips([("a flashlight: no battery", "#B0B8A0"), ("the light flickers on…", "#E0E8A0"),
                                       ("its light shows a map in the handle", "#F0F8C0")])
    torch = stepped(lib, "l10FlashlightInside", torch_looks, release=False,
                    children=torch_words + [button(260, 110, "battery slot (put a battery)", USE, name="hitobj15", frames=1, x=240,
                                     y=170),
                              place("object22", folded_map, 150, 150, frames=3)],
                    actions={"1": [{"do": "wire", "target": "hitobj15", "handler": "use"}],
                             "3": [{"do": "offer", "pickups": ["object22"]}]},
                    doc="obj21: the flashlight; the battery lights it on the map")
    panel(6, 21, "the flashlight", torch, close_rule("a6", [22], [icon_to(3, "use15")]), "obj21")

    # panel 7: the folded map; unfolded it shows the crate code
    map_inside = switch("l10MapInside", "xc", "unfold the map", "a folded map", [
        place(None, code_card("l10CrateNote", "marked on the map: the crate code", CRATE_CODE), 40, 50, frames=2)],
        "ssc", doc="the map's switch xc: unfolded it shows CRATE_CODE")
    panel(7, 22, "the folded map", map_inside, close_rule("a7", [23], [icon_to(2, "ssc")]), "obj22")

    # panel 8: the puzzle card; its back shows the chest's colours
    card_back = [text("on the back: the drawer chest's colours", 480, 40, size=22, x=20, y=20, frames=2)]
    card_back += [rect(70, 70, "", FILLS[c], stroke="#202020", radius=35, frames=2, x=30 + 78 * i, y=90)
                  for i, c in enumerate(CHEST_COLOURS)]
    card_back += [text(c, 76, 30, size=16, frames=2, x=27 + 78 * i, y=166) for i, c in enumerate(CHEST_COLOURS)]
    card = switch("l10CardBack", "kv", "flip the card", "a puzzle card: six dots drawn on its back", card_back, "dov",
                  doc="the card's switch kv: its back shows CHEST_COLOURS")
    panel(8, 24, "the puzzle card", card, close_rule("a8", [16], [icon_to(2, "dov")]), "obj24")

    # ================================ the bar ===================================================
    icon_looks = {1: ["sealed tin", "tin", "tin: open"], 2: ["tin opener"], 3: ["letter box", "box: open"],
                  4: ["red crystal"], 5: ["blue crystal"], 6: ["green crystal"], 7: ["yellow crystal"],
                  9: ["coin"], 10: ["coin"], 11: ["coin"], 12: ["star key"], 13: ["moon key"], 14: ["sun key"],
                  15: ["leaf key"],
                  16: ["music box"] * 4 + ["1 key in", "2 keys in", "2 keys in", "3 keys in", "3 keys in", "4 keys in"],
                  17: ["brass handle"], 18: ["notebook", "notes: read"], 19: ["battery"],
                  20: ["radio", "radio: open"], 21: ["torch", "torch", "torch: lit"],
                  22: ["folded map", "map: open"], 23: ["door key"], 24: ["puzzle card", "card: flipped"]}
    icons = level.icon_states(icon_looks)
    icons[8] = s("l10Icon8", [rect(84, 84, "", "#FFFFFF", stroke="#202020", radius=6),
                              text("coins", 80, 30, size=16, over="#FFFFFF", x=2, y=6),
                              text("", 80, 40, size=24, bold=True, over="#FFFFFF", name="bols_txt", x=2, y=38)],
                 doc="obj8: the coins, with their count")
    level.zoom_side_bar(icons)
    level.finish()
    return lib
