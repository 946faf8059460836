#!/bin/bash
# usage: laboratory.sh CURVISCA E2E_X
# The exploration on a recording in a real window, typed at with xdotool as a person would: the
# title, then the recording played to its end on the window's clock, its time view, another
# stretch, the generated figure and back, Esc to the menu; each screen against the headless run
# of the same keys, whose exploration opens at once on the recording.
set -u
curvisca=$1
e2e_x=$2
. "$(dirname "$0")/window_session.sh"

input=$(cd "$(dirname "$0")/../golden" && pwd)/lab-1to1.flac
# The title, as the headless run without an input shows it; the space bar then opens the
# recording, and the keys from there on are the headless run's.
start --scale 2 --input "$input"
xdotool key space || fail "xdotool could not type space"
headless=(--input "$input")
# Played out, the recording stands at its last stretch with the whole reading.
keys="<wait 3s>"
check
press "t" t
press "w" w
press "t" t
press "l" l
press "5c" 5 c
press "l" l
press "<esc>" Escape
xdotool key f || fail "xdotool could not type f"
ended "F"
echo "e2e: $step screens of the laboratory matched"
