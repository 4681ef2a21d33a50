"""Level 7's lock answers, each beside the words of the clue art that shows it.

Every lock reads its answer from here and every clue writes its words from here, so a lock and
its clue never disagree.
"""

FOUR = ["1", "2", "3", "4"]  # a four-state dial's frame N shows FOUR[N-1]
DIGITS = [str(d) for d in range(10)]  # a digit wheel's frame N shows DIGITS[N-1]
LETTERS = [chr(ord("A") + k) for k in range(26)]  # a letter wheel's frame N shows LETTERS[N-1]

# The knife cupboard's dial lock (puzzleg1) opens with the numbers on the crumpled note (item 1's panel).
NOTE_CODE = ["3", "1", "4", "2"]

# The cupboard's wheel lock (puzzleg2): the patient chart (item 3's panel), unfolded, gives its code.
CHART_CODE = ["7", "2", "9", "5"]

# The injection case's wheel lock (puzzleg3): the batch number on the ether flask (item 5's panel).
BATCH_CODE = ["6", "0", "8", "3"]

# The medicine cabinet's letter lock (puzzleg4): the word the surgery kit's tray shows once it is set up.
KIT_WORD = list("OPERATION")

# The crusher cupboard's dial lock (puzzleg5): the numbers scratched under the steel plate (item 16's panel).
PLATE_CODE = ["2", "4", "1", "3"]

# The exit's colour lock (puzzleg6): the colours of the blood bank's four bags, left to right, once filled.
BAG_COLOURS = ["red", "green", "blue", "yellow"]  # a colour dial's frame N shows BAG_COLOURS[N-1]
BAG_FILLS = {"red": "#E03030", "green": "#40B040", "blue": "#4A6AE8", "yellow": "#F0E040"}
BANK_ORDER = ["blue", "red", "yellow", "green"]  # the bags blood1..blood4, left to right
EXIT_CODE = BANK_ORDER


def spaced(values):
    return " ".join(values)
