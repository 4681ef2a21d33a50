"""Level 5's scene clips: the props of its views and panels, live where they are played and as
still twins where they are only seen."""
from answers import KNIFE_CODE, LIGHT_DIGITS, TICKET_CODE, spaced
from art5 import BLOCKER, PICKUP, control, pickup, states, target
from levelkit import labelled, place, rect, text
from levelkit.actions import after, goto, hide, hide_taken, offer, restore, set_flag, show, tap, test, wire


def stepped_params(first, last, delay=300):
    return {"kind": "stepped", "from": first, "to": last, "delay": delay}


def first_aid(lib):
    looks = [("first-aid box: shut", "#E8B0B0"), ("first-aid box: open", "#F4D0D0")]
    lib.symbol("firstAidBox", states(560, 380, looks, size=24) + [
        control("aidbox", "open the box", 180, 200, w=200, frames=1),
        place("object1", pickup(lib, 1, "medicine box", 170, 56), 20, 160, frames=2),
        place("object2", pickup(lib, 2, "bottle opener", 170, 56), 195, 240, frames=2),
        place("object3", pickup(lib, 3, "rusty knife", 170, 56), 370, 160, frames=2)],
        behaviour={"kind": "tapStep", "control": "aidbox", "set": "ph1", "goto": 2},
        actions={"2": [offer("object1", "object2", "object3")]},
        doc="firstaidbox on \"s1\": a tap opens it on items 1 to 3")
    lib.symbol("firstAidBoxTwin", states(190, 110, looks, size=15) + [
        control("aidbox", "open it", 30, 50, w=130, h=48, frames=1, size=16),
        place("object1", pickup(lib, 1, "box", 56, 44, seen=True), 4, 56, frames=2),
        place("object2", pickup(lib, 2, "opener", 64, 44, seen=True), 62, 56, frames=2),
        place("object3", pickup(lib, 3, "knife", 60, 44, seen=True), 128, 56, frames=2)],
        behaviour={"kind": "tapStep", "control": "aidbox", "set": "ph1", "goto": 2},
        actions={"2": [hide_taken("object1", "object2", "object3")]},
        doc="firstaidbox in the room: its tap opens it too; the items are taken on \"s1\"")


