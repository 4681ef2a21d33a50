"""Level 5's answers, each beside the words of the clue art that shows it.

Every lock, dial and keypad reads its answer from here and every clue writes its words from
here, so a lock and its clue never disagree.
"""

DIGITS = [str(d) for d in range(10)]  # a digit wheel's frame N shows DIGITS[N-1]

# The tool box lock (puzzlee1): the cleaned knife's blade shows it (item 3's close-up).
KNIFE_CODE = ["8", "1", "4"]

# The number door lock (puzzlee2): printed on the ticket the token box gives (item 14).
TICKET_CODE = ["3", "6", "9"]

# The four lights behind the reception, each showing its number once lit: the safe dials take
# them in the order they were first seen lit (entry K-1 of the level's list is dial K's turns).
LIGHT_DIGITS = [2, 1, 3, 2]

# The exit keypad: written on the back of the exit card (item 20's close-up).
EXIT_CODE = "582"


def spaced(digits):
    return " ".join(digits)
