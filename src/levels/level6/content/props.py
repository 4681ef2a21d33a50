"""Level 6's scene clips on its views: the reward boxes live where they are opened and as still
twins where they are only seen, the machine, the colour wall, the exit box and the escape ways.
Class names are the level's own."""
from answers import PAINT_FILLS, PAINTS, PATCHES, SCREEN_NUMBER, spaced
from art6 import BLOCKER, control, goto, hide, jump, offer, pickup, set_flag, show, states, tap, target, wire
from levelkit import labelled, place, rect, text

TABLET_LOOKS = [("tablet box: locked", "#B8A890"), ("tablet box: open", "#D8C8B0"), ("tablet box: empty", "#C8C0B0")]
GEM_LOOKS = [("gem case: locked", "#A0B0C8"), ("gem case: open", "#C0D0E8"), ("gem case: empty", "#B8C0D0")]
FILE_LOOKS = [("file drawer: locked", "#A8A898"), ("file drawer: open", "#C8C8B8")]
DRESS_LOOKS = [("wardrobe: locked", "#B09080"), ("wardrobe: open", "#D0B0A0")]
SWAP_LOOKS = [("swap box: keyhole empty", "#9098A8"), ("swap box: key fitted", "#A8B0C0"),
              ("swap box: open", "#C0C8D8")]
LIQUID_LOOKS = [("liquid shelf: locked", "#90A898"), ("liquid shelf: open", "#B0C8B8"),
                ("liquid shelf: empty", "#A8B8B0")]
WALL_LOOKS = [("side wall: a switch is missing", "#A09888"), ("colour wall: paint the four patches", "#C0B8A8"),
              ("side wall: open", "#D0C8B8")]
RACK_LOOKS = [("bottle rack", "#C0D8C8")]

TABLETS = {6: "red tablet", 7: "green tablet", 8: "white tablet", 9: "blue tablet", 10: "yellow tablet"}


def chips(items, x, y, step=34, frames=None):
    """Small marks of the items a twin shows, each hidden once taken (no words: they are seen, not taken)."""
    return [rect(28, 28, "", "#FFF4B0", stroke="#202020", radius=4, name=f"object{n}", x=x + k * step, y=y,
                 frames=frames) for k, n in enumerate(items)]


def reward_boxes(lib):
    # The tablet box: opened by the desk lock (puzzlef1), five tablets.
    tablets = [place(f"object{n}", pickup(lib, n, TABLETS[n].split()[0], 96, 50), 12 + 104 * k, 110, frames=2)
               for k, n in enumerate(TABLETS)]
    lib.symbol("rty_2592", states(540, 180, TABLET_LOOKS, size=22) + tablets,
               behaviour={"kind": "holder", "frame": 2, "pickups": [f"object{n}" for n in TABLETS]},
               doc="the tablet box (tabletcup): five tablets once the desk lock is open")
    lib.symbol("SGDFD_2320", states(160, 110, TABLET_LOOKS, size=15) + chips(TABLETS, 8, 70, 30, frames=2),
               behaviour={"kind": "twin", "frame": 2, "pickups": [f"object{n}" for n in TABLETS]},
               doc="the tablet box as other views show it")

    def box(live, still, looks, offered_on, items, doc, w=360, h=180):
        picks = [place(f"object{n}", pickup(lib, n, name, 150, 50), 20 + 170 * k, h - 66, frames=offered_on)
                 for k, (n, name) in enumerate(items)]
        names = [f"object{n}" for n, _ in items]
        lib.symbol(live, states(w, h, looks, size=22) + picks,
                   behaviour={"kind": "holder", "frame": offered_on, "pickups": names}, doc=doc)
        lib.symbol(still, states(160, 110, looks, size=15) + chips([n for n, _ in items], 10, 70, frames=offered_on),
                   behaviour={"kind": "twin", "frame": offered_on, "pickups": names}, doc=doc + ", seen from afar")

    box("u78_2593", "gsdfgf_2330", GEM_LOOKS, 2, [(3, "first-aid box")],
        "the gem case (gemcups): the first-aid box once the shape lock is open")
    box("jtyuj_2608", "hffgh_2295", FILE_LOOKS, 2, [(11, "blue file")],
        "the file drawer (filecups): the blue file once the file lock is open")
    box("jutgj_2617", "FSDASD_2385", DRESS_LOOKS, 2, [(16, "pouch"), (17, "dress")],
        "the wardrobe (dresscup): a pouch and a dress once the wardrobe lock is open")
    box("yuj_2611", "FSAFSD_2353", SWAP_LOOKS, 3, [(14, "number card"), (15, "needle box")],
        "the swap box (swappuz): the number card and the needle box once its tiles are right")
    lib.symbol("loio_2597", labelled(200, 120, "a rack on the shelf", "#B8C8B8", size=16) + [
        place("object5", pickup(lib, 5, "bottle rack", 170, 50), 15, 60)],
        behaviour={"kind": "holder", "pickups": ["object5"]}, doc="the bottle rack on the file cabinet")
    lib.symbol("SFADFSD_2379", labelled(160, 110, "a rack on the shelf", "#B8C8B8", size=15) + chips([5], 60, 70),
               behaviour={"kind": "twin", "pickups": ["object5"]}, doc="the bottle rack as the room shows it")

    # The liquid shelf: its frame 2 holds the four liquids.
    liquids = [(27, "yellow"), (28, "red"), (29, "green"), (30, "blue")]
    lib.symbol("hytuh_2621", [place(f"object{n}", pickup(lib, n, f"{c} liquid", 110, 50), 118 * k, 0)
                              for k, (n, c) in enumerate(liquids)],
               behaviour={"kind": "holder", "pickups": [f"object{n}" for n, _ in liquids]},
               doc="the four liquids on the open liquid shelf")
    lib.symbol("GDFHF_2339", chips([n for n, _ in liquids], 0, 0, 34),
               behaviour={"kind": "twin", "pickups": [f"object{n}" for n, _ in liquids]},
               doc="the four liquids as other views show them")
    lib.symbol("liquidShelf", states(500, 180, LIQUID_LOOKS, size=22) + [
        place("liquids", "hytuh_2621", 16, 110, frames=2)], doc="the liquid shelf (liqcups), live")
    lib.symbol("liquidShelfFar", states(160, 110, LIQUID_LOOKS, size=15) + [
        place("liquids", "GDFHF_2339", 12, 70, frames=2)], doc="the liquid shelf as other views show it")


