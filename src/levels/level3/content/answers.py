"""Level 3's lock answers, each beside the words of the clue art that shows it.

Every lock reads its answer from here and every clue writes its words from here, so a lock and
its clue never disagree.
"""

DIGITS = [str(d) for d in range(10)]  # a digit wheel's frame N shows DIGITS[N-1]

# The drawer lock (puzzlec1) opens with the code written inside the notepad (item 1's panel).
DRAWER_CODE = ["4", "7", "2"]

# The colour valve (colorpuz) takes the colours printed on the printout (item 3's panel).
VALVE_COLOURS = ["red", "yellow", "green", "blue", "white"]  # a swatch's frame N shows colour N
VALVE_FILLS = {"red": "#E03030", "yellow": "#F0E040", "green": "#40B040", "blue": "#4060E0", "white": "#F8F8F8"}
PRINTOUT = ["blue", "red", "white", "green"]

# The machine screen's room number (roomnopuz): the laptop's booking screen shows it.
ROOM_NUMBER = ["3", "0", "8"]

# The machine screen's service code (ssnnopuz): the screen spells it out once the room number is in.
SERVICE_CODE = ["5", "1", "9", "2", "7", "3", "8", "6", "4"]

# The wall clock (cyclock): the clock card (item 8's panel) tells where its hands go.
WALL_CLOCK = {"long": 9, "short": 4}

# The trolley clock (trallyclk): the notice board tells its short hand on page 2 (once the
# service code is in) and its long hand on page 3.
TROLLEY_CLOCK = {"long": 1, "short": 8}

# The two wheels by the switchboard (rotatec1, rotatec2): the switched-on switchboard says how
# many turns each wants.
WHEEL_TURNS = {"left": 4, "right": 2}


def frames_of(values, answer):
    """The frames (1-based) of a states clip of `values` that show `answer`."""
    return [values.index(v) + 1 for v in answer]


def spaced(digits):
    return " ".join(digits)


def hands(clock):
    return f"long hand on {clock['long']}, short hand on {clock['short']}"
