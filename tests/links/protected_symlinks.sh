#!/bin/bash
# usage: protected_symlinks.sh CURVISCA
# A link is followed as the kernel follows it for a shell, with its checks: under Debian's
# fs.protected_symlinks=1, root's --png through a link that another user made in a sticky,
# world-writable folder is refused as a shell's > is, and the file the link names, in a folder
# only root can read, keeps its bytes. The value of the setting is put back after the run.
set -u
curvisca=$1

if [ "$(id -u)" -ne 0 ]; then
  echo "links-protected: skipped: setting fs.protected_symlinks and making a link of another user need root"
  exit 77
fi
if ! earlier=$(sysctl -n fs.protected_symlinks 2>/dev/null) || ! sysctl -qw fs.protected_symlinks=1 2>/dev/null; then
  echo "links-protected: skipped: fs.protected_symlinks cannot be set here"
  exit 77
fi
tmp=$(mktemp -d)
trap 'sysctl -qw fs.protected_symlinks="$earlier"; rm -rf "$tmp"' EXIT
failures=0
fail() {
  echo "links-protected: $*"
  failures=1
}

mkdir -m 700 "$tmp/private"
echo "root's secret" >"$tmp/private/secret"
mkdir -m 1777 "$tmp/shared"
ln -s "$tmp/private/secret" "$tmp/shared/out.png"
chown -h nobody "$tmp/shared/out.png"

sh -c "echo x >'$tmp/shared/out.png'" 2>/dev/null && fail "a shell's > went through the link: the setting is not in force"
code=0
"$curvisca" --headless --keys " 1" --png "$tmp/shared/out.png" 2>"$tmp/err" || code=$?
[ "$code" -eq 1 ] || fail "the run through the link ended with $code, not 1"
[ "$(cat "$tmp/err")" = "curvisca: cannot write $tmp/shared/out.png: Permission denied" ] ||
  fail "the run said: $(cat "$tmp/err")"
[ "$(cat "$tmp/private/secret")" = "root's secret" ] || fail "the file the link names was replaced"
[ "$(ls -A "$tmp/private" "$tmp/shared" | tr '\n' ' ')" = "$tmp/private: secret  $tmp/shared: out.png " ] ||
  fail "files were left: $(ls -A "$tmp/private" "$tmp/shared" | tr '\n' ' ')"

# A link of root's own in that folder is followed, as a shell's > follows it.
ln -s "$tmp/private/secret" "$tmp/shared/own.png"
"$curvisca" --headless --keys " 1" --png "$tmp/shared/own.png" || fail "root's own link was refused"
[ "$(head -c 4 "$tmp/private/secret" | tail -c 3)" = "PNG" ] || fail "root's own link did not write the file it names"
exit "$failures"
