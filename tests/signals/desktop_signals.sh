#!/bin/bash
# usage: desktop_signals.sh CURVISCA E2E_X SILENT_X
# SIGTERM, SIGINT and SIGHUP end a window session as closing the window does, on every screen
# and in the middle of a drawing: exit code 0 and the recording finished. While the program
# waits for an X server that accepts the connection and never answers, SIGTERM and SIGINT end
# it at once; with no display at all it says which display it tried.
set -u
. "$(dirname "$0")/../support/await_exit.sh"
. "$(dirname "$0")/../support/xvfb.sh"
curvisca=$1
e2e_x=$2
silent_x=$3

if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
  echo "desktop-signals: skipped: Xvfb or xdotool is not installed (scripts/install-deps installs them)"
  exit 77
fi

readonly bound=20  # seconds any one step may take
readonly at_once=5 # seconds a signal may take to end the program
tmp=$(mktemp -d)
xvfb=""
silent=""
program=""

cleanup() {
  [ -n "$program" ] && kill -KILL "$program" 2>/dev/null
  [ -n "$silent" ] && kill "$silent" 2>/dev/null && wait "$silent" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' HUP INT TERM

# start COMMAND...: starts the program in the background, its stderr in program.log. Under job
# control, for without it bash would have the program ignore SIGINT.
start() {
  set -m
  "$@" 2>"$tmp/program.log" &
  program=$!
  set +m
}

fail() {
  echo "desktop-signals: $*" >&2
  [ -s "$tmp/program.log" ] && { echo "desktop-signals: the program said:" >&2; cat "$tmp/program.log" >&2; }
  exit 1
}

# ended WHAT: waits at most $at_once seconds for the program to end, and fails unless with 0.
ended() {
  local code=0
  await_exit "$program" "$at_once" || code=$?
  [ "$code" -eq 124 ] && fail "the program did not end at once after $1"
  program=""
  [ "$code" -eq 0 ] || fail "the program ended with exit code $code after $1"
}

# No display to be had: one line that names the display tried and the way without one.
for display in "" ":$$"; do
  [ -e "/tmp/.X11-unix/X$$" ] && continue
  code=0
  env -u WAYLAND_DISPLAY DISPLAY="$display" "$curvisca" 2>"$tmp/program.log" || code=$?
  if [ -z "$display" ]; then
    want="curvisca: cannot open a display: DISPLAY is not set; --headless runs without one"
  else
    want="curvisca: cannot open the display $display (DISPLAY); --headless runs without one"
  fi
  [ "$code" -eq 1 ] && [ "$(cat "$tmp/program.log")" = "$want" ] ||
    fail "with DISPLAY='$display': exit code $code and '$(cat "$tmp/program.log")', not 1 and '$want'"
done
: >"$tmp/program.log"

# A server that never answers; the program is signalled once it has connected.
"$silent_x" >"$tmp/silent.log" &
silent=$!
for _ in $(seq $((bound * 10))); do
  grep -q . "$tmp/silent.log" && break
  sleep 0.1
done
silent_display=$(head -n 1 "$tmp/silent.log")
[ -n "$silent_display" ] || fail "the silent server did not start"
connections=0
for signal in TERM INT; do
  start env DISPLAY=127.0.0.1:$silent_display SDL_VIDEODRIVER=x11 "$curvisca"
  connections=$((connections + 1))
  for _ in $(seq $((bound * 10))); do
    [ "$(grep -c connected "$tmp/silent.log")" -ge "$connections" ] && break
    sleep 0.1
  done
  [ "$(grep -c connected "$tmp/silent.log")" -ge "$connections" ] || fail "the program never reached the server"
  kill -"$signal" "$program"
  ended "SIG$signal while it waited for a server that never answers"
done

start_xvfb "$tmp" 1600x1200 -noreset || fail "Xvfb did not start"
setxkbmap us || fail "setxkbmap us failed"

for keys in "" " " " i"; do
  "$curvisca" --headless --keys "$keys" --png "$tmp/screen-${#keys}.png" || fail "the headless run of '$keys' failed"
done

# shows KEYS: waits until the window shows the headless screen of KEYS.
shows() {
  "$e2e_x" expect "$window" "$tmp/screen-${#1}.png" "$bound" "$tmp/step" || fail "the window never showed the screen of '$1'"
}

for signal in TERM INT HUP; do
  for screen in title welcome menu drawing entry; do
    rm -f "$tmp/session.gif"
    start "$curvisca" --scale 1 --speed 0.25 --record "$tmp/session.gif"
    window=$("$e2e_x" find "$bound") || fail "no window appeared"
    xdotool windowfocus --sync "$window" || fail "cannot give the window the keyboard"
    shows ""
    case $screen in
      welcome) xdotool key space && "$e2e_x" change "$window" "$tmp/screen-0.png" "$bound" ;;
      menu) xdotool key space && shows " " ;;
      drawing) xdotool key space && shows " " && xdotool key 1 && "$e2e_x" change "$window" "$tmp/screen-1.png" "$bound" ;;
      entry) xdotool key space && shows " " && xdotool key i && shows " i" ;;
    esac || fail "cannot reach the $screen"
    kill -"$signal" "$program"
    ended "SIG$signal on the $screen"
    header=$(head -c 6 "$tmp/session.gif")
    trailer=$(tail -c 1 "$tmp/session.gif" | od -An -tx1 | tr -d ' ')
    [ "$header" = "GIF89a" ] && [ "$trailer" = "3b" ] ||
      fail "SIG$signal on the $screen left an unfinished recording (${header:-nothing}, ends in ${trailer:-nothing})"
  done
done
echo "desktop-signals: every signal ended the program cleanly"
