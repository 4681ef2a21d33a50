#!/usr/bin/env bash
# The long monkey runs: every monkey mode (random play over the game, every level's walkthrough
# with random events mixed in, random play over the shell's pages) at 20 seeds x 50,000 events,
# ten times the CI run, on a dev build (AddressSanitizer and UndefinedBehaviorSanitizer).
# Prints one line per seed and mode and a summary per mode; bench/monkeys.md records a run.
# Usage: bench/monkeys.sh [BUILD_DIR] [EVENTS] [JOBS]   (default build/dev, 50000, nproc)
set -euo pipefail
build=${1:-build/dev}
events=${2:-50000}
jobs=${3:-$(nproc)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VELMORA_MONKEY_EVENTS=$events SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
one() {  # MODE SEED
  case $1 in
    random) bin=tests/monkey/game_monkey_tests test=GameMonkey.InvariantsHoldOverRandomPlay ;;
    walkthrough) bin=tests/monkey/game_monkey_tests test=WalkthroughMonkey.LevelsFinishUnderRandomEvents ;;
    shell) bin=tests/shell/shell_tests test=ShellMonkey.InvariantsHoldOverRandomPlay ;;
  esac
  local start end status=passed
  start=$(date +%s.%N)
  "$build/$bin" --gtest_filter="Seeds/$test/$2" >"$work/$1-$2.log" 2>&1 || status=FAILED
  end=$(date +%s.%N)
  printf '%s seed %s: %s in %.0f s; %s\n' "$1" "$2" "$status" "$(echo "$end - $start" | bc)" \
    "$(grep -h '^seed ' "$work/$1-$2.log" | head -n 1)"
  [ "$status" = passed ] || tail -n 30 "$work/$1-$2.log"
}
export -f one
export build work
for mode in random walkthrough shell; do for seed in $(seq 1 20); do echo "$mode $seed"; done; done |
  xargs -P "$jobs" -n 2 bash -c 'one "$0" "$1"' | tee "$work/all"
for mode in random walkthrough shell; do
  printf '%s: %s of 20 seeds passed, %s s summed over the seeds\n' "$mode" "$(grep -c "^$mode seed .*passed" "$work/all")" \
    "$(grep "^$mode seed" "$work/all" | sed 's/.* in \([0-9]*\) s.*/\1/' | paste -sd+ | bc)"
done
