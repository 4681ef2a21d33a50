#!/bin/sh
# Drives sdl_window_check with real X input (run under xvfb-run): waits until the window shows
# its first frame, clicks the middle of the window and presses Escape, then checks that the
# program saw its pixels, the press and the back key.
set -u
program=$1
out=$(mktemp)
trap 'rm -f "$out"' EXIT

"$program" 20000 >"$out" 2>&1 &
pid=$!

fail() {
  echo "window test: $1"
  cat "$out"
  kill "$pid" 2>/dev/null
  exit 1
}

i=0
until grep -q READY "$out"; do
  i=$((i + 1))
  [ $i -le 150 ] || fail "the window never showed its first frame"
  kill -0 "$pid" 2>/dev/null || fail "the program ended early"
  sleep 0.1
done

win=$(xdotool search --name '^Velmora$' | head -n 1)
[ -n "$win" ] || fail "no window named Velmora"
eval "$(xdotool getwindowgeometry --shell "$win")"
xdotool mousemove --window "$win" $((WIDTH / 2)) $((HEIGHT / 2)) click 1
xdotool key Escape

i=0
while kill -0 "$pid" 2>/dev/null; do
  i=$((i + 1))
  [ $i -le 150 ] || fail "the program did not finish"
  sleep 0.1
done
wait "$pid"
status=$?

cat "$out"
for line in "PIXELS OK" "PRESS OK" "BACK OK"; do
  grep -q "^$line\$" "$out" || { echo "window test: missing \"$line\""; exit 1; }
done
[ "$status" -eq 0 ] || { echo "window test: exit status $status"; exit 1; }
echo "window test: passed"
