#!/bin/bash
# usage: version.sh PROGRAM OTHER_MODULE
# The program and a window module of another version side by side in a scratch folder, where
# the program looks first: the window is refused with one line on stderr and exit code 1.
set -u
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp "$1" "$tmp/curvisca" || exit 1
cp "$2" "$tmp/curvisca-desktop.so" || exit 1
"$tmp/curvisca" --scale 1 >"$tmp/out" 2>"$tmp/err"
code=$?
line="^curvisca: $tmp/curvisca-desktop.so is a window module of version ([0-9]+), this program needs version ([0-9]+)\$"
status=0
[ "$code" -eq 1 ] || { echo "module_version: exit code $code, not 1" >&2; status=1; }
# The module answers one version above the program's.
if [[ ! "$(cat "$tmp/err")" =~ $line ]] || [ "${BASH_REMATCH[1]}" -ne $((BASH_REMATCH[2] + 1)) ]; then
  echo "module_version: stderr was:" >&2
  cat "$tmp/err" >&2
  status=1
fi
[ "$(wc -l <"$tmp/err")" -eq 1 ] || { echo "module_version: not one line on stderr" >&2; status=1; }
[ -s "$tmp/out" ] && { echo "module_version: something on stdout" >&2; status=1; }
exit $status
