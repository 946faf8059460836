#!/bin/bash
# usage: display.sh CURVISCA E2E_X DISPLAY_X ICON_PNG
# The window as a person meets it on displays of two sizes: a --scale too large for the display
# is lowered to fit with one line saying so; on a display smaller than the screen the window
# opens at scale 1 and full screen shows the whole screen shrunk; F12 tells in the title what it
# saved, or why not, for two seconds; the window has the program's icon; a key typed during each
# of many drawings is acted on every time, and one typed with fifteen waiting is dropped.
set -u
. "$(dirname "$0")/../support/await_exit.sh"
. "$(dirname "$0")/../support/window_manager.sh"
. "$(dirname "$0")/../support/xvfb.sh"
curvisca=$(readlink -f "$1")
e2e_x=$2
display_x=$3
icon=$4

for tool in Xvfb xdotool openbox wmctrl; do
  if ! command -v "$tool" >/dev/null; then
    echo "desktop-display: skipped: $tool is not installed (scripts/install-deps installs it)"
    exit 77
  fi
done

readonly bound=20  # seconds any one step may take
tmp=$(mktemp -d)
xvfb=""
wm=""
program=""

trap end_window_test EXIT
trap 'exit 1' HUP INT TERM

fail() {
  echo "desktop-display: $*" >&2
  [ -s "$tmp/program.log" ] && { echo "desktop-display: the program said:" >&2; cat "$tmp/program.log" >&2; }
  exit 1
}

# server WIDTHxHEIGHT: a virtual display of that size of its own.
server() {
  if [ -n "$xvfb" ]; then
    kill -- "-$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
  fi
  start_xvfb "$tmp" "$1" -noreset || fail "Xvfb did not start"
  # A desktop's character set, which the title's dash needs.
  export LC_ALL=C.UTF-8
  setxkbmap us || fail "setxkbmap us failed"
}

# start OPTIONS...: starts the program in a window, in the folder $tmp/run, and finds its window.
start() {
  (cd "$tmp/run" && exec "$curvisca" "$@") 2>"$tmp/program.log" &
  program=$!
  window=$("$e2e_x" find "$bound") || fail "no window appeared"
  xdotool windowfocus --sync "$window" || fail "cannot give the window the keyboard"
}

stop() {
  kill "$program"
  await_exit "$program" "$bound"
  program=""
}

size() { xdotool getwindowgeometry --shell "$window" | sed -n 's/^WIDTH=//p; s/^HEIGHT=//p' | paste -s -d x; }

# headless KEYS NAME: the headless screen of KEYS as $tmp/NAME.png.
headless() { "$curvisca" --headless --keys "$1" --png "$tmp/$2.png" || fail "the headless run of '$1' failed"; }

# title_becomes TEXT: waits until the window's title is TEXT.
title_becomes() {
  for _ in $(seq $((bound * 10))); do
    [ "$("$display_x" title "$window")" = "$1" ] && return 0
    sleep 0.1
  done
  fail "the title is '$("$display_x" title "$window")', not '$1'"
}

mkdir "$tmp/run"
headless "" title

server 1600x1200
# A video driver named that cannot be had is said as the cause, not the display, which works.
for named in bogus wayland; do
  code=0
  env -u XDG_RUNTIME_DIR -u WAYLAND_DISPLAY SDL_VIDEODRIVER=$named "$curvisca" 2>"$tmp/program.log" || code=$?
  case $named in
    bogus) want="curvisca: SDL_VIDEODRIVER=bogus names no video driver of SDL, which has x11,*; --headless runs without a display" ;;
    wayland) want="curvisca: SDL_VIDEODRIVER=wayland: cannot open a Wayland display: XDG_RUNTIME_DIR is not set; --headless runs without one" ;;
  esac
  # shellcheck disable=SC2053
  [ "$code" -eq 1 ] && [ "$(wc -l <"$tmp/program.log")" -eq 1 ] && [[ "$(cat "$tmp/program.log")" == $want ]] ||
    fail "with SDL_VIDEODRIVER=$named: exit code $code and '$(cat "$tmp/program.log")'"
