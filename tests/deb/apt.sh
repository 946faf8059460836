#!/bin/bash
# usage: apt.sh PACKAGE.deb
# Installs the package with apt as a user would, starts the installed program from its menu
# entry on a virtual X display and closes its window, then purges the package and wants every
# file it brought gone. Only as root, with apt, and where curvisca is not installed already
# (that installation is not this test's to replace).
set -u
name=deb-apt
deb=$(realpath "$1")
here=$(realpath "$(dirname "$0")")
. "$here/common.sh"
[ "$(id -u)" -eq 0 ] || skip "installing a package needs root"
need apt-get dpkg-query dpkg-deb xvfb-run openbox wmctrl xdotool
status() { dpkg-query -W -f='${db:Status-Status}' curvisca 2>/dev/null; }
[ -z "$(status)" ] || [ "$(status)" = not-installed ] || skip "curvisca is installed on this machine already ($(status))"

# What of the package's tree is there before: the shared folders. All else has to go again.
dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's|^\.||; s|/$||' >"$tmp/paths.txt"
present() { while read -r path; do [ -e "$path" ] && echo "$path"; done <"$tmp/paths.txt"; }
present >"$tmp/before.txt"

export DEBIAN_FRONTEND=noninteractive
apt() { apt-get -y -o DPkg::Lock::Timeout=60 "$@"; }
purge() { apt purge curvisca >"$tmp/purge.log" 2>&1; }
trap 'purge; rm -rf "$tmp"' EXIT
apt install --no-install-recommends "$deb" >"$tmp/apt-install.log" 2>&1 || fail "apt-get install $deb failed"
[ "$(status)" = installed ] || fail "after apt-get install, curvisca is $(status)"

desktop=/usr/share/applications/io.github.curvisca.Curvisca.desktop
[ -f "$desktop" ] || fail "no menu entry at $desktop"
xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -nolisten tcp" \
  bash "$here/window.sh" "$desktop" /usr/bin/curvisca >"$tmp/window.log" 2>&1 ||
  fail "the installed program did not open and close its window"

purge || fail "apt-get purge curvisca failed"
[ "$(status)" = not-installed ] || [ -z "$(status)" ] || fail "after apt-get purge, curvisca is $(status)"
present >"$tmp/after.txt"
diff "$tmp/before.txt" "$tmp/after.txt" >"$tmp/left-behind.log" || fail "apt-get purge left files of the package behind"
echo "$name: installed with apt, started from its menu entry, closed, and purged without a trace"
