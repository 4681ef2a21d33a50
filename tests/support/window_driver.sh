# Shared steps of the tests that drive a window program with real X input under xvfb-run; sourced
# by a test script after it sets `name` (the test's name in its messages). The program prints
# lines such as READY and "<WHAT> OK", which these steps wait for and check.
out=$(mktemp)
trap 'rm -f "$out"' EXIT

# start PROGRAM ARGS...: runs the program in the background, its output collected in $out.
start() {
  "$@" >"$out" 2>&1 &
  pid=$!
}

fail() {
  echo "$name: $1"
  cat "$out"
  kill -9 "$pid" 2>/dev/null
  exit 1
}

# await LINE: waits for the program to print LINE (about 60 s at most: under the address checker
# on a loaded machine a first frame has once taken longer than 20 s).
await() {
  i=0
  until grep -q "^$1\$" "$out"; do
    i=$((i + 1))
    [ $i -le 600 ] || fail "no \"$1\""
    kill -0 "$pid" 2>/dev/null || fail "the program ended before \"$1\""
    sleep 0.1
  done
}

# findWindow: sets $win to the window named Velmora. Its name reaches the X server a little after
# the first frame on a busy machine.
findWindow() {
  i=0
  win=
  while [ -z "$win" ]; do
    win=$(xdotool search --name '^Velmora$' 2>/dev/null | head -n 1)
    [ -n "$win" ] && break
    i=$((i + 1))
    [ $i -le 100 ] || fail "no window named Velmora"
    sleep 0.1
  done
}

# finish: waits for the program to end on its own, prints its output, sets $status.
finish() {
  i=0
  while kill -0 "$pid" 2>/dev/null; do
    i=$((i + 1))
    [ $i -le 150 ] || fail "the program did not finish"
    sleep 0.1
  done
  wait "$pid"
  status=$?
  cat "$out"
}

# expectLine LINE MESSAGE: fails with MESSAGE unless the program printed LINE.
expectLine() {
  grep -q "^$1\$" "$out" || { echo "$name: $2"; exit 1; }
}

# passed: the exit status was 0.
passed() {
  [ "$status" -eq 0 ] || { echo "$name: exit status $status"; exit 1; }
  echo "$name: passed"
}
