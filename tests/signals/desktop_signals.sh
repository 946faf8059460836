#!/bin/bash
# usage: desktop_signals.sh CURVISCA E2E_X SILENT_X
# Every way a window session ends besides F and a closed window ends it as they do: with the
# recording and the WAV finished and named, no temporary file left, and the exit code --help
# gives. SIGTERM, SIGINT, SIGHUP, SIGUSR1, SIGUSR2 and SIGALRM on every screen and in the middle
# of a drawing: 0. SIGPIPE, from a line on a standard error nobody reads any more: 1, and so does
# the X server going away, said in one line. While the program waits for an X server that accepts
# the connection and never answers, each end signal ends it at once, with nothing written and
# nothing left; with no display at all it says which display it tried.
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
  [ -n "$xvfb" ] && kill -- "-$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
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

# ended WHAT [CODE]: waits at most $at_once seconds for the program to end, and fails unless with
# CODE (0 unless given).
ended() {
  local code=0
  await_exit "$program" "$at_once" || code=$?
  [ "$code" -eq 124 ] && fail "the program did not end at once after $1"
  program=""
  [ "$code" -eq "${2:-0}" ] || fail "the program ended with exit code $code after $1, not ${2:-0}"
}

# holds_only WHAT FOLDER FILE...: FOLDER holds the FILEs and nothing else: no temporary file.
holds_only() {
  local what=$1 folder=$2
  shift 2
  local left want
  left=$(ls -A "$folder" | sort | tr '\n' ' ')
  want=$(printf '%s\n' "$@" | sort | tr '\n' ' ')
  [ "$left" = "$want" ] || fail "$what left '$left' in the folder of its outputs, not '$want'"
}

# outputs_whole WHAT FOLDER FILE...: each FILE of FOLDER is there and whole (a GIF ends in its
# trailer, a WAV's RIFF size is the file's), and FOLDER holds nothing else.
outputs_whole() {
  local what=$1 folder=$2
  shift 2
  local file
  for file in "$@"; do
    [ -f "$folder/$file" ] || fail "$what left no $file"
    case $file in
      *.gif)
        [ "$(head -c 6 "$folder/$file")" = "GIF89a" ] &&
          [ "$(tail -c 1 "$folder/$file" | od -An -tx1 | tr -d ' ')" = "3b" ] ||
          fail "$what left an unfinished recording"
        ;;
      *.wav)
        [ "$(head -c 4 "$folder/$file")" = "RIFF" ] &&
          [ $(($(od -An -tu4 -j4 -N4 "$folder/$file") + 8)) -eq "$(stat -c %s "$folder/$file")" ] ||
          fail "$what left an unfinished WAV"
        ;;
    esac
  done
  holds_only "$what" "$folder" "$@"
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

# A server that never answers; the program is signalled once it has connected. Its outputs are
# not claimed yet: an earlier recording stays as it was, and no temporary file is left.
"$silent_x" >"$tmp/silent.log" &
silent=$!
for _ in $(seq $((bound * 10))); do
  grep -q . "$tmp/silent.log" && break
  sleep 0.1
done
silent_display=$(head -n 1 "$tmp/silent.log")
[ -n "$silent_display" ] || fail "the silent server did not start"
mkdir "$tmp/sought"
echo "an earlier recording" >"$tmp/sought/session.gif"
connections=0
for signal in TERM INT HUP PIPE USR1 USR2 ALRM; do
  start env DISPLAY=127.0.0.1:$silent_display SDL_VIDEODRIVER=x11 "$curvisca" --record "$tmp/sought/session.gif"
  connections=$((connections + 1))
  for _ in $(seq $((bound * 10))); do
    [ "$(grep -c connected "$tmp/silent.log")" -ge "$connections" ] && break
    sleep 0.1
  done
  [ "$(grep -c connected "$tmp/silent.log")" -ge "$connections" ] || fail "the program never reached the server"
  kill -"$signal" "$program"
  ended "SIG$signal while it waited for a server that never answers" "$([ $signal = PIPE ] && echo 1 || echo 0)"
  [ "$(cat "$tmp/sought/session.gif")" = "an earlier recording" ] ||
    fail "SIG$signal while the display was sought changed the earlier recording"
  holds_only "SIG$signal while the display was sought" "$tmp/sought" session.gif
