"""Level 6's lock answers and the colour wall's colours, each beside the words of the clue art
that shows it.

Every lock reads its answer from here and every clue writes its words from here, so a lock and
its clue never disagree.
"""

DIGITS = [str(d) for d in range(10)]  # a digit wheel's frame N shows DIGITS[N-1]

# The injection's close look (item 26's panel, after the injection) shows the desk lock's code
# (puzzlef1, "s8").
INJECTION_CODE = ["8", "3", "5", "1"]

# The bottles (item 5's panel): once its tablet has dissolved, each bottle shows a shape; the
# shape lock (puzzlef2, "s12") takes them in the bottles' order.
SHAPES = ["circle", "square", "triangle", "star", "moon"]  # a cell's frame N shows SHAPES[N-1]
BOTTLE_SHAPES = ["star", "moon", "circle", "triangle", "square"]
# Which tablet (item) each bottle takes, and the tablets' colours.
TABLET_COLOURS = {6: "red", 7: "green", 8: "white", 9: "blue", 10: "yellow"}
BOTTLE_TABLETS = [9, 6, 7, 8, 10]  # bottle K takes item BOTTLE_TABLETS[K-1]

# The machine's number screen ("s35") shows the file cabinet's code (puzzlef3, "s18").
SCREEN_NUMBER = ["6", "0", "4", "9"]

# The symbol card (item 14's panel) shows the wardrobe lock's nine numbers (puzzlef4, "s24").
NINE = [str(d) for d in range(1, 10)]  # a cell's frame N shows NINE[N-1]
SYMBOL_CARD = ["3", "7", "1", "9", "4", "6", "2", "8", "5"]

# The dress's label (item 17's panel, turned out) shows the liquid shelf's code (puzzlef5, "s26").
DRESS_CODE = ["2", "7", "0", "6"]

# The tile picture of the swap box (puzzlefswap, "s21"): tile k is whole when it shows piece k;
# the back of the blue file (item 11's panel) shows the whole picture, row by row.
PIECE_FILLS = {"red": "#E06060", "blue": "#6090E8", "green": "#60C070", "gold": "#E8C040"}
PICTURE = [("red", "circle"), ("blue", "square"), ("green", "triangle"), ("gold", "star"),
           ("blue", "triangle"), ("gold", "circle"), ("red", "star"), ("green", "square"),
           ("green", "star"), ("red", "square"), ("gold", "triangle"), ("blue", "circle"),
           ("gold", "square"), ("green", "circle"), ("blue", "star"), ("red", "triangle")]

# The colour wall ("s31"): four patches, painted in turn from the first. A patch's frames 2 to 5
# are the four paints; a filled syringe's icon frame N (the liquid it holds) paints the patch with
# frame ICON_PAINT[N]. The chart in "s16" tells the four colours, which are all different, so
# every filled syringe is needed.
PATCHES = ["yellow", "red", "violet", "blue"]  # the patches' instance names, first to last
PAINTS = {2: "red", 3: "yellow", 4: "blue", 5: "green"}  # patch frame -> paint
PAINT_FILLS = {"red": "#E04848", "yellow": "#F2D640", "blue": "#4878E0", "green": "#48B058"}
ICON_PAINT = {1: 3, 2: 2, 3: 5, 4: 4}  # filled syringe icon frame -> patch frame
LIQUIDS = {27: "yellow", 28: "red", 29: "green", 30: "blue"}  # liquid item -> its colour
WALL_COLOURS = ["green", "blue", "red", "yellow"]  # patch 1 to 4, as the chart shows them


def paint_frame(colour):
    return next(f for f, c in PAINTS.items() if c == colour)


WALL_TARGETS = [paint_frame(c) for c in WALL_COLOURS]
assert len(set(WALL_TARGETS)) == 4, "the wall's four colours must differ (each liquid ends in one syringe)"


def spaced(values):
    return " ".join(values)