done
: >"$tmp/program.log"
start --scale 16
[ "$(size)" = "1280x960" ] || fail "--scale 16 on 1600 x 1200 opened a window of $(size), not 1280 x 960"
"$e2e_x" expect "$window" "$tmp/title.png" "$bound" "$tmp/title" || fail "the lowered window does not show the title"
[ "$(cat "$tmp/program.log")" = "curvisca: --scale 16 does not fit the display (1600 x 1200): scale 2" ] ||
  fail "the lowered scale was not said in one line"

# The icon, and F12 in the title: the file saved, the program's name again, then a failure.
"$display_x" icon "$window" "$icon" || fail "the window does not carry the program's icon"
title_becomes "Curvisca"
xdotool key F12
title_becomes "Curvisca — curvisca-0001.png"
[ -f "$tmp/run/curvisca-0001.png" ] || fail "F12 saved no curvisca-0001.png"
title_becomes "Curvisca"
rm -rf "$tmp/run"
xdotool key F12
title_becomes "Curvisca — cannot write curvisca-0001.png: No such file or directory"
title_becomes "Curvisca"
mkdir "$tmp/run"
stop

# A key typed while a figure is drawn waits for its turn: each key here comes during the drawing
# of the one before, and the overlaid figures show every one was acted on. The buffer holds
# fifteen keystrokes, so they come in runs of fifteen, each once the run before is drawn.
readonly drawings="1b2c3d4b5c6d7b1c2d3b4c5d6b7c"
headless " p" "typed-0"
start --scale 1 --speed 2
xdotool key space p
"$e2e_x" expect "$window" "$tmp/typed-0.png" "$bound" "$tmp/typed" || fail "the menu did not come"
for i in $(seq ${#drawings}); do
  headless " p${drawings:0:$i}" "typed-$i"
done
for i in $(seq ${#drawings}); do
  xdotool key "${drawings:$((i - 1)):1}"
  "$e2e_x" change "$window" "$tmp/typed-$((i - 1)).png" "$bound" || fail "key $i (${drawings:$((i - 1)):1}) drew nothing"
  if [ $((i % 15)) -eq 0 ] || [ "$i" -eq ${#drawings} ]; then
    "$e2e_x" expect "$window" "$tmp/typed-$i.png" 60 "$PWD/desktop-display-typed" || fail "a key typed during a drawing was lost"
  fi
done
stop

# Sixteen keys typed during a drawing: the buffer keeps fifteen, as a PC keyboard's does, and
# drops the rest. Fourteen keys the menu drops and a 3 are kept, drawn over the 1; the 4 is not,
# so the 2 typed once the 3 is drawn comes straight after it.
readonly ahead="1xxxxxxxxxxxxxx3"
headless " p$ahead" "ahead"
headless " p${ahead}2" "ahead-2"
start --scale 1 --speed 0.5
xdotool key space p
"$e2e_x" expect "$window" "$tmp/typed-0.png" "$bound" "$tmp/typed" || fail "the menu did not come"
xdotool key 1
"$e2e_x" change "$window" "$tmp/typed-0.png" "$bound" || fail "1 drew nothing"
# shellcheck disable=SC2046
xdotool key --delay 20 $(echo "${ahead:1}4" | sed 's/./& /g')
"$e2e_x" expect "$window" "$tmp/ahead.png" 60 "$PWD/desktop-display-ahead" || fail "the fifteen keys typed ahead were not all acted on"
xdotool key 2
"$e2e_x" expect "$window" "$tmp/ahead-2.png" 60 "$PWD/desktop-display-ahead-2" || fail "a sixteenth key typed ahead was not dropped"
stop

# A display smaller than the screen: a window at scale 1, and full screen shows it all. Full
# screen is the window manager's to give.
server 400x320
start_window_manager "$tmp/openbox.log" "$bound" || fail "openbox did not start"
start
[ "$(size)" = "640x480" ] || fail "on 400 x 320 the window is $(size), not 640 x 480"
stop
start --fullscreen
"$display_x" shrunk "$window" "$tmp/title.png" "$bound" || fail "full screen on 400 x 320 does not show the whole screen"
stop
echo "desktop-display: scale, small display, title, icon and typed keys as they should be"