def panel_contents(lib):
    # Item 1: the medicine box, two caps in turn, then item 4.
    lib.symbol("medicineBox", states(600, 340, [("medicine box: a cap on top", "#D8E8F0"),
                                               ("medicine box: an inner cap", "#E0F0F8"),
                                               ("medicine box: open", "#E8F8FF")], size=22) + [
        control("bottle", "twist off the cap", 190, 180, w=220, frames=1),
        control("bottle1", "pull the inner cap", 190, 180, w=220, frames=2),
        place("object4", pickup(lib, 4, "liquid bottle", 200, 56), 200, 180, frames=3)],
        behaviour={"kind": "tapStep", "control": "bottle", "set": "ph2", "goto": 2},
        actions={"2": [tap("bottle1", set_flag("ph3"), goto(None, 3))], "3": [offer("object4")]},
        doc="the medicine box of item 1's close-up")
    # Item 4: the liquid bottle, opened with the opener (item 2): item 5.
    lib.symbol("liquidBottle", states(600, 340, [("liquid bottle: sealed", "#C8E8D0"), ("opening the seal…", "#D0F0D8"),
                                                ("pouring out…", "#D8F8E0"), ("liquid bottle: open", "#E0FFE8")],
                                      size=22) + [
        target("hitobj1", "the seal (use an opener)", 190, 170, w=220, frames=1),
        place("object5", pickup(lib, 5, "cleaning cloth", 220, 56), 190, 180, frames=4)],
        behaviour=stepped_params(2, 4),
        actions={"1": [wire("hitobj1", "use")], "4": [offer("object5"), hide(BLOCKER)]},
        doc="liqbottle of item 4's close-up")
    # Item 3: the knife; the cloth (item 5) cleans it in five steps, then its blade shows a code.
    knife_looks = [("a rusty knife: something under the rust", "#B0A090"), ("cleaning…", "#B8A898"), None,
                   None, None, None, ("a clean knife: look at the blade", "#D8D8E0"), ("the blade", "#E8E8F0")]
    lib.symbol("knife", states(600, 340, knife_looks, size=22) + [
        target("hitobj2", "the rust (use a cloth)", 190, 170, w=220, frames=1),
        control("cluee", "look at the blade", 190, 170, w=220, frames=7),
        text(f"engraved: tool box {spaced(KNIFE_CODE)}", 520, 70, size=34, bold=True, over="#E8E8F0", x=40, y=150,
             frames=8)],
        behaviour=stepped_params(2, 7),
        actions={"1": [wire("hitobj2", "use")], "7": [hide(BLOCKER), tap("cluee", goto(None, 8))]},
        doc="knife of item 3's close-up: the cleaned blade shows the tool box code")
    # Item 6: the tool box: its lid opens on the lock, solved it opens on items 7 and 8.
    lib.symbol("toolBox", states(600, 360, [("tool box: shut", "#A8B8C8"), ("tool box: a code lock", "#B8C8D8"),
                                           ("tool box: open", "#C8D8E8")], size=22) + [
        control("toolbox1", "lift the lid", 190, 180, w=220, frames=1),
        place("puzzlee1", "puzzlee1", 300, 190, frames=2),
        place("object7", pickup(lib, 7, "screwdriver", 200, 56), 60, 180, frames=3),
        place("object8", pickup(lib, 8, "small key", 200, 56), 340, 180, frames=3)],
        behaviour={"kind": "tapStep", "control": "toolbox1", "set": "ph4", "goto": 2},
        actions={"3": [offer("object7", "object8")]},
        doc="toolbox of item 6's close-up")
    # Item 9: the office bag: the key (item 8), the screwdriver (item 7), the rod, items 10 and 13.
    bag_looks = [("office bag: locked", "#A08870"), ("office bag: a screwed plate", "#A89078"),
                 ("unscrewing…", "#B09880"), ("office bag: a rod holds the flap", "#B8A088"),
                 ("pulling the rod…", "#C0A890"), None, ("office bag: open", "#C8B098")]
    lib.symbol("officeBag", states(600, 360, bag_looks, size=22) + [
        target("hitobj3", "the lock (use a key)", 190, 170, w=220, frames=1),
        target("hitobj4", "the plate's screws (use a screwdriver)", 170, 170, w=260, h=70, frames=2),
        control("rod1", "pull the rod", 190, 180, w=220, frames=4),
        place("object10", pickup(lib, 10, "phone", 200, 56), 60, 180, frames=7),
        place("object13", pickup(lib, 13, "black box", 200, 56), 340, 180, frames=7)],
        behaviour={"kind": "stepped", "runs": [[3, 4], [5, 7]], "delay": 300},
        actions={"1": [wire("hitobj3", "use")], "2": [wire("hitobj4", "use")],
                 "4": [tap("rod1", set_flag("ph5"), goto(None, 5)), hide(BLOCKER)],
                 "5": [show(BLOCKER)], "7": [offer("object10", "object13"), hide(BLOCKER)]},
        doc="officebag of item 9's close-up")
    phone(lib)


PHONE_KEYS = ["call", "reception", "front desk", "send"]


def phone(lib):
    """The phone: four keys in turn; 500 ms after the last the call ends (ph10): the panel closes
    (its close rule then lands on "s9"), or, when the player closed it already, lands at once."""
    looks = [("phone: dial the reception", "#E0E0F0"), ("phone: menu", "#E0E0F0"), ("phone: reception?", "#E0E0F0"),
             ("phone: front desk?", "#E0E0F0"), ("calling the reception…", "#D0F0D0")]
    kids = states(600, 340, looks, size=22)
    acts = {}
    for k, words in enumerate(PHONE_KEYS, 1):
        kids.append(control(f"phone{k}", f"key {k}: {words}", 170, 180, w=260, frames=k))
        acts[str(k)] = [tap(f"phone{k}", set_flag(f"ph{5 + k}"), goto(None, k + 1))]
    acts["5"] = [after(500, set_flag("ph10"), {"do": "closePanel", "panel": "panel6_mc", "if": "ph13"},
                       *call_landing("!ph13"))]
    lib.symbol("phone", kids, actions={"1": ["stop"], **acts}, doc="the phone of item 10's close-up")


def call_landing(when):
    """The end of the phone call: once, the level goes to "s9" and the receptionist comes."""
    return [restore(test(f"ph10 & {when}" if when else "ph10",
                         {"do": "jump", "label": "s9"},
                         goto("level:reception1.reception2", 2), hide("names:back"), once="phcall"))]


