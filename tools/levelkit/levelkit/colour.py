"""Colours as the loader reads them ("#RRGGBB" or "#RRGGBBAA") and the contrast between two."""
from .errors import refuse

BLACK = "#000000"
WHITE = "#FFFFFF"
MIN_CONTRAST = 4.5


def rgba(colour):
    """(r, g, b, a), each 0..1."""
    text = colour.lstrip("#") if isinstance(colour, str) and colour.startswith("#") else None
    if text is None or len(text) not in (6, 8) or any(c not in "0123456789abcdefABCDEF" for c in text):
        refuse(f'bad colour "{colour}" (write "#RRGGBB" or "#RRGGBBAA")')
    parts = [int(text[i:i + 2], 16) / 255 for i in range(0, len(text), 2)]
    return tuple(parts) if len(parts) == 4 else tuple(parts) + (1.0,)


def over(top, bottom):
    """`top` drawn over the opaque `bottom`, as "#RRGGBB"."""
    r, g, b, a = rgba(top)
    br, bg, bb, _ = rgba(bottom)
    mixed = [c * a + d * (1 - a) for c, d in ((r, br), (g, bg), (b, bb))]
    return "#" + "".join(f"{round(c * 255):02X}" for c in mixed)


def luminance(colour):
    """Relative luminance of an opaque colour (sRGB)."""
    def linear(c):
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b, _ = rgba(colour)
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b)


def contrast(a, b):
    """Contrast ratio of two opaque colours, 1..21."""
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def readable_ink(background):
    """Black or white, whichever reads better on `background`."""
    return BLACK if contrast(BLACK, background) >= contrast(WHITE, background) else WHITE


def opaque(colour):
    return rgba(colour)[3] >= 1.0
