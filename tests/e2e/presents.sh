#!/bin/bash
# usage: presents.sh CURVISCA E2E_X
# What the window shows when something happens to it rather than to the program: covered by
# another window, resized, hidden and shown again while the menu waits, it shows the headless
# screen again at once; made far larger than any window surface can be, it keeps the session,
# which goes on recording, and shows it again once smaller; and a figure drawn at a slow pace is
# seen as it grows, a part of it at a time.
set -u
. "$(dirname "$0")/../support/await_exit.sh"
. "$(dirname "$0")/../support/xvfb.sh"
curvisca=$1
e2e_x=$2

if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
  echo "e2e_presents: skipped: Xvfb or xdotool is not installed (scripts/install-deps installs them)"
  exit 77
fi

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
  echo "e2e_presents: $*" >&2
  [ -s "$tmp/program.log" ] && { echo "e2e_presents: the program said:" >&2; cat "$tmp/program.log" >&2; }
  exit 1
}

# headless KEYS NAME: the headless screen of KEYS as $tmp/NAME.png.
headless() { "$curvisca" --headless --keys "$1" --png "$tmp/$2.png" || fail "the headless run of '$1' failed"; }
# shows NAME: waits until the window shows $tmp/NAME.png.
shows() { "$e2e_x" expect "$window" "$tmp/$1.png" "$bound" "$PWD/e2e-presents-$1" || fail "$2"; }
start() {
  "$curvisca" "$@" 2>"$tmp/program.log" &
  program=$!
  window=$("$e2e_x" find "$bound") || fail "no window appeared"
  xdotool windowfocus --sync "$window" || fail "cannot give the window the keyboard"
}
ended() {
  local code=0
  await_exit "$program" "$bound" || code=$?
  program=""
  [ "$code" -eq 0 ] || fail "the program ended with $code after $1"
}

headless "" title
headless " " menu
headless " 1" figure1
headless " 7" figure7
start_xvfb "$tmp" 1600x1200 -noreset || fail "Xvfb did not start"
setxkbmap us || fail "setxkbmap us failed"

start --scale 2 --speed 4 --record "$tmp/session.gif"
shows title "the title did not come"
xdotool key space
shows menu "the menu did not come"
# Events while the menu waits for a key: each is shown at once, with no key typed.
"$e2e_x" cover "$window" || fail "cannot cover the window"
shows menu "after another window covered it, the window did not show the menu again"
xdotool windowsize "$window" 1400 1000 || fail "cannot resize the window"
shows menu "resized while the menu waits, the window did not show the menu"
xdotool windowunmap --sync "$window" && xdotool windowmap --sync "$window" || fail "cannot hide and show the window"
shows menu "hidden and shown again, the window did not show the menu"
# A window larger than a surface can be had for: the session goes on, 1 is drawn and recorded.
xdotool windowsize "$window" 23171 23171 || fail "cannot make the window 23171 x 23171"
sleep 0.5
xdotool key 1
sleep 1
kill -0 "$program" 2>/dev/null || fail "the program ended when its window grew to 23171 x 23171"
xdotool windowsize "$window" 1280 960 || fail "cannot make the window small again"
shows figure1 "made small again, the window did not show the figure drawn meanwhile"
xdotool key f
ended "F"
[ "$(head -c 6 "$tmp/session.gif")" = GIF89a ] || fail "the recording was not kept"
[ -s "$tmp/program.log" ] && fail "the program said something"

# A figure drawn slowly is seen as it grows.
start --scale 2 --speed 0.2
shows title "the title did not come"
xdotool key space
shows menu "the menu did not come"
xdotool key 7
"$e2e_x" grows "$window" "$tmp/menu.png" "$tmp/figure7.png" "$bound" || fail "the figure was not seen as it grew"
kill "$program"
ended "SIGTERM"
echo "e2e_presents: covered, resized, hidden, too large and slowly drawn, the window showed the session"
