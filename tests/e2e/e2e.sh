#!/bin/bash
# usage: e2e.sh CURVISCA E2E_X
# Runs Curvisca in a window on its own virtual X display, types at it with xdotool as a person
# would, and after each step waits until the window shows what the headless run of the keys so
# far shows. A step that never gets there leaves e2e-NN-window.png and e2e-NN-expected.png here.
set -u
curvisca=$1
e2e_x=$2
. "$(dirname "$0")/window_session.sh"

start --scale 2 --speed 4
# Alt+D brings the space bar's code as its scan code, and the title must still ignore it. Had it
# passed for the space bar, the P would reach the menu and leave case 1 under case 3.
press "<alt-d>p" alt+d p
# The 3 comes while the welcome is shown, and must wait for the menu.
press " 3" space 3
press "b" b
press "p" p
press "i" i
press "2<enter>" 2 Return
press "s" s
press "0.7<enter>" 0 period 7 Return
press "n" n
press "-0.5<enter>" minus 0 period 5 Return
press "s" s
for value in 1 1 0 3; do
  press "$value<enter>" "$value" Return
  press "s" s
done
redraw "<down>" Down
redraw "<f10>" F10
xdotool key f || fail "xdotool could not type f"
ended "F"

# Closing the window in the middle of a slow drawing ends the program as F does.
start --scale 2 --speed 0.25
press " " space
cp "$tmp/expected.png" "$tmp/menu.png"
xdotool key 1 || fail "xdotool could not type 1"
"$e2e_x" change "$window" "$tmp/menu.png" "$bound" || fail "1 drew nothing"
"$e2e_x" close "$window" || fail "cannot close the window"
ended "the window was closed"
# The sound: SDL's disk driver writes what it would have played into a file, anew each time the
# window opens the audio device, which it does for each figure it sounds.
sound_compare=$(dirname "$e2e_x")/sound_compare
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$tmp/played.raw

# heard [--cut] N: waits until that file holds sound N of the WAV of the headless run of $keys,
# sample for sample (--cut: its beginning, faded out where M stopped it).
heard() {
  "$curvisca" --headless --keys "$keys" --wav "$tmp/expected.wav" || fail "the headless run of '$keys' failed"
  local deadline=$((SECONDS + bound))
  until "$sound_compare" "$tmp/played.raw" "$tmp/expected.wav" "$@" >/dev/null 2>"$tmp/compare.log"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the window never played sound $* of '$keys': $(cat "$tmp/compare.log")"
    sleep 0.05
  done
}

# released: waits until the window has closed its audio device, as it does once the last sound
# has been heard out; a figure that starts sooner goes on playing into the same file.
released() {
  local deadline=$((SECONDS + bound))
  while ls -l "/proc/$program/fd" 2>/dev/null | grep -qF "$tmp/played.raw"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the window never closed its audio device"
    sleep 0.05
  done
}

# With --sound a figure is heard; M, which every screen drops, switches the sound off for the
# next figure and on again for the one after, while the screens stay those of the headless run
# with the same M typed. The window's WAV holds every figure's sound, heard or not.
start --scale 2 --sound --wav "$tmp/window.wav"
press " 2" space 2
heard 1
press "m" m
press "3" 3
heard 1 # still the first figure's: the second opened no device
press "m" m
press "4" 4
heard 3
released
# m_while_drawing PRESET: types the preset and, once its drawing has begun, M.
m_while_drawing() {
  cp "$tmp/expected.png" "$tmp/before.png"
  xdotool key "$1" || fail "xdotool could not type $1"
  "$e2e_x" change "$window" "$tmp/before.png" "$bound" || fail "$1 drew nothing"
  xdotool key m || fail "xdotool could not type m"
  keys="${keys}$1m"
  check
}
# M in the middle of a drawing fades its sound out there and then; the drawing goes on.
m_while_drawing 5
heard --cut 4
# And M in the middle of a drawing with the sound off fades the rest of its sound in.
m_while_drawing 6
heard --late 5
xdotool key f || fail "xdotool could not type f"
ended "F"
"$sound_compare" "$tmp/window.wav" "$tmp/expected.wav" 1 2 3 4 5 || fail "the window's WAV is not that of '$keys'"

# Without an audio device the window says so in one line and goes on, silent. (The leak
# checker of the sanitized build would add the suppressions it used.)
export SDL_AUDIODRIVER=nonexistent LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0
start --scale 2 --sound
press " 1" space 1
xdotool key f || fail "xdotool could not type f"
ended "F"
[ "$(wc -l <"$tmp/program.log")" -eq 1 ] && grep -q '^curvisca: no sound (.*); going on without it$' "$tmp/program.log" ||
  fail "without an audio device the program did not say so in one line"
unset SDL_AUDIODRIVER SDL_DISKAUDIOFILE

# A WAV that cannot be written ends a window session with one line, before it starts.
code=0
"$curvisca" --sound --wav "$tmp/missing/s.wav" 2>"$tmp/program.log" || code=$?
[ "$code" -eq 1 ] && [ "$(wc -l <"$tmp/program.log")" -eq 1 ] &&
  grep -q "^curvisca: cannot write $tmp/missing/s.wav: " "$tmp/program.log" ||
  fail "an unwritable --wav gave exit code $code"

echo "e2e: $step screens matched"
