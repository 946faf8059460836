#!/bin/bash
# usage: no_proc.sh PROGRAM OTHER_MODULE MODULE_DIR_FROM_BIN
# Where /proc cannot be read (a chroot, a container without it), the program does not know its
# own folder, and a window module put in the current folder, or where the installed one would
# stand seen from it, is never loaded: the test runs the program in a mount namespace of its own
# with an empty /proc, in a folder that holds a module of another version in each such place,
# which would say so were it loaded.
set -u
program=$(readlink -f "$1")
other=$2
from_bin=$3

if [ "$(id -u)" -ne 0 ] || ! unshare -m true 2>/dev/null; then
  echo "module_no_proc: skipped: a mount namespace with an empty /proc needs root and unshare -m"
  exit 77
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/here/$from_bin"
cp "$other" "$tmp/here/curvisca-desktop.so"
cp "$other" "$tmp/here/$from_bin/curvisca-desktop.so"
# without_proc COMMAND...: runs it in the folder, with an empty /proc and no display.
without_proc() {
  env -u DISPLAY -u WAYLAND_DISPLAY unshare -m sh -c 'mount -t tmpfs none /proc && cd "$0" && exec "$@"' "$tmp/here" "$@"
}
if ! without_proc "$program" --version >/dev/null 2>&1; then
  echo "module_no_proc: skipped: this build cannot start without /proc (the sanitizers read it)"
  exit 77
fi
code=0
without_proc "$program" --scale 1 >"$tmp/out" 2>"$tmp/err" || code=$?
status=0
[ "$code" -eq 1 ] || { echo "module_no_proc: exit code $code, not 1" >&2; status=1; }
if grep -q "is a window module of version" "$tmp/err"; then
  echo "module_no_proc: a module of the current folder was loaded:" >&2
  cat "$tmp/err" >&2
  status=1
fi
[ "$(wc -l <"$tmp/err")" -eq 1 ] || { echo "module_no_proc: not one line on stderr:" >&2; cat "$tmp/err" >&2; status=1; }
exit $status
