#!/bin/bash
# usage: lint.sh PACKAGE.deb
# Debian's own checkers on the package: lintian on the .deb, and appstreamcli and
# desktop-file-validate on the tree it installs. Any error or warning fails; hints do not.
set -u
name=deb-lint
deb=$1
. "$(dirname "$0")/common.sh"
need lintian appstreamcli desktop-file-validate dpkg-deb

# Lintian says so when it runs as root; that line is not about the package.
lintian --fail-on error,warning --pedantic "$deb" >"$tmp/lintian.log" 2>&1 || fail "lintian finds errors or warnings"
grep -v "^running with root privileges" "$tmp/lintian.log" | grep . && fail "lintian has something to say"

dpkg-deb -x "$deb" "$tmp/root" || fail "dpkg-deb cannot extract the package"
# The tree: the AppStream data, and the menu entry its launchable names.
appstreamcli validate-tree --no-net --strict "$tmp/root" >"$tmp/appstream.log" 2>&1 ||
  fail "appstreamcli rejects the installed tree"
desktop=$(find "$tmp/root/usr/share/applications" -name '*.desktop')
[ "$(echo "$desktop" | wc -l)" -eq 1 ] || fail "the package holds not one menu entry but: $desktop"
desktop-file-validate "$desktop" >"$tmp/desktop.log" 2>&1 || fail "desktop-file-validate rejects $(basename "$desktop")"
# Its hint about two main categories stays: Curvisca belongs in the Education and Science menus.
grep -q ': warning: ' "$tmp/desktop.log" && fail "desktop-file-validate warns about $(basename "$desktop")"
echo "$name: lintian, appstreamcli validate-tree and desktop-file-validate accept the package"
