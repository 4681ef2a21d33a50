#!/bin/sh
# Digest speed of the package tool against `openssl dgst -sha256` on the same 100 MB file (same
# process shape: start, read the file, digest, print), runs interleaved so both see the same
# machine; then the in-process benchmark.
# Usage: bench/compare_openssl.sh [BUILD_DIR] [RUNS]   (use a Release build)
set -eu
build=${1:-build/release}
runs=${2:-7}
tool="$build/tools/velmora-make-package"
bench="$build/bench/package_verify_bench"
[ -x "$tool" ] || { echo "missing $tool (build the velmora-make-package target)" >&2; exit 1; }

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
file="$dir/hundred-mb.bin"
head -c 104857600 /dev/urandom >"$file"

theirs=$(openssl dgst -sha256 -r "$file" | cut -d' ' -f1)
ours=$("$tool" --digest "$file")
[ "$theirs" = "$ours" ] || { echo "digests differ: openssl $theirs, ours $ours" >&2; exit 1; }

# Wall time of one run of the command, in microseconds.
time_once() {
  start=$(date +%s%N)
  "$@" >/dev/null
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}
median() { sort -n | sed -n "$(((runs + 1) / 2))p"; }

: >"$dir/openssl"
: >"$dir/ours"
i=0
while [ "$i" -lt "$runs" ]; do
  time_once openssl dgst -sha256 "$file" >>"$dir/openssl"
  time_once "$tool" --digest "$file" >>"$dir/ours"
  i=$((i + 1))
done
t_openssl=$(median <"$dir/openssl")
t_ours=$(median <"$dir/ours")
echo "openssl dgst -sha256: ${t_openssl} us per 100 MB (median of $runs)"
echo "velmora-make-package: ${t_ours} us per 100 MB (median of $runs)"
awk -v a="$t_openssl" -v b="$t_ours" \
  'BEGIN { r = a / b; printf "package digest: %.2f times openssl (limit >= 0.95) %s\n", r, (r >= 0.95) ? "ok" : "OVER LIMIT" }'

if [ -x "$bench" ]; then
  "$bench" --benchmark_filter=BM_DigestMatches10MB
fi
