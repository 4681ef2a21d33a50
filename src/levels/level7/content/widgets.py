"""Level 7's puzzle widgets: six dial and wheel locks and the tile swap. Each lock takes its
answer from answers.py, where the clue art takes its words."""
from answers import (BAG_COLOURS, BAG_FILLS, BATCH_CODE, CHART_CODE, DIGITS, EXIT_CODE, FOUR, KIT_WORD, LETTERS,
                     NOTE_CODE, PLATE_CODE)
from levelkit import cell_lock, centred_row, lock_frame, place, rect, text

PANEL = "#3A4A5A"


LOCKS = [
    # name, title, values, cell symbol, answer, row
    ("puzzleg1", "knife cupboard lock", FOUR, "dial4", NOTE_CODE,
     {"gate": "n1", "solved": "opennumber", "consume": "freefun1", "moveOn": {"jump": "s28"}}),
    ("puzzleg2", "cupboard lock", DIGITS, "wheel10", CHART_CODE,
     {"gate": "ph2", "solved": "opencups", "consume": "freefun2", "moveOn": {"jump": "s5"}}),
    ("puzzleg3", "injection case lock", DIGITS, "wheel10", BATCH_CODE,
     {"gate": "n5", "solved": "opencloroform", "consume": "freefun3", "moveOn": {"jump": "s7"}}),
    ("puzzleg4", "medicine cabinet lock", LETTERS, "letter26", KIT_WORD,
     {"gate": "use6", "solved": "openopt", "consume": "freefun4", "moveOn": {"jump": "s20"}}),
    ("puzzleg5", "crusher cupboard lock", FOUR, "dial4", PLATE_CODE,
     {"gate": "n16", "solved": "openblood", "consume": "freefun6", "moveOn": {"jump": "s23"}}),
    ("puzzleg6", "exit colour lock", BAG_COLOURS, "colour4", EXIT_CODE,
     {"gate": ["ph6", "use9", "use10", "use11", "use12"], "solved": "opencolors", "consume": "freefun5",
      "moveOn": {"jump": "s20"}}),
]


def locks(lib):
    lib.states("dial4", FOUR, 96, 96, fill="#FFFFFF", stroke="#202020", radius=48, size=40)
    lib.states("wheel10", DIGITS, 96, 96, fill="#FFFFFF", stroke="#202020", radius=6, size=40)
    lib.states("letter26", LETTERS, 80, 96, fill="#FFFFFF", stroke="#202020", radius=6, size=40)
    lib.states("colour4", BAG_COLOURS, 110, 110, fills=BAG_FILLS, stroke="#202020", radius=6, size=22)
    for name, title, values, cell, answer, row in LOCKS:
        size = 80 if cell == "letter26" else (110 if cell == "colour4" else 96)
        n = len(answer)
        width = max(560, n * (size + 12) + 60)
        cell_lock(lib, name, values=values, answer=answer, cell=cell, prefix="z", spots=centred_row(n, size, 12, -50),
                  children=lock_frame(width, 340, title, "tap a dial to turn it"), doc=f"the {title}", **row)


TILE = 96


def tile_swap(lib):
    """Sixteen tiles of one picture: a ward's window, numbered 1 to 16 in reading order."""
    shades = ["#E8C890", "#E0B880", "#D8A870", "#D09860", "#A8C8E0", "#98B8D8", "#88A8D0", "#7898C8",
              "#A8D8A8", "#98C898", "#88B888", "#78A878", "#D8A8C8", "#C898B8", "#B888A8", "#A87898"]
    lib.states("swapTile", [str(k) for k in range(1, 17)], TILE, TILE,
               fills={k: shades[k - 1] for k in range(1, 17)}, stroke="#202020", radius=4, size=36)
    tiles = [place(f"s{k}", "swapTile", -2 * (TILE + 6) + ((k - 1) % 4) * (TILE + 6),
                   -2 * (TILE + 6) + ((k - 1) // 4) * (TILE + 6)) for k in range(1, 17)]
    lib.symbol("puzzlegswap", [rect(520, 520, "", PANEL, stroke="#202020", radius=6, x=-260, y=-260),
                               text("tile puzzle: tap two tiles to swap them", 480, 36, size=20, over=PANEL,
                                    x=-240, y=-254),
                               text("put them in order, 1 to 16, row by row", 480, 30, size=18, over=PANEL,
                                    x=-240, y=212)] + tiles,
               behaviour={"kind": "tileSwap", "solved": "openswap", "moveOn": {"jump": "s18"}},
               doc="the tile cabinet's puzzle (puzzlegswap): sixteen tiles in order open it")


def add_widgets(lib):
    locks(lib)
    tile_swap(lib)
