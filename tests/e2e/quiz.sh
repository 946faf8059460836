#!/bin/bash
# usage: quiz.sh CURVISCA E2E_X
# The quiz in a real window, typed at with xdotool as a person would, each screen against the
# headless run of the same keys: opened after the title with a seed, answered right, wrong, by a
# case that draws the same figure and out of turn, with small letters, capitals and Enter, left
# with Esc for the menu as it was, and opened again with F3 on the same round.
set -u
curvisca=$1
e2e_x=$2
. "$(dirname "$0")/window_session.sh"

headless=(--quiz --seed 7)
start --scale 2 --quiz --seed 7
# The round of seed 7 asks 5B 2C 7C 4B first; each figure is drawn at the window's pace.
press " " space
press "5" 5
press "b" b
press " " space
press "a" a
press "2" 2
press "C" shift+c
press "<enter>" Return
press "7a" 7 a
press " " space
press "4a" 4 a
press "3" 3
press "<esc>" Escape
# The menu as the welcome left it; its next command draws, and F3 opens the quiz of seed 7 again.
redraw "5" 5
press "<f3>" F3
press "5b" 5 b
press "<esc>" Escape
xdotool key f || fail "xdotool could not type f"
ended "F"
echo "e2e: $step screens of the quiz matched"
