#!/bin/sh
# Drives sdl_window_check with real X input (run under xvfb-run): waits until the window shows
# its first frame, clicks the middle of the window and presses Escape, shrinks the window and
# clicks its new middle, then checks that the program saw each of these.
set -u
program=$1
out=$(mktemp)
trap 'rm -f "$out"' EXIT

"$program" 20000 >"$out" 2>&1 &
pid=$!

fail() {
  echo "window test: $1"
  cat "$out"
  kill -9 "$pid" 2>/dev/null
  exit 1
}

await() {
  i=0
  until grep -q "^$1\$" "$out"; do
    i=$((i + 1))
    [ $i -le 150 ] || fail "no \"$1\""
    kill -0 "$pid" 2>/dev/null || fail "the program ended before \"$1\""
    sleep 0.1
  done
}

clickMiddle() {
  eval "$(xdotool getwindowgeometry --shell "$win")"
  xdotool mousemove --window "$win" $((WIDTH / 2)) $((HEIGHT / 2)) click 1
}

await READY

# The window's name reaches the X server a little after the first frame on a busy machine.
i=0
win=
while [ -z "$win" ]; do
  win=$(xdotool search --name '^Velmora$' 2>/dev/null | head -n 1)
  [ -n "$win" ] && break
  i=$((i + 1))
  [ $i -le 100 ] || fail "no window named Velmora"
  sleep 0.1
done
clickMiddle
xdotool key Escape
await "BACK OK"
# Smaller and of another shape: a press maps back only through the window's new size.
xdotool windowsize "$win" 500 420
await "RESIZED PIXELS OK"
clickMiddle

i=0
while kill -0 "$pid" 2>/dev/null; do
  i=$((i + 1))
  [ $i -le 150 ] || fail "the program did not finish"
  sleep 0.1
done
wait "$pid"
status=$?

cat "$out"
for line in "PIXELS OK" "PRESS OK" "BACK OK" "RESIZED PIXELS OK" "RESIZED PRESS OK"; do
  grep -q "^$line\$" "$out" || { echo "window test: missing \"$line\""; exit 1; }
done
[ "$status" -eq 0 ] || { echo "window test: exit status $status"; exit 1; }
echo "window test: passed"
