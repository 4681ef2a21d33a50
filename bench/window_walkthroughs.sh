#!/bin/sh
# Plays every level walkthrough in a real window on a virtual X server (software GL), printing
# each level's longest main-thread frame and those that enter, finish and flush beside 16.7 ms.
# Usage: bench/window_walkthroughs.sh BUILD_DIR [--runs N] [SCENARIO...]   (use a Release build)
set -eu
build=${1:?usage: bench/window_walkthroughs.sh BUILD_DIR [--runs N] [SCENARIO...]}
shift
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x800x24" \
  "$build/bench/window_walkthroughs" "$@"
