"""Readable JSON: a value stays on one line while it fits, else it opens one entry a line.

The output is deterministic (keys in the order the source gave them), so regenerating a level
gives the same bytes.
"""
import json

WIDTH = 110


def _flat(value):
    return json.dumps(value, ensure_ascii=False)


def dumps(value, indent=0, width=WIDTH, lead=0):
    """`value` as text starting at column `indent` + `lead` (the key before it)."""
    flat = _flat(value)
    if indent + lead + len(flat) <= width or not isinstance(value, (dict, list)) or not value:
        return flat
    if isinstance(value, dict):
        parts = []
        for key, item in value.items():
            head = _flat(str(key)) + ": "
            parts.append(head + dumps(item, indent + 2, width, len(head)))
        return "{\n" + ",\n".join(_shared_lines(parts, indent + 2, width)) + "\n" + " " * indent + "}"
    parts = [dumps(item, indent + 2, width) for item in value]
    return "[\n" + ",\n".join(_shared_lines(parts, indent + 2, width, value)) + "\n" + " " * indent + "]"


def _shared_lines(texts, indent, width, items=None):
    """One-line entries share lines up to the width; an entry of several lines takes its own
    (so do the objects and lists of a list, one a line)."""
    lines, line = [], ""
    pad = " " * indent
    for i, text in enumerate(texts):
        if "\n" in text or (items is not None and isinstance(items[i], (dict, list))):
            if line:
                lines.append(pad + line)
                line = ""
            lines.append(pad + text)
            continue
        trial = f"{line}, {text}" if line else text
        if line and indent + len(trial) + 1 > width:
            lines.append(pad + line)
            line = text
        else:
            line = trial
    if line:
        lines.append(pad + line)
    return lines


def library(name, symbols, header=(), docs=None):
    """A whole library file: header comment lines, then one symbol after another, each under its doc."""
    out = [f"// {line}".rstrip() for line in header]
    out.append("{")
    out.append(f'  "library": {_flat(name)},')
    out.append('  "symbols": {')
    entries = []
    for sym_name, sym in symbols.items():
        lines = [f"    // {d}".rstrip() for d in (docs or {}).get(sym_name, ())]
        head = _flat(sym_name) + ": "
        lines.append("    " + head + dumps(sym, 4, WIDTH, len(head)))
        entries.append("\n".join(lines))
    out.append(",\n".join(entries))
    out.append("  }")
    out.append("}")
    return "\n".join(out) + "\n"
