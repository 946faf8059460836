#!/bin/bash
# The window sessions of the e2e tests, sourced with the program and e2e_x in $curvisca and
# $e2e_x: a virtual X display of its own with the US keymap, and steps that type at the window
# with xdotool as a person would and wait until it shows what the headless run of the keys so far
# shows. A step that never gets there leaves e2e-NN-window.png and e2e-NN-expected.png in the
# current folder.
. "$(dirname "${BASH_SOURCE[0]}")/../support/await_exit.sh"
. "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"

if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
  echo "e2e: skipped: Xvfb or xdotool is not installed (scripts/install-deps installs them)"
  exit 77
fi

readonly bound=20  # seconds any one step may take
tmp=$(mktemp -d)
xvfb=""
program=""

cleanup() {
  [ -n "$program" ] && kill -KILL -- "-$program" 2>/dev/null
  [ -n "$xvfb" ] && kill -- "-$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' HUP INT TERM

fail() {
  echo "e2e: $*" >&2
  if [ -s "$tmp/program.log" ]; then
    echo "e2e: the program said:" >&2
    cat "$tmp/program.log" >&2
  fi
  exit 1
}

rm -f e2e-[0-9]*-window.png e2e-[0-9]*-expected.png

# Without -noreset the server would drop the keymap below when the first program's connection ends.
start_xvfb "$tmp" 1600x1200 -noreset || fail "Xvfb did not start"
# A bare server's keymap lacks keys that xdotool then makes up on a spare keycode, with stray
# keys beside them; the US map has every key typed here.
setxkbmap us || fail "setxkbmap us failed"

keys=""    # the keys typed so far, as the headless run writes them
headless=()  # options of the headless run besides the keys, as the window was started with
step=0
window=""

# start OPTIONS...: starts the program in a window and waits for its title screen.
start() {
  keys=""
  setsid "$curvisca" "$@" 2>"$tmp/program.log" &
  program=$!
  window=$("$e2e_x" find "$bound") || fail "no window appeared"
  read -r width height < <(xdotool getwindowgeometry --shell "$window" | sed -n 's/^WIDTH=//p; s/^HEIGHT=//p' | paste -s -d ' ')
  [ "$width x $height" = "1280 x 960" ] || fail "the window is $width x $height, not 1280 x 960"
  xdotool windowfocus --sync "$window" || fail "cannot give the window the keyboard"
  check
}

# check: waits until the window shows the headless screen of $keys.
check() {
  step=$((step + 1))
  local name
  name=$(printf 'e2e-%02d' "$step")
  "$curvisca" --headless "${headless[@]}" --keys "$keys" --png "$tmp/expected.png" ||
    fail "the headless run of '$keys' failed"
  "$e2e_x" expect "$window" "$tmp/expected.png" "$bound" "$PWD/$name" ||
    fail "step $step: the window never showed the screen of '$keys'"
}

# press KEYS KEYSYM...: types the keysyms in the window, KEYS in the headless script, then checks.
press() {
  keys="$keys$1"
  shift
  xdotool key --delay 30 "$@" || fail "xdotool could not type $*"
  check
}

# redraw KEYS KEYSYM...: like press, for a key that draws the figure again: the window must first
# leave the screen it shows, then come back to it.
redraw() {
  cp "$tmp/expected.png" "$tmp/before.png"
  keys="$keys$1"
  shift
  xdotool key "$@" || fail "xdotool could not type $*"
  "$e2e_x" change "$window" "$tmp/before.png" "$bound" || fail "$* drew nothing"
  check
}

# ended: waits until the program has ended, and fails unless with exit code 0.
ended() {
  local code=0
  await_exit "$program" "$bound" || code=$?
  [ "$code" -eq 124 ] && fail "the program did not end after $1"
  program=""
  [ "$code" -eq 0 ] || fail "the program ended with exit code $code after $1"
}

