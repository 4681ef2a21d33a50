"""A conservative estimate of how the runtime lays out a caption or a text field.

The runtime draws text in DejaVu Sans at the given size in design units, wraps a caption at the
shape's width less 4 units each side, and breaks a line inside a word only when the word does not
fit. The kit measures with the font's own advance widths (below, in ems) plus a margin, so what
fits here fits on the stage; a character not in the table counts as the widest one.
"""
from .errors import refuse

CAPTION_PADDING = 4  # each side, as the runtime's caption layout
FIELD_GUTTER = 2  # each side, as the runtime's text fields
LINE_HEIGHT = 1.17  # ems: the font's ascent plus descent, rounded up
MARGIN = 1.04  # kerning and rounding never make text wider than this
MIN_SIZE = 14  # the smallest caption or text a player can read, in stage units

REGULAR = {
    ' ': 0.3179, '!': 0.4009, '"': 0.46, '#': 0.8379, '$': 0.6362, '%': 0.9502, '&': 0.7798,
    "'": 0.2749, '(': 0.3901, ')': 0.3901, '*': 0.5, '+': 0.8379, ',': 0.3179, '-': 0.3608,
    '.': 0.3179, '/': 0.3369, '0': 0.6362, '1': 0.6362, '2': 0.6362, '3': 0.6362, '4': 0.6362,
    '5': 0.6362, '6': 0.6362, '7': 0.6362, '8': 0.6362, '9': 0.6362, ':': 0.3369, ';': 0.3369,
    '<': 0.8379, '=': 0.8379, '>': 0.8379, '?': 0.5308, '@': 1.0, 'A': 0.6841, 'B': 0.686,
    'C': 0.6982, 'D': 0.77, 'E': 0.6318, 'F': 0.5752, 'G': 0.7749, 'H': 0.752, 'I': 0.2949,
    'J': 0.2949, 'K': 0.6558, 'L': 0.5571, 'M': 0.8628, 'N': 0.748, 'O': 0.7871, 'P': 0.603,
    'Q': 0.7871, 'R': 0.6948, 'S': 0.6348, 'T': 0.6108, 'U': 0.7319, 'V': 0.6841, 'W': 0.9888,
    'X': 0.6851, 'Y': 0.6108, 'Z': 0.6851, '[': 0.3901, '\\': 0.3369, ']': 0.3901, '^': 0.8379,
    '_': 0.5, '`': 0.5, 'a': 0.6128, 'b': 0.6348, 'c': 0.5498, 'd': 0.6348, 'e': 0.6152,
    'f': 0.3521, 'g': 0.6348, 'h': 0.6338, 'i': 0.2778, 'j': 0.2778, 'k': 0.5791, 'l': 0.2778,
    'm': 0.9741, 'n': 0.6338, 'o': 0.6118, 'p': 0.6348, 'q': 0.6348, 'r': 0.4111, 's': 0.521,
    't': 0.3921, 'u': 0.6338, 'v': 0.5918, 'w': 0.8179, 'x': 0.5918, 'y': 0.5918, 'z': 0.5249,
    '{': 0.6362, '|': 0.3369, '}': 0.6362, '~': 0.8379, '…': 1.0, '✕': 0.8379, '◀': 0.769,
    '▶': 0.769, '▲': 0.769, '▼': 0.769, '↑': 0.8379, '→': 0.8379, '↓': 0.8379, '←': 0.8379,
    '—': 1.0, '–': 0.5, '·': 0.3179, '×': 0.8379, '°': 0.5, '’': 0.3179, '“': 0.5181, '”': 0.5181,
    'é': 0.6152,
}
BOLD = {
    ' ': 0.3481, '!': 0.4561, '"': 0.521, '#': 0.8379, '$': 0.6958, '%': 1.002, '&': 0.8721,
    "'": 0.3062, '(': 0.457, ')': 0.457, '*': 0.5229, '+': 0.8379, ',': 0.3799, '-': 0.415,
    '.': 0.3799, '/': 0.3652, '0': 0.6958, '1': 0.6958, '2': 0.6958, '3': 0.6958, '4': 0.6958,
    '5': 0.6958, '6': 0.6958, '7': 0.6958, '8': 0.6958, '9': 0.6958, ':': 0.3999, ';': 0.3999,
    '<': 0.8379, '=': 0.8379, '>': 0.8379, '?': 0.5801, '@': 1.0, 'A': 0.7739, 'B': 0.7622,
    'C': 0.7339, 'D': 0.8301, 'E': 0.6831, 'F': 0.6831, 'G': 0.8208, 'H': 0.8369, 'I': 0.3721,
    'J': 0.3721, 'K': 0.7749, 'L': 0.6372, 'M': 0.9951, 'N': 0.8369, 'O': 0.8501, 'P': 0.7329,
    'Q': 0.8501, 'R': 0.77, 'S': 0.7202, 'T': 0.6821, 'U': 0.812, 'V': 0.7739, 'W': 1.103,
    'X': 0.771, 'Y': 0.7241, 'Z': 0.7251, '[': 0.457, '\\': 0.3652, ']': 0.457, '^': 0.8379,
    '_': 0.5, '`': 0.5, 'a': 0.6748, 'b': 0.7158, 'c': 0.5928, 'd': 0.7158, 'e': 0.6782,
    'f': 0.4351, 'g': 0.7158, 'h': 0.7119, 'i': 0.3428, 'j': 0.3428, 'k': 0.665, 'l': 0.3428,
    'm': 1.042, 'n': 0.7119, 'o': 0.687, 'p': 0.7158, 'q': 0.7158, 'r': 0.4932, 's': 0.5952,
    't': 0.478, 'u': 0.7119, 'v': 0.6519, 'w': 0.9238, 'x': 0.645, 'y': 0.6519, 'z': 0.582,
    '{': 0.7119, '|': 0.3652, '}': 0.7119, '~': 0.8379, '…': 1.0, '✕': 0.8379, '◀': 0.769,
    '▶': 0.769, '▲': 0.769, '▼': 0.769, '↑': 0.8379, '→': 0.8379, '↓': 0.8379, '←': 0.8379,
    '—': 1.0, '–': 0.5, '·': 0.3799, '×': 0.8379, '°': 0.5, '’': 0.3799, '“': 0.6572, '”': 0.6572,
    'é': 0.6782,
}
WIDEST = 1.11


