"""Level 3's puzzle widgets: four cell locks, two two-needle clocks and two turn wheels. Each
takes its answer from answers.py, where the clue art takes its words."""
import math

from answers import (DIGITS, DRAWER_CODE, PRINTOUT, ROOM_NUMBER, SERVICE_CODE, TROLLEY_CLOCK, VALVE_COLOURS, VALVE_FILLS,
                     WALL_CLOCK, WHEEL_TURNS, frames_of)
from art3 import CONTROL
from levelkit import cell_lock, centred_row, ellipse, lock_frame, place, rect, text


def cell_locks(lib):
    lib.states("digitWheel", DIGITS, 96, 96, fill="#FFFFFF", stroke="#202020", radius=6, size=40)
    lib.states("digitSmall", DIGITS, 76, 76, fill="#FFFFFF", stroke="#202020", radius=6, size=32)
    cell_lock(lib, "puzzlec1", values=DIGITS, answer=DRAWER_CODE, cell="digitWheel", prefix="z",
              spots=centred_row(3, 96, 20, -48),
              children=lock_frame(600, 360, "drawer lock", "tap a wheel to turn it"),
              gate="n1", solved="openbutton", consume="freefun1", moveOn={"jump": "s5"},
              doc="the drawer lock: the notepad's code")

    lib.states("valveSwatch", VALVE_COLOURS, 110, 110, fills=VALVE_FILLS, stroke="#202020", radius=6, size=24)
    spots = centred_row(4, 110, 30, -90)
    # The turn buttons are clips: the lock wires the clips among its parts.
    lib.symbol("turnButton", [rect(110, 60, "turn ▼", CONTROL, stroke="#3A2A10", stroke_width=3, radius=10, size=20)])
    turners = [place(f"z{k}", "turnButton", x, 40) for k, (x, _) in enumerate(spots, 1)]
    cell_lock(lib, "colorpuz", values=VALVE_COLOURS, answer=PRINTOUT, cell="valveSwatch",
              prefix="s", spots=spots,
              children=lock_frame(700, 400, "colour valve",
                                  "tap a turn button to change the colour above it") + turners,
              control="z", cellCursor=True, gate="n3", solved="openarrow", consume="freefun2",
              moveOn={"jump": "s8"}, doc="the colour valve: the printout's colours")

    cell_lock(lib, "roomnopuz", values=DIGITS, answer=ROOM_NUMBER, cell="digitSmall", prefix="z",
              spots=centred_row(3, 76, 14, -30),
              children=[rect(300, 170, "", "#28323C", stroke="#202020", radius=6, x=-150, y=-85),
                        text("room number", 260, 40, size=24, over="#28323C", x=-130, y=-80)],
              gate="ph10", solved="openroom", moveOn={"play": "ssno_mc", "frame": 2},
              doc="the machine's room number: the laptop's booking")
    cell_lock(lib, "ssnnopuz", values=DIGITS, answer=SERVICE_CODE, cell="digitSmall", prefix="z",
              spots=centred_row(9, 76, 12, -30),
              children=[rect(860, 170, "", "#28323C", stroke="#202020", radius=6, x=-430, y=-85),
                        text("service code", 400, 40, size=24, over="#28323C", x=-200, y=-80)],
              gate="openroom", solved="openssn", moveOn={"jump": "s2"},
              doc="the machine's service code: the screen spells it out")


def _hand(lib, name, length, thickness, offset, tip, fill, tip_size=20):
    """A clock hand drawn so that its tip points where the pointer is (its rotation is the
    pointer's angle plus `offset`), with a round grip halfway and its tip part `tip`."""
    d = -offset
    r = math.radians(d)
    c, s = math.cos(r), math.sin(r)
    body = rect(length, thickness, "", fill, radius=thickness / 2, x=round(thickness / 2 * s, 2),
                y=round(-thickness / 2 * c, 2), rotation=d)
    grip = ellipse(52, 52, "", fill, stroke="#FFFFFF", stroke_width=3, x=round(length / 2 * c - 26, 2),
                   y=round(length / 2 * s - 26, 2))
    art = f"handTip{tip_size}"
    if art not in lib.symbols:
        lib.symbol(art, [rect(tip_size, tip_size, "", "#E04040", radius=4)])
    tip_part = place(tip, art, round(length * c - tip_size / 2, 2), round(length * s - tip_size / 2, 2))
    return lib.symbol(name, [body, grip, tip_part])


OUTER, INNER, NUMERALS = 126, 80, 162  # where the hands' tips reach, and the numerals


def _at(hour, radius, size):
    a = math.radians(-90 + 30 * hour)
    return round(radius * math.cos(a) - size / 2, 2), round(radius * math.sin(a) - size / 2, 2)


