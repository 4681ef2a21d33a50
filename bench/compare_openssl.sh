#!/bin/sh
# Times SHA-256 of a 10 MB file with `openssl dgst -sha256` and with our digest code
# (velmora-make-package --digest, same process shape: start, read the file, digest, print),
# side by side; then runs the in-process benchmark. Goal: ours at least 90% of openssl's speed.
# Usage: bench/compare_openssl.sh [BUILD_DIR] [RUNS]   (use a Release build for real numbers)
set -eu
build=${1:-build/h-net}
runs=${2:-20}
tool="$build/tools/velmora-make-package"
bench="$build/bench/package_verify_bench"
[ -x "$tool" ] || { echo "missing $tool (build the velmora-make-package target)" >&2; exit 1; }

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
file="$dir/ten-mb.bin"
head -c 10485760 /dev/urandom >"$file"

theirs=$(openssl dgst -sha256 -r "$file" | cut -d' ' -f1)
ours=$("$tool" --digest "$file")
[ "$theirs" = "$ours" ] || { echo "digests differ: openssl $theirs, ours $ours" >&2; exit 1; }

# Average wall time of one run of the command, in microseconds.
time_runs() {
  start=$(date +%s%N)
  i=0
  while [ "$i" -lt "$runs" ]; do
    "$@" >/dev/null
    i=$((i + 1))
  done
  end=$(date +%s%N)
  echo $(((end - start) / runs / 1000))
}

if command -v hyperfine >/dev/null 2>&1; then
  hyperfine --warmup 3 --runs "$runs" "openssl dgst -sha256 $file" "$tool --digest $file"
fi
t_openssl=$(time_runs openssl dgst -sha256 "$file")
t_ours=$(time_runs "$tool" --digest "$file")
echo "openssl dgst -sha256: ${t_openssl} us per 10 MB"
echo "velmora digest:       ${t_ours} us per 10 MB"
echo "ours runs at $((t_openssl * 100 / t_ours))% of openssl's speed (goal: >= 90%)"

if [ -x "$bench" ]; then
  "$bench" --benchmark_filter=BM_DigestMatches10MB
fi
