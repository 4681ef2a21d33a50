"""Level 5's puzzle widgets: the tool box and number door locks, the black box with its four
safe dials, and the exit keypad. Each takes its answer from answers.py, where the clue art
takes its words."""
import math

from answers import DIGITS, EXIT_CODE, KNIFE_CODE, TICKET_CODE
from art5 import BLOCKER, CONTROL, STROKE, control, pickup, states, target
from levelkit import button, cell_lock, centred_row, ellipse, place, rect, text
from levelkit.actions import goto, hide, offer, set_flag, tap, wire


def _frame(w, h, title, hint, fill="#3A4A5A"):
    """A widget's backing, centred on its origin, with its title and how to play it."""
    return [rect(w, h, "", fill, stroke="#202020", radius=6, x=-w / 2, y=-h / 2),
            text(title, w - 40, 40, size=24, over=fill, x=-w / 2 + 20, y=-h / 2 + 8),
            text(hint, w - 40, 34, size=18, over=fill, x=-w / 2 + 20, y=h / 2 - 42)]


def locks(lib):
    lib.states("digitWheel", DIGITS, 90, 90, fill="#FFFFFF", stroke="#202020", radius=6, size=40)
    cell_lock(lib, "puzzlee1", values=DIGITS, answer=KNIFE_CODE, cell="digitWheel", prefix="z",
              spots=centred_row(3, 90, 20, -50), children=_frame(420, 250, "tool box lock", "tap a wheel to turn it"),
              gate="use2", solved="opentool", consume="freefun1", moveOn={"send": "panel4_mc.toolbox", "frame": 3},
              doc="the tool box lock: the cleaned knife's code; it turns only once the knife was cleaned")
    cell_lock(lib, "puzzlee2", values=DIGITS, answer=TICKET_CODE, cell="digitWheel", prefix="z",
              spots=centred_row(3, 90, 20, -50),
              children=_frame(520, 260, "number door lock", "tap a wheel to turn it (hold the ticket)"),
              gate="n14", solved="opennumber", consume="freefun2", moveOn={"jump": "s16"},
              doc="the number door lock: the ticket's code; it opens only while the ticket is held")


# --- the safe dials -------------------------------------------------------------------------------
DIAL_R = 130
MARKS = 13
OFFSET = 95


def _hand(lib, name, length, thickness, tip, fill, tip_size=20):
    """A hand drawn so that its tip points where the pointer is (its rotation is the pointer's
    angle plus OFFSET), with a round grip halfway and its tip part `tip`."""
    r = math.radians(-OFFSET)
    c, s = math.cos(r), math.sin(r)
    body = rect(length, thickness, "", fill, radius=thickness / 2, x=round(thickness / 2 * s, 2),
                y=round(-thickness / 2 * c, 2), rotation=-OFFSET)
    grip = ellipse(52, 52, "", fill, stroke="#FFFFFF", stroke_width=3, x=round(length / 2 * c - 26, 2),
                   y=round(length / 2 * s - 26, 2))
    art = f"{name}Tip"
    lib.symbol(art, [rect(tip_size, tip_size, "", "#E04040", radius=4)])
    tip_part = place(tip, art, round(length * c - tip_size / 2, 2), round(length * s - tip_size / 2, 2))
    return lib.symbol(name, [body, grip, tip_part])


def mark_angle(k):
    """Marker k's angle about the dial's centre, in degrees (1 at the top, clockwise)."""
    return -90 + (k - 1) * 360 / MARKS


def safe_dials(lib):
    lib.symbol("dialKnob", [rect(170, 60, "press the knob", CONTROL, stroke=STROKE, stroke_width=3, radius=10,
                                 size=18)])
    lib.symbol("dialReset", [rect(170, 60, "reset the count", "#E0E0E0", stroke=STROKE, stroke_width=3, radius=10,
                                  size=18)])
    hand = _hand(lib, "dialHand", DIAL_R, 16, "hit", "#303030")
    for k in range(1, 5):
        kids = [ellipse(2 * DIAL_R + 60, 2 * DIAL_R + 60, "", "#D8D0C8", stroke="#202020", stroke_width=3,
                        x=-DIAL_R - 30, y=-DIAL_R - 30)]
        for m in range(1, MARKS + 1):
            a = math.radians(mark_angle(m))
            kids.append(ellipse(40, 40, "", "#B0A898", name=f"r{m}", x=round(DIAL_R * math.cos(a) - 20, 2),
                                y=round(DIAL_R * math.sin(a) - 20, 2)))
            kids.append(text(str(m), 36, 30, size=18, over="#F4ECD8", x=round((DIAL_R + 46) * math.cos(a) - 18, 2),
                             y=round((DIAL_R + 46) * math.sin(a) - 15, 2)))
        kids += [place("bigneedle", hand, rotation=mark_angle(1) + OFFSET),
                 place("bigc", "dialKnob", 220, -40), place("reset_but", "dialReset", 220, 40)]
        lib.symbol(f"blackpuz{k}", kids,
                   behaviour={"kind": "safeDial", "chain": [f"r{m}" for m in range(1, MARKS + 1)], "counter": f"cut{k}",
                              "targetList": "pusharray", "targetIndex": k - 1,
                              "text": f"panel7_mc.blackbox.ft_txt{k}",
                              "gate": [f"arrbool{j}" for j in range(1, 5)], "solved": f"openblack{k}",
                              "moveOn": {"send": "panel7_mc.blackbox", "frame": 4 + k}},
                   doc=f"safe dial {k}: one turn is the handle dragged round 1 to 13 and let go on 13; the knob "
                       f"opens it when the turns match the number of the light seen lit {k}{'st nd rd th'.split()[k - 1]}")


