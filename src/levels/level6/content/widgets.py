"""Level 6's puzzle widgets: five cell locks and the swap box's tile picture. Each takes its
answer from answers.py, where the clue art takes its words."""
from answers import (BOTTLE_SHAPES, DIGITS, DRESS_CODE, INJECTION_CODE, NINE, PICTURE, PIECE_FILLS, SCREEN_NUMBER,
                     SHAPES, SYMBOL_CARD)
from levelkit import cell_lock, centred_row, lock_frame, rect, text


def add_widgets(lib):
    lib.states("digitWheel", DIGITS, 96, 96, fill="#FFFFFF", stroke="#202020", radius=6, size=40)
    lib.states("shapeWheel", SHAPES, 120, 96, fill="#FFFFFF", stroke="#202020", radius=6, size=22)
    lib.states("nineWheel", NINE, 76, 76, fill="#FFFFFF", stroke="#202020", radius=6, size=32)
    hint = "tap a wheel to turn it"
    cell_lock(lib, "puzzlef1", values=DIGITS, answer=INJECTION_CODE, cell="digitWheel", prefix="z",
              spots=centred_row(4, 96, 20, -48), children=lock_frame(640, 360, "desk lock", hint),
              gate="ph17", solved="opennumber", consume="freefun5", moveOn={"jump": "s7"},
              doc="the desk lock on the tablet box: the code on the injection pen's barrel")
    cell_lock(lib, "puzzlef2", values=SHAPES, answer=BOTTLE_SHAPES, cell="shapeWheel", prefix="z",
              spots=centred_row(5, 120, 16, -48), children=lock_frame(800, 360, "shape lock", hint),
              gate=[f"use{k}" for k in range(1, 6)], solved="opengemes", consume="freefun1", moveOn={"jump": "s7"},
              doc="the shape lock on the gem case: the bottles' shapes, bottle 1 to 5")
    cell_lock(lib, "puzzlef3", values=DIGITS, answer=SCREEN_NUMBER, cell="digitWheel", prefix="z",
              spots=centred_row(4, 96, 20, -48), children=lock_frame(640, 360, "file drawer lock", hint),
              gate="ph9", solved="opensystem", moveOn={"jump": "s17"},
              doc="the file drawer lock: the number on the machine's screen")
    spots = [(x, y) for y in (-150, -60, 30) for x, _ in centred_row(3, 76, 14, 0)]
    cell_lock(lib, "puzzlef4", values=NINE, answer=SYMBOL_CARD, cell="nineWheel", prefix="z", spots=spots,
              children=lock_frame(600, 420, "wardrobe lock", "tap a wheel; rows as on the number card"),
              gate="ph1", solved="opensymbol", consume="freefun3", moveOn={"jump": "s23"},
              doc="the wardrobe lock: nine numbers, row by row as on the number card")
    cell_lock(lib, "puzzlef5", values=DIGITS, answer=DRESS_CODE, cell="digitWheel", prefix="z",
              spots=centred_row(4, 96, 20, -48), children=lock_frame(640, 360, "liquid shelf lock", hint),
              gate="n17", solved="opennums", consume="freefun4", moveOn={"jump": "s25"},
              doc="the liquid shelf lock: the code on the dress's pocket label")

    pieces = [rect(110, 70, f"{c} {s}", PIECE_FILLS[c], stroke="#202020", radius=4, size=16) for c, s in PICTURE]
    lib.symbol("swapTile", [dict(p, frames=f) for f, p in enumerate(pieces, 1)], frames=16,
               doc="a tile of the swap box's picture: frame k is the picture's piece k")
    tiles = [{"name": f"s{k + 1}", "symbol": "swapTile", "x": -236 + 118 * (k % 4), "y": -150 + 78 * (k // 4)}
             for k in range(16)]
    lib.symbol("puzzlefswap", lock_frame(560, 480, "swap box picture", "tap two tiles to swap them") + tiles,
               behaviour={"kind": "tileSwap", "gate": "ph11", "solved": "openswap", "consume": "freefun2",
                          "moveOn": {"jump": "s20"}},
               doc="the swap box's picture: sixteen tiles put back as the back of the blue file shows")
