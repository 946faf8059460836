#!/bin/bash
# usage: window.sh DESKTOP_FILE PROGRAM, on an X display with no window manager yet.
# Starts openbox, runs the menu entry's Exec line as a desktop would and wants PROGRAM to open
# a window named Curvisca, which is then asked to close through the window manager: the
# program has to end with exit code 0.
set -u
. "$(dirname "$0")/../support/await_exit.sh"
. "$(dirname "$0")/../support/window_manager.sh"
desktop=$1
program=$2
readonly bound=20  # seconds any one wait may take
wm=""
pid=""
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; [ -n "$wm" ] && kill "$wm" 2>/dev/null' EXIT
fail() {
  echo "window: $*" >&2
  exit 1
}

start_window_manager /dev/null "$bound" || fail "openbox did not start"

export SDL_VIDEODRIVER=x11
unset WAYLAND_DISPLAY
read -ra command <<<"$(sed -n '/^\[Desktop Entry\]/,/^\[Desktop Action/s/^Exec=//p' "$desktop")"
"${command[@]}" &
pid=$!
window=$(timeout "$bound" xdotool search --sync --onlyvisible --name '^Curvisca$' | head -n 1)
[ -n "$window" ] || fail "no window named Curvisca appeared"
[ "$(readlink "/proc/$pid/exe")" = "$program" ] || fail "the Exec line started $(readlink "/proc/$pid/exe"), not $program"
code=0
close_curvisca "$pid" "$bound" || code=$?
[ "$code" -eq 125 ] && fail "wmctrl cannot ask the window to close"
[ "$code" -eq 124 ] && fail "the program did not end when its window was asked to close"
pid=""
[ "$code" -eq 0 ] || fail "the program ended with exit code $code when its window was closed"
