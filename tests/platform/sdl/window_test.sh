#!/bin/sh
# Drives sdl_window_check with real X input (run under xvfb-run): waits until the window shows
# its first frame, clicks the middle of the window and presses Escape, shrinks the window and
# clicks its new middle, then checks that the program saw each of these.
set -u
name="window test"
. "$(dirname "$0")/../../support/window_driver.sh"

clickMiddle() {
  eval "$(xdotool getwindowgeometry --shell "$win")"
  xdotool mousemove --window "$win" $((WIDTH / 2)) $((HEIGHT / 2)) click 1
}

start "$1" 60000
await READY
findWindow
clickMiddle
xdotool key Escape
await "BACK OK"
# Smaller and of another shape: a press maps back only through the window's new size.
xdotool windowsize "$win" 500 420
await "RESIZED PIXELS OK"
clickMiddle

finish
for line in "PIXELS OK" "PRESS OK" "BACK OK" "RESIZED PIXELS OK" "RESIZED PRESS OK"; do
  expectLine "$line" "missing \"$line\""
done
passed