def reception(lib):
    """The reception desk (reception1) and what it holds: the receptionist (reception2), the
    woman (reception3) and the side door with its keyhole and the light switch."""
    lib.symbol("receptionist", states(170, 90, [("receptionist: away", "#C8C0D8"), ("receptionist: here", "#E0D8F0")],
                                      size=15), doc="reception2: comes after the phone call")
    woman_looks = [("a woman: tap her", "#F0D0C0"), ("the woman: wants a cup", "#F0D8C8"), ("drinking…", "#F0E0D0"),
                   None, ("the woman: wants a box", "#F8E0D0"), ("opening it…", "#F8E8D8"), None,
                   ("the woman: here is a card", "#FFF0E0")]
    lib.symbol("woman", states(300, 280, woman_looks, size=18) + [
        control("women1", "talk to her", 50, 140, w=200, frames=1),
        target("hitobj21", "give her something", 40, 140, w=220, frames=2),
        target("hitobj22", "give her something", 40, 140, w=220, frames=5),
        place("object20", pickup(lib, 20, "exit card", 180, 56), 60, 140, frames=8)],
        behaviour={"kind": "tapStep", "control": "women1", "set": "ph14", "goto": 2},
        actions={"2": [wire("hitobj21", "use")], "3": [goto(None, 4, after=500)], "4": [goto(None, 5, after=500)],
                 "5": [hide(BLOCKER), wire("hitobj22", "use")], "6": [goto(None, 7, after=500)],
                 "7": [goto(None, 8, after=500)], "8": [offer("object20"), hide(BLOCKER)]},
        doc="reception3 on \"s9\": her tap, then a cup (item 18) and the box's prize (item 19) for the card")
    lib.symbol("womanTwin", states(150, 100, [(w[0].split(":")[0] if w else None, w[1]) if w else None
                                              for w in woman_looks], size=15) + [
        place("object20", pickup(lib, 20, "card", 60, 44, seen=True), 45, 52, frames=8)],
        behaviour={"kind": "twin", "frame": 8, "pickups": ["object20"]}, doc="reception3 as other views show her")

    lib.symbol("lightSwitch", states(200, 120, [("light switch: off", "#707070"), ("light switch: on", "#F0F0A0")],
                                     size=16) + [control("lighton", "switch on", 30, 60, w=140, h=50, frames=1)],
               behaviour={"kind": "tapStep", "control": "lighton", "set": "ph11", "goto": 2},
               doc="switchbox: turns on the four lights (ph11)")
    lib.symbol("lightSwitchTwin", states(80, 50, [("switch: off", "#707070"), ("switch: on", "#F0F0A0")], size=14),
               doc="switchbox as other views show it")
    lib.symbol("keyhole", states(200, 120, [("keyhole", "#C0B090"), ("turning…", "#C8B898"), None,
                                            ("unlocked", "#D0C0A0")], size=16),
               behaviour=stepped_params(2, 4),
               actions={"4": [hide(BLOCKER), goto("level:reception1.sidedoor", 2)]},
               doc="keyhole of the side door: item 12 turns it and the door opens")
    door_looks = [("side door: locked", "#8A6A4A"), ("side door: open", "#A88868")]
    lib.symbol("sideDoor", states(280, 300, door_looks, size=18) + [
        place("keyhole", "keyhole", 40, 60, frames=1), place("switchbox", "lightSwitch", 40, 60, frames=2)],
        doc="sidedoor on \"s11\": the keyhole, then the light switch")
    lib.symbol("sideDoorTwin", states(90, 100, [("door: locked", "#8A6A4A"), ("door: open", "#A88868")], size=14) + [
        place("switchbox", "lightSwitchTwin", 5, 46, frames=2)], doc="sidedoor as other views show it")

    desk = [("reception desk", "#C8B090"), ("reception desk", "#C8B090"), ("reception desk: nothing left on it", "#C8B090")]
    lib.symbol("receptionDesk", states(700, 440, desk, size=22) + [
        place("reception2", "receptionist", 20, 50),
        place("reception3", "woman", 380, 50),
        place("sidedoor", "sideDoorTwin", 20, 320),
        place("object11", pickup(lib, 11, "a token", 160, 56), 20, 160, frames=1),
        place("object12", pickup(lib, 12, "door key", 160, 56), 200, 160, frames=1)],
        actions={"1": ["stop", offer("object11", "object12", when="ph10")]},
        doc="reception1 on \"s9\": the desk offers items 11 and 12 once the phone call is done")
    lib.symbol("receptionSide", states(700, 440, desk, size=22) + [
        place("reception2", "receptionist", 20, 50),
        place("reception3", "womanTwin", 220, 50),
        place("sidedoor", "sideDoor", 400, 60)],
        doc="reception1 on \"s11\": the side door is played here")
    twin_kids = states(410, 130, desk[:2] + [("desk: empty", "#C8B090")], size=15) + [
        place("reception2", "receptionTwin2", 4, 28),
        place("reception3", "womanTwin", 110, 28),
        place("sidedoor", "sideDoorTwin", 264, 28),
        place("object11", pickup(lib, 11, "token", 60, 44, seen=True), 4, 84, frames=1),
        place("object12", pickup(lib, 12, "key", 50, 44, seen=True), 358, 84, frames=1)]
    lib.symbol("receptionTwin2", states(102, 54, [("staff: away", "#C8C0D8"), ("staff: here", "#E0D8F0")], size=14))
    lib.symbol("receptionTwin", twin_kids, behaviour={"kind": "twin", "pickups": ["object11", "object12"]},
               doc="reception1 as the room and \"s16\" show it")


