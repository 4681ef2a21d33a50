#!/bin/sh
# Runs window_bench in a real window on a virtual X server (software GL).
# Usage: bench/window_bench.sh BUILD_DIR   (use a Release build)
set -eu
build=${1:?usage: bench/window_bench.sh BUILD_DIR}
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x800x24" "$build/bench/window_bench"
