#!/bin/bash
# usage: manual.sh PROGRAM MANUAL_PAGE
# The manual page formats without a warning and says what --help says: each option, each range
# in the same words, each exit status.
set -u
bin=$1
man_page=$2
for tool in groff man; do
  if ! command -v "$tool" >/dev/null; then
    echo "manual: skipped: $tool is not installed (scripts/install-deps installs it)"
    exit 77
  fi
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "manual: $*" >&2
  for log in "$tmp"/*.log; do
    [ -s "$log" ] && { echo "manual: $(basename "$log"):" >&2; cat "$log" >&2; }
  done
  exit 1
}

groff -man -Tutf8 -ww -z "$man_page" 2>"$tmp/groff.log"
[ -s "$tmp/groff.log" ] && fail "groff warns about the manual page"
MANWIDTH=80 man --warnings -P cat -l "$man_page" >"$tmp/man.txt" 2>"$tmp/man.log" || fail "man cannot show the manual page"
[ -s "$tmp/man.log" ] && fail "man warns about the manual page"
grep -q "^SYNOPSIS" "$tmp/man.txt" || fail "man shows no SYNOPSIS"
"$bin" --help >"$tmp/help.txt" || fail "the program fails --help"
helped=$(grep -o -- '^  \(-[a-zA-Z], \)\{0,1\}--[a-z-]*' "$tmp/help.txt" | sed 's/.*--/--/' | sort)
[ -n "$helped" ] || fail "--help lists no option"
# Each option is the tag of a .TP paragraph in OPTIONS.
documented=$(sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$man_page" | sed -n '/^\.TP/{n;p}' |
  sed -n 's/^\.B[IR]\{0,1\} \(\\-[a-zA-Z] ", " \)\{0,1\}\(\\-\\-[a-z\\-]*\).*/\2/p' | sed 's/\\-/-/g' | sort)
[ "$helped" = "$documented" ] ||
  fail "the manual's OPTIONS differ from --help: $(diff <(echo "$helped") <(echo "$documented") | grep '^[<>]' | tr '\n' ' ')"
# Each range of --help is in the manual, in the same words, wherever the lines break.
flat() { tr -s ' \n' '  ' <"$1"; }
while read -r range; do
  flat "$tmp/man.txt" | grep -qF -- "$range" || fail "the manual does not give the range '$range' of --help"
done < <(flat "$tmp/help.txt" | grep -o 'from [0-9]* to [0-9]*')
# Each exit status of --help is the tag of a .TP paragraph in EXIT STATUS, and no other.
statuses=$(sed -n '/^Exit status:/,/^$/p' "$tmp/help.txt" | sed -n 's/^  \([0-9][0-9]*\) .*/\1/p')
[ -n "$statuses" ] || fail "--help lists no exit status"
documented=$(sed -n '/^\.SH EXIT STATUS/,/^\.SH /p' "$man_page" | sed -n '/^\.TP/{n;p}' | sed -n 's/^\.B \([0-9][0-9]*\)$/\1/p')
[ "$statuses" = "$documented" ] ||
  fail "the manual's EXIT STATUS differs from --help: $(tr '\n' ' ' <<<"$statuses")against $(tr '\n' ' ' <<<"$documented")"

echo "manual: $man_page says what --help says"
