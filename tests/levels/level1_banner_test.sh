#!/bin/sh
# Drives level1_banner_check with real X input (run under xvfb-run): waits for the slots'
# click points, clicks each, and checks that every press reached its slot.
set -u
name="banner window test"
. "$(dirname "$0")/../support/window_driver.sh"

start "$1" 60000
await READY
findWindow
grep '^SLOT [0-9]* [0-9]* [0-9]*$' "$out" | while read -r _ k x y; do
  xdotool mousemove --window "$win" "$x" "$y" click 1
  sleep 0.2
done

finish
for k in 1 2 3 4 5; do
  expectLine "SLOT $k OK" "slot $k took no press"
done
passed
