#!/bin/bash
# usage: window.sh DESKTOP_FILE PROGRAM, on an X display with no window manager yet.
# Starts openbox, runs the menu entry's Exec line as a desktop would and wants PROGRAM to open
# a window named Curvisca, which is then asked to close through the window manager: the
# program has to end with exit code 0.
set -u
. "$(dirname "$0")/../support/await_exit.sh"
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

openbox --sm-disable &
wm=$!
for _ in $(seq $((bound * 10))); do
  wmctrl -m >/dev/null 2>&1 && break
  sleep 0.1
done
wmctrl -m >/dev/null 2>&1 || fail "openbox did not start"

export SDL_VIDEODRIVER=x11
unset WAYLAND_DISPLAY
read -ra command <<<"$(sed -n 's/^Exec=//p' "$desktop")"
"${command[@]}" &
pid=$!
window=$(timeout "$bound" xdotool search --sync --onlyvisible --name '^Curvisca$' | head -n 1)
[ -n "$window" ] || fail "no window named Curvisca appeared"
[ "$(readlink "/proc/$pid/exe")" = "$program" ] || fail "the Exec line started $(readlink "/proc/$pid/exe"), not $program"
for _ in $(seq $((bound * 10))); do
  wmctrl -l | grep -q ' Curvisca$' && break
  sleep 0.1
done
wmctrl -c Curvisca || fail "wmctrl cannot ask the window to close"
code=0
await_exit "$pid" "$bound" || code=$?
[ "$code" -eq 124 ] && fail "the program did not end when its window was asked to close"
pid=""
[ "$code" -eq 0 ] || fail "the program ended with exit code $code when its window was closed"
