#!/usr/bin/env bash
# Start-up cost of the program: `velmora --headless --frames 1` from process start to exit,
# median wall time over RUNS runs, with `/bin/true` timed the same way in the same run (what
# starting any process costs here); and the peak resident size of a headless run.
# Usage: bench/startup.sh BUILD_DIR [RUNS]   (use a Release build)
set -euo pipefail
build=${1:?usage: bench/startup.sh BUILD_DIR [RUNS]}
runs=${2:-41}
exe="$build/src/app/velmora"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
python3 - "$exe" "$data" "$runs" <<'PY'
import statistics, subprocess, sys, time
exe, data, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
def once(cmd):
    start = time.perf_counter()
    subprocess.run(cmd, stdout=subprocess.DEVNULL, check=True)
    return (time.perf_counter() - start) * 1000
ours, true = [], []
for _ in range(runs):  # interleaved, so both see the same machine
    ours.append(once([exe, "--headless", "--frames", "1", "--data-dir", data]))
    true.append(once(["/bin/true"]))
m = statistics.median(ours)
print(f"headless --frames 1, start to exit, median of {runs}: {m:.1f} ms (limit 20 ms) {'ok' if m <= 20 else 'OVER LIMIT'}")
print(f"/bin/true in the same run, median: {statistics.median(true):.1f} ms")
PY
rss=$(/usr/bin/time -f '%M' "$exe" --headless --frames 300 --data-dir "$data" 2>&1 >/dev/null | tail -n 1)
printf 'peak RSS of a 300-frame headless run: %d KB (limit 40960 KB)\n' "$rss"
