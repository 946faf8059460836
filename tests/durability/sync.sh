#!/bin/bash
# usage: sync.sh CURVISCA
# A headless run with every output puts each file on the disk before it takes its name, and
# the name after: under strace, each temporary file is synced before its rename, and the
# file's folder after it, as a database commits a file.
set -u
curvisca=$1

if ! command -v strace >/dev/null; then
  echo "durability-sync: skipped: strace is not installed (scripts/install-deps installs it)"
  exit 77
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp" || exit 1
mkdir -p out
failures=0
fail() {
  echo "durability-sync: $*"
  failures=1
}

strace -f -y -qq -e trace=fsync,fdatasync,rename,renameat2 -o trace \
  "$curvisca" --headless --keys " 1" --png out/last.png --frames out/frames --record out/session.gif \
  --wav out/session.wav || fail "the run failed"

check() { # check OUTPUT FOLDER: OUTPUT (relative to here) and the folder that holds it
  local output=$1 folder=$2 rename temp renamed synced
  rename=$(grep -n -E "rename(at2)?\(.*\"$output\"" trace | grep -E '= 0$' | head -1)
  [ -n "$rename" ] || { fail "$output: never renamed into place"; return; }
  renamed=${rename%%:*}
  temp=$(sed -E 's/.*rename(at2)?\([^"]*"([^"]*)".*/\2/' <<<"$rename")
  case "$(basename "$temp")" in
    ".$(basename "$output").curvisca-"*) ;;
    *) fail "$output: its temporary file $temp does not say whose it is" ;;
  esac
  # A file is synced through its own descriptor, which -y names.
  synced=$(awk -v last="$renamed" -v name="<$tmp/$temp>" 'NR < last && index($0, "sync(") && index($0, name) && / = 0$/ { print NR }' trace | tail -1)
  [ -n "$synced" ] || fail "$output: not synced before its rename (line $renamed)"
  [ -n "$(awk -v first="$renamed" -v name="<$tmp/$folder>)" 'NR > first && index($0, "fsync(") && index($0, name) && / = 0$/' trace)" ] ||
    fail "$output: its folder $folder is not synced after its rename (line $renamed)"
}

for output in last.png session.gif session.wav; do check "out/$output" out; done
frames=$(ls out/frames)
[ "$(wc -w <<<"$frames")" -eq 2 ] || fail "out/frames holds $frames, not two frames"
for frame in $frames; do check "out/frames/$frame" out/frames; done
# The folder made for the frames is synced in the one that holds it.
[ -n "$(grep -F "<$tmp/out>" trace | grep -F 'fsync(')" ] || fail "out, which holds the frames' new folder, is never synced"

if [ "$failures" -ne 0 ]; then
  echo "durability-sync: the trace:"
  cat trace
fi
exit "$failures"