def clock_dial(lib, name, title, hands, offsets, row, doc):
    kids = lock_frame(560, 500, title, "drag each hand to its place", fill="#3A3A50")
    kids.append(ellipse(380, 380, "", "#F8F4E8", stroke="#202020", stroke_width=3, x=-190, y=-190))
    # The marks are the dots of the two rings, named where the answer puts each hand; the
    # numerals stand outside, where no hand covers them.
    for hour in range(1, 13):
        x, y = _at(hour, NUMERALS, 40)
        kids.append(text(str(hour), 40, 36, size=24, over="#F8F4E8", x=x, y=y + 2))
        x, y = _at(hour, OUTER, 24)
        kids.append(ellipse(24, 24, "", "#8A8070", x=x, y=y, name="hit1" if hour == hands["long"] else None))
        x, y = _at(hour, INNER, 18)
        kids.append(ellipse(18, 18, "", "#B0A890", x=x, y=y, name="hit2" if hour == hands["short"] else None))
    big = _hand(lib, f"{name}Long", OUTER, 14, offsets[0], "hit", "#303030")
    small = _hand(lib, f"{name}Short", INNER, 18, offsets[1], "hits", "#604020", tip_size=14)
    kids += [place("bigneedle", big, rotation=-90 + offsets[0]), place("smallneedle", small, rotation=offsets[1])]
    needles = [{"needle": "bigneedle", "hit": "hit", "offset": offsets[0], "marks": "hit1"},
               {"needle": "smallneedle", "hit": "hits", "offset": offsets[1], "marks": "hit2"}]
    lib.symbol(name, [{k: v for k, v in c.items() if v is not None} for c in kids],
               behaviour={"kind": "clockMarks", "mode": "pair", "needles": needles, **row}, doc=doc)


def clock_dials(lib):
    clock_dial(lib, "cyclock", "wall clock", WALL_CLOCK, (95, 10),
               {"gate": "ph2", "solved": "opencyclock", "consume": "freefun3", "moveOn": {"jump": "s20"}},
               "the wall clock: its hands as the clock card says")
    clock_dial(lib, "trallyclk", "trolley clock", TROLLEY_CLOCK, (100, 0),
               {"gate": "ph16", "solved": "opentrally", "moveOn": {"jump": "s22"}},
               "the trolley clock: its hands as the notice board says")


WHEEL_R = 130
SECTORS = 7


def turn_wheel(lib, name, title, turns, solved):
    kids = [rect(460, 500, "", "#4A4040", stroke="#202020", radius=6, x=-230, y=-236),
            text(title, 400, 38, size=26, over="#4A4040", x=-200, y=-234),
            ellipse(2 * WHEEL_R + 60, 2 * WHEEL_R + 60, "", "#D8D0C8", stroke="#202020", stroke_width=3,
                    x=-WHEEL_R - 30, y=-WHEEL_R - 30)]
    for k in range(SECTORS):
        a = math.radians(-90 + k * 360 / SECTORS)
        kids.append(ellipse(40, 40, "", "#B0A898", name=f"r{k + 1}", x=round(WHEEL_R * math.cos(a) - 20, 2),
                            y=round(WHEEL_R * math.sin(a) - 20, 2)))
        # The numbers stand outside the wheel, where the crank never covers them.
        kids.append(text(str(k + 1), 36, 30, size=20, over="#4A4040", x=round((WHEEL_R + 46) * math.cos(a) - 18, 2),
                         y=round((WHEEL_R + 46) * math.sin(a) - 15, 2)))
    kids.append(place("bigneedle", _hand(lib, f"{name}Crank", WHEEL_R, 16, 95, "hit", "#303030"), rotation=5))
    kids += [text("turns:", 110, 36, size=22, over="#4A4040", align="right", x=-120, y=WHEEL_R + 58),
             text("", 80, 36, size=22, over="#4A4040", align="left", name="ft_txt1", x=0, y=WHEEL_R + 58),
             text("drag the crank round, 1 to 7", 400, 30, size=18, over="#4A4040", x=-200, y=WHEEL_R + 94)]
    lib.symbol(name, kids, behaviour={"kind": "turnWheel", "chain": [f"r{k + 1}" for k in range(SECTORS)],
                                      "target": turns, "solved": solved,
                                      "moveOn": {"jump": "s20", "when": ["openweel1", "openweel2"]}},
               doc=f"{title}: turned round 1 to 7 clockwise, as often as the switchboard says")


def wheels(lib):
    turn_wheel(lib, "rotatec1", "left wheel", WHEEL_TURNS["left"], "openweel1")
    turn_wheel(lib, "rotatec2", "right wheel", WHEEL_TURNS["right"], "openweel2")


def add_widgets(lib):
    cell_locks(lib)
    clock_dials(lib)
    wheels(lib)