def patches(x, y, size, step, frames):
    """The colour wall's four patches (5 frames: unpainted, then the paints) and its mark."""
    return [place(name, "wallPatch" if size > 60 else "wallPatchSmall", x + k * step, y, frames=frames)
            for k, name in enumerate(PATCHES)]


def colour_wall(lib):
    looks = ["not painted"] + [PAINTS[f] for f in sorted(PAINTS)]
    fills = {"not painted": "#EEEEEE", **{c: PAINT_FILLS[c] for c in PAINT_FILLS}}
    lib.states("wallPatch", looks, 110, 110, fills=fills, stroke="#202020", radius=6, size=18)
    lib.states("wallPatchSmall", ["", "", "", "", ""], 28, 28, fills={1: "#EEEEEE", **{
        f: PAINT_FILLS[PAINTS[f]] for f in PAINTS}}, stroke="#202020")
    lib.states("colourMark", ["no patch painted yet", "painting under way"], 300, 40, fill="#E8E0D0", size=18)
    numbers = [text(f"patch {k + 1}", 110, 30, size=18, over="#C0B8A8", x=40 + 130 * k, y=84, frames=2)
               for k in range(4)]
    wall = states(560, 380, WALL_LOOKS, size=24) + numbers + patches(40, 118, 110, 130, 2) + [
        place("colorsk", "colourMark", 130, 238, frames=2)]
    key = place("object21", pickup(lib, 21, "exit key", 170, 56), 195, 200, frames=3)
    lib.symbol("kiuko_2627", wall + [
        target("hitobj22", "paint the next patch (use a filled syringe)", 120, 290, w=320, h=64, frames=2), key],
        behaviour={"kind": "holder", "frame": 3, "pickups": ["object21"]},
        actions={"2": [wire("hitobj22", "use")]}, doc="the colour wall of its own view (sidewall in s31)")
    lib.symbol("jutgji_2625", wall + [key], behaviour={"kind": "holder", "frame": 3, "pickups": ["object21"]},
               doc="the side wall (sidewall in s30): the exit key once the wall is painted right")
    lib.symbol("GFSDGFD_2302", states(160, 110, WALL_LOOKS, size=14) + patches(12, 70, 28, 36, 2) +
               chips([21], 66, 70, frames=3),
               behaviour={"kind": "twin", "frame": 3, "pickups": ["object21"]},
               doc="the side wall as other views show it")


