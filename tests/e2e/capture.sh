#!/bin/bash
# usage: capture.sh CURVISCA E2E_X
# The window captures the sound card's input live, as in a lab: a sound server of the test's own
# (PulseAudio with a null sink, its monitor remapped as an input source), a stereo recording
# played into the sink, and the window on that input (--capture=NAME, as --list-inputs names it).
# Its reading, rounded as the screen writes it, is the headless reading of the file: frequencies,
# levels, ratio, phase, lead and y0/ymax, pixel for pixel. An input that is not there is one line
# on stderr, and the window goes on.
set -u
curvisca=$1
e2e_x=$2
for tool in pulseaudio pactl paplay; do
  command -v "$tool" >/dev/null || { echo "e2e: skipped: $tool is not installed (scripts/install-deps installs it)"; exit 77; }
done
. "$(dirname "$0")/window_session.sh"

. "$(dirname "$0")/../support/sound_server.sh"
trap 'stop_sound_server; cleanup' EXIT
if ! start_sound_server "$tmp/sound" >"$tmp/why"; then
  echo "e2e: skipped: the sound server did not start here:"
  cat "$tmp/why"
  exit 77
fi

"$curvisca" --list-inputs >"$tmp/inputs" || fail "--list-inputs failed"
grep -qx "Lab-in" "$tmp/inputs" || fail "--list-inputs does not name the server's input: $(cat "$tmp/inputs")"

# Ten seconds of 440 Hz, x at half of full scale, y at 0.3 leading it by 30 degrees.
python3 - "$tmp/lab.wav" <<'PY' || fail "cannot make the recording"
import math, struct, sys, wave
rate = 48000
with wave.open(sys.argv[1], "wb") as f:
    f.setnchannels(2)
    f.setsampwidth(2)
    f.setframerate(rate)
    f.writeframes(b"".join(
        struct.pack("<hh", round(16384 * math.sin(2 * math.pi * 440 * n / rate)),
                    round(9830 * math.sin(2 * math.pi * 440 * n / rate + math.pi / 6)))
        for n in range(10 * rate)))
PY
"$curvisca" --headless --input "$tmp/lab.wav" --keys "<wait 7s>" --png "$tmp/file.png" || fail "the headless run failed"

# An input that is not there: one line, and the window goes on, saying so.
start --scale 2 --capture=Nessuno
xdotool key space || fail "xdotool could not type space"
sleep 1
kill -0 "$program" 2>/dev/null || fail "the window ended on an input that is not there"
[ "$(wc -l <"$tmp/program.log")" -eq 1 ] && grep -q "no sound card input named 'Nessuno'" "$tmp/program.log" ||
  fail "not one line for an input that is not there: $(cat "$tmp/program.log")"
"$e2e_x" close "$window" || fail "cannot close the window"
ended "the close"

start --scale 2 --capture=Lab-in
xdotool key space || fail "xdotool could not type space"
paplay --device=lab "$tmp/lab.wav" &
player=$!
# The reading's rows of the left window: X, Y, ratio, phase, lead, y0/ymax.
"$e2e_x" expect "$window" "$tmp/file.png" "$bound" "$PWD/e2e-capture" 1 250 198 344 ||
  fail "the live reading never showed the file's"
# The figure and back: the input let go while the figure is shown, opened again, read again.
xdotool key l || fail "xdotool could not type l"
sleep 0.5
xdotool key l || fail "xdotool could not type l"
"$e2e_x" expect "$window" "$tmp/file.png" "$bound" "$PWD/e2e-capture-again" 1 250 198 344 ||
  fail "the live reading did not come back after L and L"
wait "$player" || fail "paplay failed"
"$e2e_x" close "$window" || fail "cannot close the window"
ended "the close"
[ -s "$tmp/program.log" ] && fail "the window said: $(cat "$tmp/program.log")"
echo "e2e: the window read the sound server's input as the file"