def light_clues(lib):
    """Four lights, dark until the switch is on; lit, each shows its number and, the first time,
    adds it to the level's list (the safe dials' turns, in the order first seen)."""
    for k, digit in enumerate(LIGHT_DIGITS, 1):
        lib.symbol(f"light{k}", [
            rect(90, 110, f"light {k}: dark", "#303030", stroke="#202020", radius=8, size=15, frames=1),
            *labelled(90, 110, f"light {k}", "#FFF0A0", size=15, frames=2),
            text(str(digit), 80, 64, size=48, bold=True, over="#FFF0A0", x=5, y=36, frames=2)],
            actions={"1": ["stop"],
                     "2": [restore(test("", {"do": "push", "list": "pusharray", "value": digit},
                                        once=f"arrbool{k}"))]},
            doc=f"lt{k}: light {k}, number {digit}")


def boxes(lib):
    # The token box on "s15": the token (item 11) goes in, a button, the ticket (item 14).
    token_looks = [("token box: put a token in", "#D0C0E0"), ("the token drops…", "#D8C8E8"), None,
                   ("token box: press the button", "#E0D0F0"), ("token box: a ticket came out", "#E8D8F8")]
    lib.symbol("ticketButton", states(200, 60, [("button", "#FFD39A"), ("button: pressed", "#D0D0D0")], size=16))
    lib.symbol("tokenBox", states(560, 360, token_looks, size=22) + [
        place("buthole", "ticketButton", 180, 90, frames=[4, 5]),
        control("butholex", "press the button", 180, 180, w=200, frames=4),
        place("object14", pickup(lib, 14, f"ticket {spaced(TICKET_CODE)}", 220, 56), 170, 200, frames=5)],
        behaviour=stepped_params(2, 4),
        actions={"4": [hide(BLOCKER), tap("butholex", set_flag("phb"), goto("buthole", 2), goto(None, 5))],
                 "5": [offer("object14")]},
        doc="tokenbox on \"s15\": the ticket it gives shows the number door's code")
    lib.symbol("tokenBoxTwin", states(190, 110, [(t[0].split(":")[0], t[1]) if t else None for t in token_looks],
                                      size=15) + [
        place("object14", pickup(lib, 14, "ticket", 80, 44, seen=True), 55, 56, frames=5)],
        behaviour={"kind": "twin", "frame": 5, "pickups": ["object14"]}, doc="tokenbox as the room shows it")
    # The number door on "s16": opened by its lock (s17), it holds item 15.
    lib.symbol("numberDoor", states(400, 360, [("number door: locked", "#90A0B0"), ("number door: open", "#B0C0D0")],
                                    size=22) + [
        place("object15", pickup(lib, 15, "brass key", 200, 56), 100, 180, frames=2)],
        behaviour={"kind": "holder", "frame": 2, "pickups": ["object15"]}, doc="numdoor on \"s16\"")
    lib.symbol("numberDoorTwin", states(190, 110, [("number door: locked", "#90A0B0"), ("number door: open", "#B0C0D0")],
                                        size=15) + [
        place("object15", pickup(lib, 15, "brass key", 110, 44, seen=True), 40, 56, frames=2)],
        behaviour={"kind": "twin", "frame": 2, "pickups": ["object15"]}, doc="numdoor as other views show it")
    # The bottle door on "s18": the brass key (item 15) opens it on items 16 and 17.
    bott_looks = [("bottle door: locked", "#80A090"), ("unlocking…", "#88A898"), None, ("bottle door: open", "#A0C0B0")]
    lib.symbol("bottleDoor", states(520, 360, bott_looks, size=22) + [
        place("object16", pickup(lib, 16, "box key", 200, 56), 40, 180, frames=4),
        place("object17", pickup(lib, 17, "wooden peg", 200, 56), 280, 180, frames=4)],
        behaviour=stepped_params(2, 4),
        actions={"4": [offer("object16", "object17"), hide(BLOCKER)]}, doc="bottdoor on \"s18\"")
    lib.symbol("bottleDoorTwin", states(190, 110, [(t[0].split(":")[0], t[1]) if t else None for t in bott_looks],
                                        size=15) + [
        place("object16", pickup(lib, 16, "key", 56, 44, seen=True), 20, 56, frames=4),
        place("object17", pickup(lib, 17, "peg", 56, 44, seen=True), 100, 56, frames=4)],
        behaviour={"kind": "twin", "frame": 4, "pickups": ["object16", "object17"]}, doc="bottdoor in the room")


