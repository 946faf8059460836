#!/bin/bash
# usage: template.sh PROGRAM COUNTS
# Runs the template front end, which must end well, and compares the calls it counted with
# COUNTS: one probe and one open, a wait for each of its three keys, the welcome's one delay of
# 1.5 s, the keys of the title and the menu told, the texts of the title, the welcome, the menu
# and its panel, one figure of case 3 announced and drawn in 1885 passes, and the close after F.
set -u
counted=$("$1") || { echo "template: $1 ended with exit code $?"; exit 1; }
diff -u "$2" - <<<"$counted" || { echo "template: the calls counted differ from $2"; exit 1; }
echo "template: the calls counted are those of $2"
