#!/bin/bash
# usage: held_keys.sh CURVISCA E2E_X SOUND_COMPARE
# A key held down in the window, as the X server repeats it: held on the menu for 3 s it draws
# at most twice (a repeat is taken only while the program waits for a key with none in the
# buffer), and held in a data-entry field it goes on typing. The window's WAV, which holds one
# sound for every figure drawn, counts the drawings.
set -u
. "$(dirname "$0")/../support/await_exit.sh"
. "$(dirname "$0")/../support/xvfb.sh"
curvisca=$1
e2e_x=$2
sound_compare=$3

if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
  echo "held_keys: skipped: Xvfb or xdotool is not installed (scripts/install-deps installs them)"
  exit 77
fi

readonly bound=20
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
  echo "held_keys: $*" >&2
  [ -s "$tmp/program.log" ] && cat "$tmp/program.log" >&2
  exit 1
}

# The server repeats a held key after 300 ms, 25 times a second.
start_xvfb "$tmp" 1600x1200 -noreset -ardelay 300 -arinterval 40 || fail "Xvfb did not start"
setxkbmap us || fail "setxkbmap us failed"

# start OPTIONS...: the program in a window, on its title screen.
start() {
  setsid "$curvisca" --scale 2 "$@" 2>"$tmp/program.log" &
  program=$!
  window=$("$e2e_x" find "$bound") || fail "no window appeared"
  xdotool windowfocus --sync "$window" || fail "cannot give the window the keyboard"
}

# shows KEYS [SECONDS]: whether the window shows the headless screen of KEYS (within SECONDS).
shows() {
  "$curvisca" --headless --keys "$1" --png "$tmp/expected.png" || fail "the headless run of '$1' failed"
  "$e2e_x" expect "$window" "$tmp/expected.png" "${2:-$bound}" "$tmp/evidence" 2>/dev/null
}

# hold KEYSYM SECONDS: the key down, held, and up.
hold() {
  xdotool keydown "$1" && sleep "$2" && xdotool keyup "$1" || fail "xdotool could not hold $1"
}

ended() {
  local code=0
  await_exit "$program" "$bound" || code=$?
  program=""
  [ "$code" -eq 0 ] || fail "the program did not end well after F (exit code $code)"
}

# drawings OPTIONS...: holds 1 on the menu for 3 s in a window started with OPTIONS, ends the
# program with F and sets sounds to how many sounds, one a drawing, its WAV holds (two drawings
# less than 10 ms apart count as one).
drawings() {
  start "$@" --wav "$tmp/window.wav"
  xdotool key space
  shows " " || fail "the menu did not come"
  hold 1 3
  shows " 1" || fail "holding 1 did not end on the screen of ' 1'"
  xdotool key f
  ended
  sounds=$("$sound_compare" --count "$tmp/window.wav") || fail "the window's WAV cannot be read"
}

# At half the pace case 1 takes 4 s: the press draws it and every repeat of the 3 s is dropped,
# so the F typed after it ends the program at once. (Taken, the repeats would fill the buffer
# with 64 drawings and drop the F.)
drawings --speed 0.5
[ "$sounds" -eq 1 ] || fail "1 held for 3 s at half the pace drew $sounds times, not once"

# At the default pace, where case 1 takes 2 s, the first repeat after the drawing draws it once
# more, and the rest fall within that drawing: two drawings at most.
drawings
[ "$sounds" -ge 1 ] && [ "$sounds" -le 2 ] || fail "1 held for 3 s drew $sounds times, not once or twice"

# In a field the program waits for each key, so a held digit types on.
start
xdotool key space i
shows " i" || fail "the data entry did not come"
hold 1 1.5
sleep 0.3
typed=1
found=""
while [ ${#typed} -lt 80 ] && [ -z "$found" ]; do
  typed="${typed}1"
  shows " i$typed" 0.05 && found=yes
done
[ -n "$found" ] || fail "1 held in a field did not type 1 several times"
echo "held_keys: 1 held for 1.5 s typed ${#typed} ones in a field"