MACHINE_LOOKS = [("machine: switched off", "#98A0A8"), ("machine: on, its power slot is empty", "#A8B0B8"),
                 ("machine: charging…", "#B8C0C8"), None, ("machine: the left handle socket is empty", "#B8C8D0"),
                 ("machine: the right handle socket is empty", "#C0D0D8"),
                 ("machine: both handles in; pull the hand lever", "#C8D8E0"), ("machine: the screen lights up…", "#C8D8E0"),
                 None, ("machine: the screen shows a number", "#D0E0E8")]


def machine(lib):
    lib.symbol("machineFar", states(160, 130, MACHINE_LOOKS, size=14), doc="a picture of the machine (machine1 in bg1, s4)")
    lib.symbol("t4rt4_2600", states(520, 400, MACHINE_LOOKS[:7], size=24) + [
        control("wire1", "plug it in", 160, 200, frames=1),
        target("hitobj6", "power slot (put a power cell in)", 140, 200, w=240, frames=2),
        target("hitobj7", "left handle socket (fit a handle)", 140, 200, w=240, frames=5),
        target("hitobj8", "right handle socket (fit a handle)", 140, 200, w=240, frames=6),
        control("hand", "pull the hand lever", 140, 200, w=240, frames=7)],
        behaviour={"kind": "stepped", "from": 3, "to": 5, "delay": 300},
        actions={"1": [tap("wire1", set_flag("ph7"), goto(None, 2))], "2": [wire("hitobj6", "use")],
                 "5": [hide(BLOCKER), wire("hitobj7", "use")], "6": [wire("hitobj8", "use")],
                 "7": [tap("hand", set_flag("ph8"), jump("s13"))]},
        doc="the machine close up (machine1 in s14): plugged in, a power cell, two handles, the lever")
    lib.symbol("jutygj_2598", states(520, 300, MACHINE_LOOKS, size=24) + [
        control("nums", "read the number screen", 130, 200, w=260, frames=10)],
        behaviour={"kind": "stepped", "from": 8, "to": 10, "delay": 300},
        actions={"10": [hide(BLOCKER), tap("nums", jump("s35")), set_flag("ph9")]},
        doc="the machine's number screen (machine1 in s13): lights up in two steps once the lever is pulled")
    lib.symbol("numberScreen", [rect(600, 260, "", "#203028", stroke="#101010", radius=8),
                                text("the machine's screen reads:", 560, 44, size=26, ink="#C8F0C8", over="#203028",
                                     x=20, y=20),
                                text(spaced(SCREEN_NUMBER), 560, 120, size=80, ink="#A0FFA0", over="#203028", x=20,
                                     y=90)], doc="the number on the machine's screen (s35)")


def exit_parts(lib):
    lib.symbol("hytfh_2638", states(460, 300, [("exit box: a key slot", "#A0A0B0"), ("exit box: the key is in", "#B0B0C8"),
                                               ("exit box: opening…", "#C0C0D8"), ("exit box: open", "#D0D0E8")],
                                    size=24) + [control("mcclick", "turn the key", 130, 180, frames=2)],
               actions={"2": [tap("mcclick", set_flag("ph20"), goto(None, 3))],
                        "3": [jump("s34", after=300), show(BLOCKER)]},
               doc="the exit box (macbox in s33): the exit key turns it open")
    box = [("exit box: shut", "#A0A0B0"), ("exit box: key in", "#B0B0C8"), ("exit box: open", "#D0D0E8")]
    lib.symbol("macboxFar", states(160, 110, box, size=15), doc="a picture of the exit box (bg1, s34)")
    lib.symbol("lightArt", states(160, 50, [("", "#606060"), ("exit light: red", "#E07070"),
                                            ("exit light: green", "#70D080")], size=16),
               doc="the exit light (light)")
    door = [("door: shut", "#806050"), ("door: open!", "#D0B090")]
    lib.symbol("uj_2641", states(180, 60, door, size=16), behaviour={"kind": "levelEnd", "frame": 2},
               doc="the exit door (escapeway1): its open frame ends the level")
    lib.symbol("i87_2642", states(180, 60, [("hatch: shut", "#806050"), ("hatch: open", "#D0B090")], size=16),
               actions={"2": [hide("level:backbtn")]}, doc="the hatch (escapeway2): open, it hides the back button")


def add_props(lib):
    for part in (reward_boxes, colour_wall, machine, exit_parts):
        part(lib)
