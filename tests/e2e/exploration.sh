#!/bin/bash
# usage: exploration.sh CURVISCA E2E_X
# The exploration in a real window, typed at with xdotool as a person would, each screen against
# the headless run of the same keys: opened after the title and from the menu, every kind of key,
# a drift started and stopped, an afterglow faded out, Esc back to the menu as it was.
set -u
curvisca=$1
e2e_x=$2
. "$(dirname "$0")/window_session.sh"

headless=(--esplora)
start --scale 2 --esplora
press " " space
press "5" 5
press "c" c
press "<right>" Right
press "<up>" Up
press "<pgup>" Prior
press "<ctrl-pgdn>" ctrl+Next
press "]" bracketright
press "[[" bracketleft bracketleft
press "{" braceleft
press "<down>" Down
# The drift started and stopped: the window's turned for the moment between the keys, and Home
# sets the phase to 0 again, the drift's share gone.
press "<space><space><home>" space space Home
# An afterglow of 0.2 s: the figure left behind fades out, and the window comes to the figure
# alone, as the headless run does after its wait.
press "g" g
press "<left><wait 2s>" Left
press "gggg" g g g g
press "<esc>" Escape
# From the menu, on the current case; Esc puts the menu back, and its next command draws.
press "3b" 3 b
press "<f2>" F2
press "<pgdn>" Next
press "<esc>" Escape
redraw "s" s
xdotool key f || fail "xdotool could not type f"
ended "F"
echo "e2e: $step screens of the exploration matched"
