#!/bin/sh
# Drives level1_banner_check with real X input (run under xvfb-run): waits for the slots'
# click points, clicks each, and checks that every press reached its slot.
set -u
program=$1
out=$(mktemp)
trap 'rm -f "$out"' EXIT

"$program" 30000 >"$out" 2>&1 &
pid=$!

fail() {
  echo "banner window test: $1"
  cat "$out"
  kill -9 "$pid" 2>/dev/null
  exit 1
}

i=0
until grep -q "^READY\$" "$out"; do
  i=$((i + 1))
  [ $i -le 200 ] || fail "no READY"
  kill -0 "$pid" 2>/dev/null || fail "the program ended before READY"
  sleep 0.1
done
i=0
win=
while [ -z "$win" ]; do
  win=$(xdotool search --name '^Velmora$' 2>/dev/null | head -n 1)
  [ -n "$win" ] && break
  i=$((i + 1))
  [ $i -le 100 ] || fail "no window named Velmora"
  sleep 0.1
done
grep '^SLOT [0-9]* [0-9]* [0-9]*$' "$out" | while read -r _ k x y; do
  xdotool mousemove --window "$win" "$x" "$y" click 1
  sleep 0.2
done

i=0
while kill -0 "$pid" 2>/dev/null; do
  i=$((i + 1))
  [ $i -le 150 ] || fail "the program did not finish"
  sleep 0.1
done
wait "$pid"
status=$?
cat "$out"
for k in 1 2 3 4 5; do
  grep -q "^SLOT $k OK\$" "$out" || { echo "banner window test: slot $k took no press"; exit 1; }
done
[ "$status" -eq 0 ] || { echo "banner window test: exit status $status"; exit 1; }
echo "banner window test: passed"
