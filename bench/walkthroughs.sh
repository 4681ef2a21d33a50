#!/usr/bin/env bash
# Each level walkthrough as a whole headless process (start, play, screenshots, exit): virtual
# seconds over wall seconds, limit >= 1000; then the in-process figures of walkthrough_bench.
# Usage: bench/walkthroughs.sh BUILD_DIR [RUNS]   (use a Release build)
set -euo pipefail
build=$(cd "${1:?usage: bench/walkthroughs.sh BUILD_DIR [RUNS]}" && pwd)
runs=${2:-5}
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/walkthrough_bench" | tee "$work/inprocess" || true
for scn in $(ls "$here"/tests/scenarios/level*-walkthrough.scn | sort -V); do
  level=$(basename "$scn" | sed 's/^level\([0-9]*\)-.*/\1/')
  virtual=$(sed -n "s/^level$level-walkthrough: virtual length \([0-9]*\) ms$/\1/p" "$work/inprocess")
  python3 - "$build/src/app/velmora" "$scn" "$work" "$runs" "$virtual" "$level" <<'PY'
import os, statistics, subprocess, sys, time
exe, scn, work, runs, virtual, level = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), float(sys.argv[5]), sys.argv[6]
walls = []
for i in range(runs):
    data = os.path.join(work, f"data{level}-{i}")
    os.makedirs(data)
    start = time.perf_counter()
    subprocess.run([exe, "--headless", "--run", scn, "--data-dir", data], cwd=work, stdout=subprocess.DEVNULL, check=True)
    walls.append((time.perf_counter() - start) * 1000)
ratio = virtual / statistics.median(walls)
print(f"level{level}-walkthrough: whole headless process {ratio:.0f} times real time (limit >= 1000) {'ok' if ratio >= 1000 else 'OVER LIMIT'}")
PY
done
