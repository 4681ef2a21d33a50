"""Level 10's answers, each used by its lock's widget row and by the clue art that shows it."""

DIGITS = [str(d) for d in range(10)]
LETTERS = [chr(ord("A") + k) for k in range(26)]
COLOURS = ["red", "green", "blue"]
FILLS = {"red": "#E05050", "green": "#50B060", "blue": "#5080E0"}

# the notebook's turned page (panel 5) opens the wall cupboard (room 2, place 9)
CUPBOARD_CODE = ["1", "9", "4", "7"]
# the projector's slide (scn at rest) opens the safe box (room 2, place 13)
SAFE_CODE = ["5", "2", "8", "6"]
# the tin's card (panel 1) opens the letter-lock box (panel 2)
BOX_WORD = ["R", "O", "S", "E"]
# the unfolded map (panel 7) opens the crate (room 2, place 11)
CRATE_CODE = ["3", "0", "6", "2"]
# the puzzle card's back (panel 8) opens the drawer chest (room 2, place 12)
CHEST_COLOURS = ["blue", "red", "red", "green", "blue", "green"]

# The ring puzzle: four pictures; the chart (room 1 place 2, room 2 place 6) shows GOAL.
PICTURES = ["sun", "moon", "star", "leaf"]
PICTURE_FILLS = {"sun": "#F0C040", "moon": "#C8C8E8", "star": "#F0E080", "leaf": "#80C070"}
# the outer tiles l2, l4, l6, l7 (rings 1, 2, 3, 4)
GOAL = ["star", "sun", "leaf", "moon"]
# l1..l20 as pictures: each ring holds every picture once, no outer tile starts on its goal
START = ["moon", "sun", "leaf", "moon", "sun", "star", "leaf", "star", "leaf", "sun", "star", "star", "moon",
         "sun", "moon", "star", "leaf", "sun", "leaf", "moon"]
