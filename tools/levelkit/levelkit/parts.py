"""Symbols most levels make: close-up panels, lock widgets, holders, twins, stepped runs and the
zoom levels' room images. Each adds its symbol to the library and returns the symbol's name."""
from .art import button, check_control, moved, rect, text
from .errors import KitError


def _named(lib, name, make):
    try:
        return make()
    except KitError as e:
        raise e.within(lib.name, f'symbol "{name}"')


def panel_art(lib, name, w, h, title, contents, *, close, close_box=(80, 64), close_caption="close ✕",
              fill="#F4ECD8", stroke="#202020", title_size=28, title_ink=None, close_fill="#E07060", frames=None,
              behaviour=None, actions=None, doc=None):
    """A close-up panel's art, centred on its origin so that it grows from the middle: its
    background, its title along the top, `contents` (placed from the panel's top left corner)
    and the close button `close` in the top right corner."""
    def make():
        cw, ch = close_box
        kids = [rect(w, h, "", fill, stroke=stroke),
                text(title, w - cw - 40, 44, size=title_size, ink=title_ink, over=fill, x=20, y=10)]
        kids += list(contents)
        kids.append(button(cw, ch, close_caption, close_fill, name=close, x=w - cw - 10, y=6, over=fill))
        if frames:
            kids = [dict(k, frames=k.get("frames", [1, frames])) for k in kids]
        return lib.symbol(name, [moved(k, -w / 2, -h / 2) for k in kids], frames=frames, behaviour=behaviour,
                          actions=actions, doc=doc)
    return _named(lib, name, make)


def cell_lock(lib, name, *, values, answer, cell, spots, prefix="s", children=(), doc=None, **row):
    """A `cellLock` widget: cells `prefix`1..N (instances of the states symbol `cell`, whose frame
    K shows values[K-1]) at `spots`, opened by `answer`, written as values. The same `answer`
    list is what the level's clue art shows, so the lock and its clue never disagree. `row`
    takes the widget row (gate, solved, consume, moveOn) and the family's keys."""
    def make():
        if len(spots) != len(answer):
            raise KitError(f"{len(answer)} answer values but {len(spots)} cell spots")
        missing = [v for v in answer if v not in values]
        if missing:
            raise KitError(f"answer values {missing} are not among the cell values {values}")
        kids = list(children) + [{"name": f"{prefix}{k}", "symbol": cell, "x": x, "y": y}
                                 for k, (x, y) in enumerate(spots, 1)]
        behaviour = {"kind": "cellLock", "cell": prefix, "cells": len(answer), "states": len(values),
                     "answer": [values.index(v) + 1 for v in answer], **row}
        return lib.symbol(name, kids, behaviour=behaviour, doc=doc)
    return _named(lib, name, make)


def answer_frames(values, answer):
    """The frames (1-based) that show `answer` in a states clip of `values`."""
    return [values.index(v) + 1 for v in answer]


def _scene(lib, kind, name, looks, extra, params, actions, doc):
    """`looks`: one placement per frame (frame N shows looks[N-1]); `extra`: more placements."""
    def make():
        kids = [dict(look, frames=f) for f, look in enumerate(looks, 1)] + list(extra)
        return lib.symbol(name, kids, frames=max(len(looks), 1), behaviour={"kind": kind, **params},
                          actions=actions, doc=doc)
    return _named(lib, name, make)


def holder(lib, name, looks, pickups, frame=1, children=(), actions=None, doc=None):
    """A prop that offers its `pickups` (placements) on `frame`."""
    return _scene(lib, "holder", name, looks, list(children) + list(pickups),
                  {"frame": frame, "pickups": [p["name"] for p in pickups]}, actions, doc)


def twin(lib, name, looks, pickups, frame=1, children=(), actions=None, doc=None):
    """The same prop as another view shows it: hides its `pickups` once taken, on `frame`."""
    return _scene(lib, "twin", name, looks, list(children) + list(pickups),
                  {"frame": frame, "pickups": [p["name"] for p in pickups]}, actions, doc)


def stepped(lib, name, looks, *, first=2, delay=300, delays=None, children=(), last=(), release=True, actions=None,
            doc=None, blocker="names:blocker"):
    """A run that steps from frame `first` to the last look by itself, `delay` ms a frame, then
    runs `last`. With `release` the last frame also hides the blocker that the rule starting the
    run showed, so nothing is tapped in between."""
    params = {"from": first, "to": len(looks), "delay": delay}
    if delays:
        params["delays"] = {str(k): v for k, v in delays.items()}
    acts = dict(actions or {})
    end = ([{"do": "hide", "target": blocker}] if release else []) + list(last)
    if end:
        acts[str(len(looks))] = acts.get(str(len(looks)), []) + end
    return _scene(lib, "stepped", name, looks, children, params, acts, doc)


def hotspot(lib, name, w, h, caption="", fill="#FFFFFF40", *, zoom=1, over=None, stroke="#3366CC", doc=None, **look):
    """A hotspot's art centred on its origin (place it at the spot's centre): at least 44/zoom a side."""
    def make():
        check_control(w, h, zoom, f'hotspot "{name}"')
        return lib.symbol(name, [rect(w, h, caption, fill, stroke=stroke, zoom=zoom, over=over, x=-w / 2, y=-h / 2,
                                      **look)], doc=doc)
    return _named(lib, name, make)


def room_image(lib, name, w, h, *, fill, caption="", children=(), doc=None, **look):
    """A zoom room's image, authored at (0, 0): its backdrop, then `children` (props, and controls
    made with `zoom=` the factor that reaches them, so they are checked as the player sees them)."""
    def make():
        return lib.symbol(name, [rect(w, h, caption, fill, **look)] + list(children), doc=doc)
    return _named(lib, name, make)


LOCK_FILL = "#3A4A5A"


def lock_frame(w, h, title, hint, fill=LOCK_FILL):
    """A puzzle widget's backing, centred on its origin, with its title and how to play it."""
    return [rect(w, h, "", fill, stroke="#202020", radius=6, x=-w / 2, y=-h / 2),
            text(title, w - 40, 44, size=28, over=fill, x=-w / 2 + 20, y=-h / 2 + 8),
            text(hint, w - 40, 36, size=20, over=fill, x=-w / 2 + 20, y=h / 2 - 46)]


def centred_row(n, size, gap, y):
    """The origins of n cells `size` wide with `gap` between them, the row centred on x 0, at y."""
    width = n * size + (n - 1) * gap
    return [(-width / 2 + k * (size + gap), y) for k in range(n)]