ORDINAL = ["first", "second", "third", "fourth"]


def black_box(lib):
    """blackbox in item 13's close-up: the box key (item 16), its button, four dials, item 19."""
    fill = "#505860"
    looks = [("black box: locked", fill), ("unlocking…", fill), ("black box: a button", fill)] + \
            [(f"dial {k} of 4", fill) for k in range(1, 5)] + [("black box: open", fill)]
    kids = states(780, 430, looks, size=20) + [
        target("hitobj8", "the lock (use a key)", 280, 200, w=220, frames=1),
        control("buttclick", "press the button", 280, 200, w=220, frames=3)]
    for k in range(1, 5):
        f = 3 + k
        kids += [place(f"blackpuz{k}", f"blackpuz{k}", 220, 235, frames=f),
                 text(f"turns: as many as the {ORDINAL[k - 1]} light you saw lit", 250, 70, size=18, wrap=True,
                      over=fill, x=510, y=34, frames=f),
                 text("one turn: drag the hand from 1 round to 13 and let go on 13", 250, 80, size=18, wrap=True,
                      over=fill, x=510, y=108, frames=f),
                 text("turns counted:", 160, 34, size=18, over=fill, align="right", x=500, y=340, frames=f),
                 text("", 80, 34, size=22, over=fill, align="left", name=f"ft_txt{k}", x=664, y=340, frames=f)]
    kids.append(place("object19", pickup(lib, 19, "a music box", 220, 56), 280, 200, frames=8))
    lib.symbol("blackBox", kids,
               actions={"1": ["stop", wire("hitobj8", "use")], "2": [goto(None, 3, after=300)],
                        "3": [hide(BLOCKER), tap("buttclick", set_flag("ph12"), goto(None, 4))],
                        "8": [offer("object19")]},
               doc="blackbox: four safe dials in turn, then item 19")


def exit_keypad(lib):
    """The exit keypad on "s25": the card (item 20) is read in three steps, then ten keys."""
    keys = []
    for d in range(10):
        col, row = (d - 1) % 3 if d else 1, (d - 1) // 3 if d else 3
        keys.append(button(70, 60, str(d), "#F0F0F0", name=f"g{d}", x=-115 + col * 80, y=-150 + row * 70, size=26,
                           stroke=STROKE, stroke_width=2, radius=8))
    keys.append(button(150, 60, "clear", "#E0A0A0", name="clear_mc", x=-115 + 2 * 80, y=-150 + 3 * 70, size=22,
                       stroke=STROKE, stroke_width=2, radius=8))
    screen = [rect(230, 60, "", "#102010", stroke="#202020", radius=6, x=-115, y=-230),
              text("", 220, 50, size=34, ink="#80FF80", over="#102010", name="swp_txt", x=-110, y=-225)]
    lib.symbol("exitKeypad", screen + keys,
               behaviour={"kind": "codeKeypad", "code": EXIT_CODE, "length": 3, "solved": "phh1",
                          "moveOn": {"jump": "bg1"}},
               doc="the exit keypad: three digits; the exit card's back shows the code")
    looks = [("the exit: a card reader", "#506070"), ("reading the card…", "#607080"), None, None, None,
             ("the exit: enter the code", "#708090")]
    lib.symbol("exitWay", states(400, 440, looks, size=22) + [place("keypad", "exitKeypad", 200, 290, frames=6)],
               behaviour={"kind": "stepped", "from": 2, "to": 4},
               actions={"4": [goto(None, 6, after=300)], "6": [hide(BLOCKER)]},
               doc="escapeway on \"s25\": the card swipe, then the keypad")
    end_looks = [("the exit: a card reader", "#506070")] + [None] * 4 + [("the exit: a keypad", "#708090"),
                                                                        ("the exit opens!", "#A0E0A0")]
    lib.symbol("exitEnd", states(190, 110, end_looks, size=15),
               behaviour={"kind": "levelEnd", "frame": 7, "hideBack": False},
               doc="escapeway in the room: frame 7 ends the level")


def add_widgets(lib):
    locks(lib)
    safe_dials(lib)
    black_box(lib)
    exit_keypad(lib)