done
kill "$silent" && wait "$silent" 2>/dev/null
silent=""

for keys in "" " " " i"; do
  "$curvisca" --headless --keys "$keys" --png "$tmp/screen-${#keys}.png" || fail "the headless run of '$keys' failed"
done

# own_display: starts an X server of the test's own, in place of the one before, which it may
# then stop.
servers=0
own_display() {
  [ -n "$xvfb" ] && kill -- "-$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  servers=$((servers + 1))
  mkdir "$tmp/x$servers"
  start_xvfb "$tmp/x$servers" 1600x1200 -noreset || fail "Xvfb did not start"
  setxkbmap us || fail "setxkbmap us failed"
}

# shows KEYS: waits until the window shows the headless screen of KEYS.
shows() {
  "$e2e_x" expect "$window" "$tmp/screen-${#1}.png" "$bound" "$tmp/step" || fail "the window never showed the screen of '$1'"
}

# reach SCREEN: waits for the window of the program just started and takes it to SCREEN.
reach() {
  window=$("$e2e_x" find "$bound") || fail "no window appeared"
  xdotool windowfocus --sync "$window" || fail "cannot give the window the keyboard"
  shows ""
  case $1 in
    welcome) xdotool key space && "$e2e_x" change "$window" "$tmp/screen-0.png" "$bound" ;;
    menu) xdotool key space && shows " " ;;
    drawing) xdotool key space && shows " " && xdotool key 1 && "$e2e_x" change "$window" "$tmp/screen-1.png" "$bound" ;;
    entry) xdotool key space && shows " " && xdotool key i && shows " i" ;;
  esac || fail "cannot reach the $1"
}

own_display
mkdir "$tmp/out"
readonly screens="title welcome menu drawing entry"
for signal in TERM INT HUP USR1 USR2 ALRM; do
  for screen in $screens; do
    rm -f "$tmp/out/"*
    start "$curvisca" --scale 1 --speed 0.25 --record "$tmp/out/session.gif" --wav "$tmp/out/session.wav"
    reach "$screen"
    kill -"$signal" "$program"
    ended "SIG$signal on the $screen"
    outputs_whole "SIG$signal on the $screen" "$tmp/out" session.gif session.wav
  done
done

# F12 says where the screenshot went, on a standard error that nobody reads any more: SIGPIPE.
rm -f "$tmp/out/"*
(
  cd "$tmp/out" || exit 1
  {
    sh -c 'echo $$ >"$0"; exec "$@"' "$tmp/pid" "$curvisca" --scale 1 --record session.gif --wav session.wav
    echo $? >"$tmp/code"
  } 2>&1 | true
) &
for _ in $(seq $((bound * 10))); do
  [ -s "$tmp/pid" ] && break
  sleep 0.1
done
program=$(cat "$tmp/pid")
reach menu
xdotool key F12
for _ in $(seq $((at_once * 10))); do
  [ -s "$tmp/code" ] && break
  sleep 0.1
done
[ -s "$tmp/code" ] || fail "the program did not end at once after SIGPIPE"
program=""
[ "$(cat "$tmp/code")" -eq 1 ] || fail "the program ended with exit code $(cat "$tmp/code") after SIGPIPE, not 1"
outputs_whole "SIGPIPE" "$tmp/out" session.gif session.wav curvisca-0001.png

# The X server goes away, on every screen: one line, the outputs kept, exit code 1.
for screen in $screens; do
  rm -f "$tmp/out/"*
  own_display
  start "$curvisca" --scale 1 --speed 0.25 --record "$tmp/out/session.gif" --wav "$tmp/out/session.wav"
  reach "$screen"
  kill -- "-$xvfb"
  wait "$xvfb" 2>/dev/null
  xvfb=""
  ended "the X server went away on the $screen" 1
  want="curvisca: stopped: the connection to the display $DISPLAY was lost"
  [ "$(cat "$tmp/program.log")" = "$want" ] ||
    fail "the X server went away on the $screen: '$(cat "$tmp/program.log")', not '$want'"
  outputs_whole "the X server going away on the $screen" "$tmp/out" session.gif session.wav
done
echo "desktop-signals: every way of ending finished the outputs"
