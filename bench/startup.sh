#!/usr/bin/env bash
# Start-up cost of the program: `velmora --headless --frames 1` from process start to exit,
# median wall time over RUNS runs, and the peak resident size of a headless run.
# Usage: bench/startup.sh BUILD_DIR [RUNS]   (use a Release build)
set -euo pipefail
build=${1:?usage: bench/startup.sh BUILD_DIR [RUNS]}
runs=${2:-21}
exe="$build/src/app/velmora"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
times=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  "$exe" --headless --frames 1 --data-dir "$data" >/dev/null
  end=$(date +%s%N)
  times+=($(( (end - start) / 1000 )))
done
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p")
rss=$(/usr/bin/time -f '%M' "$exe" --headless --frames 300 --data-dir "$data" 2>&1 >/dev/null | tail -n 1)
printf 'start to exit, median of %d: %d.%03d ms (limit 50 ms)\n' "$runs" $((median / 1000)) $((median % 1000))
printf 'peak RSS of a 300-frame headless run: %d KB (limit 40960 KB)\n' "$rss"
