#!/bin/bash
# usage: faults.sh CURVISCA
# A run whose outputs meet a failing system call as they are committed changes no file. Under
# strace each fsync of a headless run with every output fails in turn, then each rename (EIO):
# every such run ends with 1 and one line, each earlier output byte for byte as it was, no frame
# added and no temporary file left, however many names were already given. On a file system
# without renameat2's flags (EINVAL) the outputs are named through the link and the rename that
# stand in for them, whole, and a failure of either changes nothing either.
set -u
curvisca=$1

if ! command -v strace >/dev/null; then
  echo "durability-faults: skipped: strace is not installed (scripts/install-deps installs it)"
  exit 77
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp" || exit 1
failures=0
fail() {
  echo "durability-faults: $*"
  failures=1
}
run() { # run FOLDER [strace options]: the run with every output in FOLDER, its stderr in FOLDER.err
  local folder=$1
  shift
  (cd "$folder" && strace -f -qq -o /dev/null "$@" "$curvisca" --headless --keys " 1p2" --png last.png \
    --frames frames --record session.gif --wav session.wav 2>../"$folder.err")
}

# The earlier outputs, of another session, and what a run that ends well makes of them.
mkdir earlier
(cd earlier && "$curvisca" --headless --keys " 3" --png last.png --frames frames --record session.gif --wav session.wav) ||
  fail "the earlier run failed"
cp -a earlier whole
run whole -e trace=none || fail "the run without faults failed"

# calls SYSCALL [strace options]: how many times the run makes the call.
calls() {
  local syscall=$1
  shift
  rm -rf count && cp -a earlier count
  # renameat2 traced too, for the faults injected into it.
  (cd count && strace -f -qq -o ../count.trace -e trace="$syscall,renameat2" "$@" "$curvisca" --headless --keys " 1p2" \
    --png last.png --frames frames --record session.gif --wav session.wav >/dev/null 2>&1)
  grep -c "^[0-9]* *$syscall(" count.trace
}

# each_failing SYSCALL [strace options]: the run with the nth call of SYSCALL failing, for each n.
each_failing() {
  local syscall=$1 n total
  shift
  total=$(calls "$syscall" "$@")
  [ "$total" -gt 0 ] || { fail "the run makes no $syscall call $*"; return; }
  for n in $(seq "$total"); do
    rm -rf faulty && cp -a earlier faulty
    local what="$syscall $n of $total failing $*" code=0
    run faulty "$@" -e inject="$syscall":error=EIO:when="$n" || code=$?
    [ "$code" -eq 1 ] || fail "$what: exit code $code, not 1"
    grep -qx 'curvisca: cannot write [^ ].*: Input/output error' faulty.err && [ "$(wc -l <faulty.err)" -eq 1 ] ||
      fail "$what: the run said: $(cat faulty.err)"
    diff -r earlier faulty >/dev/null || fail "$what: changed: $(diff -r earlier faulty | head -3 | tr '\n' ' ')"
  done
}

each_failing fsync
each_failing renameat2
# Without renameat2's flags, as on NFS.
no_flags=(-e inject=renameat2:error=EINVAL)
rm -rf linked && cp -a earlier linked
run linked "${no_flags[@]}" || fail "the run without renameat2's flags failed: $(cat linked.err)"
diff -r whole linked >/dev/null || fail "without renameat2's flags: $(diff -r whole linked | head -3 | tr '\n' ' ')"
each_failing rename "${no_flags[@]}"
each_failing link "${no_flags[@]}"
exit "$failures"
