#!/usr/bin/env python3
"""Writes assets/level<N>.json from src/levels/level<N>/content/ (see levelkit/build.py)."""
import pathlib
import sys

sys.dont_write_bytecode = True  # keeps the level sources free of cache folders

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from levelkit.build import main  # noqa: E402

sys.exit(main())
