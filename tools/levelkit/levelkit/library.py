"""A symbol library being written: symbols in order, each with an optional doc comment."""
import re

from . import jsonout
from .art import rect
from .errors import KitError, refuse

SCENE_KINDS = {"twin", "holder", "tapStep", "stepped", "animation", "loop", "levelEnd"}


def _label_frames(labels):
    if isinstance(labels, list):
        return {l: i + 1 for i, l in enumerate(labels) if l}
    return dict(labels or {})


def span_end(span, labels):
    """The last frame a child's `frames` reaches (a label counts as its own frame)."""
    if span is None:
        return 1
    ends = span if isinstance(span, list) else [span]
    return max(labels[e] if isinstance(e, str) and e in labels else (e if isinstance(e, int) else 1) for e in ends)


class Library:
    """`Library("level3", header=["Level 3: ..."])`; add symbols, then `text()` gives the file."""

    def __init__(self, name, header=()):
        self.name = name
        self.header = list(header)
        self.symbols = {}
        self.docs = {}
        self.controls = {}  # symbol -> names that take presses on every frame (the level's controls)
        self.see_through = {}  # symbol -> children that never count as covering a control

    def symbol(self, name, children=(), *, frames=None, labels=None, behaviour=None, actions=None, doc=None,
               stop=None):
        """Adds a symbol and returns its name.

        `frames` defaults to the last frame a child or an action reaches. A clip of several
        frames with no behaviour stops on frame 1 (`stop=False` lets it play): a prop waits there
        until something sends it on.
        """
        if name in self.symbols:
            refuse(f'symbol "{name}" is defined twice', self.name)
        label_frames = _label_frames(labels)
        children = [dict(c) for c in children]
        if frames is None:
            frames = max([1] + [span_end(c.get("frames"), label_frames) for c in children] +
                         [label_frames[k] if k in label_frames else int(k) for k in (actions or {})
                          if k in label_frames or str(k).isdigit()] + list(label_frames.values()))
        s = {}
        if frames > 1:
            s["frames"] = frames
        if labels:
            s["labels"] = labels
        s["children"] = children
        if behaviour:
            s["behaviour"] = behaviour
        acts = {str(k): list(v) for k, v in (actions or {}).items()}
        if stop is None:
            stop = frames > 1 and not behaviour
        if stop and "stop" not in acts.get("1", []):
            acts["1"] = ["stop"] + acts.get("1", [])
        if acts:
            s["actions"] = acts
        self.symbols[name] = s
        if doc:
            self.docs[name] = doc.split("\n") if isinstance(doc, str) else list(doc)
        return name

    def add_actions(self, name, frame, actions):
        """Appends actions to a frame script of a symbol already added (kept after a frame-1 stop)."""
        acts = self.symbols[name].setdefault("actions", {})
        acts.setdefault(str(frame), []).extend(actions)

    def states(self, name, captions, w, h, fills=None, *, fill="#DDDDDD", doc=None, art=None, **look):
        """A clip whose frame N shows captions[N-1] (a lock cell, a prop's states); stopped on 1.

        `fills` maps a caption (or a frame number) to its fill; `art(caption, fill)` may replace
        the rectangle for each frame.
        """
        fills = fills or {}
        kids = []
        try:
            for f, caption in enumerate(captions, 1):
                colour = fills.get(caption, fills.get(f, fill))
                made = art(caption, colour) if art else rect(w, h, caption, colour, **look)
                kids.append(dict(made, frames=f))
        except KitError as e:
            raise e.within(self.name, f'symbol "{name}"')
        return self.symbol(name, kids, frames=len(captions), doc=doc)

    def text(self):
        """The library file. Refuses a caption that a later-drawn opaque child of its symbol covers,
        and a control (what a symbol wires, and `controls`) whose centre a later child takes."""
        from .cover import blocked, covered
        for name in self.symbols:
            for words, over in covered(self, name):
                refuse(f'"{words}" lies under "{over}", drawn after it: move one of them, or put the words '
                       f"in a strip of their own (labelled())", self.name, f'symbol "{name}"')
            for control, over in blocked(self, name, self.controls.get(name, ()), self.see_through.get(name, ())):
                refuse(f'a press at the centre of "{control}" reaches "{over}", drawn after it', self.name,
                       f'symbol "{name}"')
        return jsonout.library(self.name, self.symbols, self.header, self.docs)

    def prefixed(self, prefix, keep):
        """Gives every symbol for which `keep(name)` is false the name prefix + Name, and follows
        the renames in every placement (for libraries that share one name space)."""
        renamed = {n: n if keep(n) else prefix + n[0].upper() + n[1:] for n in self.symbols}
        self.symbols = {renamed[n]: s for n, s in self.symbols.items()}
        self.docs = {renamed[n]: d for n, d in self.docs.items()}
        for s in self.symbols.values():
            for c in s["children"]:
                if "symbol" in c and c["symbol"] in renamed:
                    c["symbol"] = renamed[c["symbol"]]

    def sort(self, key=None):
        """Orders the symbols (by name unless `key` is given)."""
        order = sorted(self.symbols, key=key)
        self.symbols = {n: self.symbols[n] for n in order}


def numbered(name):
    """The number at the end of a name (`hit12` -> 12), or None."""
    m = re.search(r"(\d+)$", name)
    return int(m.group(1)) if m else None
