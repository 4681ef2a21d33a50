"""Writes every shipped level's JSON from its source, or checks that the committed JSON is what
its source writes.

A level's source is the folder src/levels/level<N>/content/ with a `level.py` whose `build()`
returns the level's `Library`; the folder may hold more modules for `level.py` to import. The
JSON goes to assets/level<N>.json.

    python3 tools/levelkit/build_levels.py            # write every level
    python3 tools/levelkit/build_levels.py 3 4        # write levels 3 and 4
    python3 tools/levelkit/build_levels.py --check    # regenerate into a temporary folder, compare
"""
import argparse
import difflib
import importlib.util
import pathlib
import re
import sys
import tempfile

from .errors import KitError

ROOT = pathlib.Path(__file__).resolve().parents[3]


def sources(root=ROOT):
    """{number: content folder} of every level with a source."""
    found = {}
    for folder in sorted((root / "src" / "levels").glob("level*/content")):
        m = re.fullmatch(r"level(\d+)", folder.parent.name)
        if m and (folder / "level.py").is_file():
            found[int(m.group(1))] = folder
    return found


def build(number, folder):
    """The level's file text, made by its source (imported afresh, its own modules kept apart)."""
    before = set(sys.modules)
    sys.path.insert(0, str(folder))
    try:
        spec = importlib.util.spec_from_file_location(f"level{number}_source", folder / "level.py")
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
        lib = module.build()
        made = f"src/levels/level{number}/content"
        lib.header.insert(0, f"Written by the level kit from {made}/; edit the source, not this file.")
        return lib.text()
    except KitError as e:
        raise e.within(f"level {number} ({folder.relative_to(ROOT)})") from None
    finally:
        sys.path.remove(str(folder))
        for name in set(sys.modules) - before:
            path = getattr(sys.modules[name], "__file__", None) or ""
            if path.startswith(str(folder)):
                del sys.modules[name]


def write_all(numbers, out_dir, root=ROOT):
    found = sources(root)
    unknown = [n for n in numbers if n not in found]
    if unknown:
        raise SystemExit(f"no level source for {', '.join(map(str, unknown))} (src/levels/level<N>/content/level.py)")
    written = {}
    for n in numbers or sorted(found):
        path = pathlib.Path(out_dir) / f"level{n}.json"
        path.write_text(build(n, found[n]), encoding="utf-8")
        written[n] = path
    return written


def check(root=ROOT):
    """Regenerates every level into a temporary folder; returns the differences as text lines."""
    problems = []
    found = sources(root)
    for shipped in sorted((root / "assets").glob("level*.json")):
        m = re.fullmatch(r"level(\d+)\.json", shipped.name)
        if m and int(m.group(1)) not in found:
            problems.append(f"assets/{shipped.name} has no source: "
                            f"write src/levels/level{m.group(1)}/content/level.py")
    with tempfile.TemporaryDirectory() as tmp:
        for n, made in write_all([], tmp, root).items():
            shipped = root / "assets" / f"level{n}.json"
            if not shipped.exists():
                problems.append(f"assets/level{n}.json is missing; run tools/levelkit/build_levels.py {n}")
                continue
            a, b = shipped.read_bytes(), made.read_bytes()
            if a != b:
                diff = difflib.unified_diff(a.decode("utf-8", "replace").splitlines(),
                                            b.decode("utf-8", "replace").splitlines(),
                                            f"assets/level{n}.json", f"written from src/levels/level{n}/content",
                                            lineterm="", n=1)
                problems.append(f"assets/level{n}.json differs from what its source writes "
                                f"(run tools/levelkit/build_levels.py {n}):")
                problems += list(diff)[:40]
    return problems


def main(argv=None):
    parser = argparse.ArgumentParser(description="Write the shipped levels' JSON from their sources.")
    parser.add_argument("levels", nargs="*", type=int, help="level numbers (default: every level with a source)")
    parser.add_argument("--check", action="store_true", help="compare with assets/ instead of writing")
    parser.add_argument("--out", default=str(ROOT / "assets"), help="where to write (default: assets/)")
    args = parser.parse_args(argv)
    try:
        if args.check:
            problems = check()
            for line in problems:
                print(line)
            return 1 if problems else 0
        for n, path in write_all(args.levels, args.out).items():
            print(f"level {n}: {path}")
        return 0
    except KitError as e:
        print(f"error: {e}", file=sys.stderr)
        return 1