def width(text, size, bold=False):
    """Estimated width of `text` on one line, in design units."""
    ems = BOLD if bold else REGULAR
    return sum(ems.get(c, WIDEST) for c in text) * size * MARGIN


def lines(text, size, wrap, bold=False):
    """The lines a word wrap at `wrap` units makes; None when a word is wider than `wrap`."""
    out = []
    for paragraph in text.split("\n"):
        line = ""
        for word in paragraph.split():
            if width(word, size, bold) > wrap:
                return None
            trial = f"{line} {word}" if line else word
            if line and width(trial, size, bold) > wrap:
                out.append(line)
                line = word
            else:
                line = trial
        out.append(line)
    return out


def fit(text, size, box_w, box_h, padding, min_size=MIN_SIZE, bold=False, wraps=True, what="caption"):
    """The largest size from `size` down to `min_size` at which `text` fits the box unbroken.

    Refuses text that fits at no readable size, naming the word or the line that does not fit.
    """
    if size < min_size:
        refuse(f'{what} "{text}": size {size:g} is below the readable {min_size:g}')
    wrap = box_w - 2 * padding
    trial = size
    while trial >= min_size:
        made = lines(text, trial, wrap, bold) if wraps else [text]
        if made is not None and (wraps or width(text, trial, bold) <= wrap):
            if len(made) * trial * LINE_HEIGHT <= box_h + 0.01 * trial:
                return trial
        trial -= 1
    made = lines(text, min_size, wrap, bold)
    if made is None or not wraps:
        widest = max(text.split(), key=lambda w: width(w, min_size, bold))
        refuse(f'{what} "{text}": "{widest}" needs {width(widest, min_size, bold):.0f} units at size '
               f'{min_size:g}, the box leaves {wrap:g}; widen the box or shorten the words')
    refuse(f'{what} "{text}": {len(made)} lines at size {min_size:g} need '
           f'{len(made) * min_size * LINE_HEIGHT:.0f} units, the box is {box_h:g} high')