HOLES = 12
RIGHT_HOLE = 7


def hole_spot(k):
    """Hole k's place on the cupboard (its target lies over it on the level frame)."""
    i = k - 1
    return 40 + (i % 6) * 150, 90 + (i // 6) * 190


def cupboard(lib):
    """The cupboard of twelve holes on "s19": the peg (item 17) fits only hole 7, in the cup
    compartment; a wrong hole hands the peg back after three steps."""
    wrong = [("hole", "#6A5040"), ("the peg goes in…", "#7A6050"), ("it does not fit…", "#7A6050"), None,
             ("hole", "#6A5040")]
    lib.symbol("wrongHole", states(130, 130, wrong, size=15), behaviour=stepped_params(2, 5),
               actions={"5": [hide(BLOCKER), {"do": "showIcon", "item": 17}]},
               doc="a wrong hole: the peg comes back on its last frame")
    right = [("hole", "#6A5040"), ("the peg goes in…", "#7A6050"), ("click!", "#8A7060"), ("peg in", "#8A7060")]
    lib.symbol("rightHole", states(110, 100, right, size=15), behaviour=stepped_params(2, 4),
               actions={"4": [hide(BLOCKER), goto("level:cupboard1.cupsrt", 2)]},
               doc="holes7, the right hole: it opens the cup compartment")
    lib.symbol("cupInside", [rect(130, 44, "a cup inside", "#F0F0F0", stroke="#202020", radius=6, size=15)])
    lib.symbol("cupCompartment", states(130, 130, [("cup door", "#9A7A60"), ("cup door: open", "#C8A888")], size=15) + [
        place("holes7", "rightHole", 10, 28, frames=1),
        place("hj", "cupInside", 0, 40, frames=2),
        control("zoomcup1", "look in", 10, 80, w=110, h=46, frames=2, size=16)],
        actions={"1": ["stop"], "2": [hide("hj", when="n18"), tap("zoomcup1", {"do": "jump", "label": "s21"})]},
        doc="cupsrt: holds the right hole; open, it leads to the cup (\"s21\")")
    kids = [*labelled(940, 440, "a cupboard with twelve holes", "#8A6A50", size=22)]
    for k in range(1, HOLES + 1):
        x, y = hole_spot(k)
        if k == RIGHT_HOLE:
            kids.append(place("cupsrt", "cupCompartment", x, y))
        else:
            kids.append(place(f"holes{k}", "wrongHole", x, y))
    lib.symbol("cupboard", kids, actions={"1": [restore(test("use15", goto("cupsrt", 2)))]},
               doc="cupboard1 on \"s19\": it opens its compartment itself once the right hole took the peg")
    lib.symbol("zoomedCup", states(400, 300, [("the cup compartment: shut", "#9A7A60"),
                                              ("the cup compartment: open", "#C8A888")], size=22) + [
        place("object18", pickup(lib, 18, "a cup", 180, 56), 110, 160, frames=2)],
        behaviour={"kind": "holder", "frame": 2, "pickups": ["object18"]}, doc="cupboard1 on \"s21\"")
    lib.symbol("cupsTwin", states(84, 100, [("cups: shut", "#9A7A60"), ("cups: open", "#C8A888")], size=14) + [
        place("object18", pickup(lib, 18, "cup", 60, 44, seen=True), 12, 50, frames=2)],
               behaviour={"kind": "twin", "frame": 2, "pickups": ["object18"]}, doc="cups: the room's compartment")
    lib.symbol("cupboardTwin", labelled(190, 140, "cupboard: 12 holes", "#8A6A50", size=15) + [
        place("cups", "cupsTwin", 100, 36)], doc="cupboard1 as the room shows it")


def add_props(lib):
    first_aid(lib)
    panel_contents(lib)
    reception(lib)
    light_clues(lib)
    boxes(lib)
    cupboard(lib)
