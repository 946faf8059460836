#!/bin/bash
# usage: depths.sh CURVISCA E2E_X
# The window on X displays of every depth Xvfb offers, 8, 15, 16, 24 and 30 bits a pixel: each
# opens, shows the title, the menu and a figure as the headless run of the same keys (on 15 and
# 16 bits by the nearest colour of the palette, which has no exact value there), and ends with F.
set -u
. "$(dirname "$0")/../support/await_exit.sh"
. "$(dirname "$0")/../support/xvfb.sh"
curvisca=$1
e2e_x=$2

for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "desktop-depths: skipped: $tool is not installed (scripts/install-deps installs it)"
    exit 77
  fi
done

readonly bound=20  # seconds any one step may take
tmp=$(mktemp -d)
xvfb=""
program=""
cleanup() {
  [ -n "$program" ] && kill -KILL "$program" 2>/dev/null
  [ -n "$xvfb" ] && kill -- "-$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' HUP INT TERM

fail() {
  echo "desktop-depths: $*" >&2
  [ -s "$tmp/program.log" ] && { echo "desktop-depths: the program said:" >&2; cat "$tmp/program.log" >&2; }
  exit 1
}

for keys in "" " " " 7"; do
  "$curvisca" --headless --keys "$keys" --png "$tmp/screen${#keys}.png" || fail "the headless run of '$keys' failed"
done
for depth in 8 15 16 24 30; do
  start_xvfb "$tmp" "1024x768x$depth" -noreset || fail "Xvfb did not start at $depth bits"
  setxkbmap us || fail "setxkbmap us failed"
  "$curvisca" --scale 1 --speed 0 2>"$tmp/program.log" &
  program=$!
  window=$("$e2e_x" find "$bound") || fail "no window appeared at $depth bits"
  xdotool windowfocus --sync "$window" || fail "cannot give the window the keyboard"
  "$e2e_x" expect "$window" "$tmp/screen0.png" "$bound" "$PWD/desktop-depths-$depth-title" ||
    fail "at $depth bits the window does not show the title"
  xdotool key space
  "$e2e_x" expect "$window" "$tmp/screen1.png" "$bound" "$PWD/desktop-depths-$depth-menu" ||
    fail "at $depth bits the window does not show the menu"
  xdotool key 7
  "$e2e_x" expect "$window" "$tmp/screen2.png" "$bound" "$PWD/desktop-depths-$depth-figure" ||
    fail "at $depth bits the window does not show figure 7"
  xdotool key f
  code=0
  await_exit "$program" "$bound" || code=$?
  program=""
  [ "$code" -eq 0 ] || fail "at $depth bits the program ended with $code"
  [ -s "$tmp/program.log" ] && fail "at $depth bits the program said something"
  kill -- "-$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  xvfb=""
done
echo "desktop-depths: the window shows the headless screens at 8, 15, 16, 24 and 30 bits"
