#!/bin/bash
# usage: install.sh CMAKE BUILD_DIR
# Installs the build into a scratch prefix, checks what lands there, and starts the installed
# program as a desktop would, from its menu entry's Exec line, on a virtual X display under a
# window manager; then asks the window to close as a user would and wants exit code 0.
set -u
. "$(dirname "$0")/../support/await_exit.sh"
. "$(dirname "$0")/../support/xvfb.sh"
. "$(dirname "$0")/../support/window_manager.sh"
cmake=$1
build=$2

for tool in Xvfb openbox wmctrl xdotool desktop-file-validate groff man; do
  if ! command -v "$tool" >/dev/null; then
    echo "install: skipped: $tool is not installed (scripts/install-deps installs it)"
    exit 77
  fi
done

readonly bound=20  # seconds any one wait may take
tmp=$(mktemp -d)
prefix=$tmp/prefix
xvfb=""
wm=""
program=""

trap end_window_test EXIT
trap 'exit 1' HUP INT TERM

fail() {
  echo "install: $*" >&2
  for log in "$tmp"/*.log; do
    [ -s "$log" ] && { echo "install: $(basename "$log"):" >&2; cat "$log" >&2; }
  done
  exit 1
}

"$cmake" --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1 || fail "cmake --install failed"

bin=$prefix/bin/curvisca
desktop=$prefix/share/applications/io.github.curvisca.Curvisca.desktop
man_page=$prefix/share/man/man6/curvisca.6
[ -x "$bin" ] || fail "no program at $bin"
[ -f "$desktop" ] || fail "no menu entry at $desktop"
[ -f "$man_page" ] || fail "no manual page at $man_page"

# The menu entry: valid, and with the fields a desktop needs to list and start the program.
desktop-file-validate "$desktop" >"$tmp/validate.log" 2>&1 || fail "desktop-file-validate rejects the menu entry"
# A key of the entry's own group, before its actions.
entry() { sed -n "/^\[Desktop Entry\]/,/^\[Desktop Action/s/^$1=//p" "$desktop"; }
for field in "Type=Application" "Name=Curvisca" "Exec=curvisca" "Icon=curvisca" "Terminal=false" \
  "Categories=Education;Science;Math;"; do
  [ "$(entry "${field%%=*}")" = "${field#*=}" ] || fail "the menu entry lacks $field"
done
for comment in "Comment" "Comment\[en\]" "Comment\[it\]"; do
  [ -n "$(entry "$comment")" ] || fail "the menu entry has no $comment"
done
[ "$(entry "Comment\[it\]")" != "$(entry "Comment\[en\]")" ] || fail "the Italian comment is the English one"
# Its actions open the exploration and the quiz straight after the title.
[ "$(sed -n '/^\[Desktop Action esplora\]/,/^\[/s/^Exec=//p' "$desktop")" = "curvisca --esplora" ] ||
  fail "the menu entry has no action Esplora that starts curvisca --esplora"
[ "$(sed -n '/^\[Desktop Action quiz\]/,/^\[/s/^Exec=//p' "$desktop")" = "curvisca --quiz" ] ||
  fail "the menu entry has no action Quiz that starts curvisca --quiz"

# The icon the entry names: a PNG of 256 x 256 pixels, as its folder says.
icon=$prefix/share/icons/hicolor/256x256/apps/$(entry Icon).png
[ -f "$icon" ] || fail "no icon at $icon"
header=$(od -An -tx1 -N24 "$icon" | tr -d ' \n')
[ "${header:0:16}" = "89504e470d0a1a0a" ] || fail "the icon is not a PNG"
[ "${header:32:16}" = "0000010000000100" ] || fail "the icon is not 256 x 256 (IHDR $header)"

# The manual page as installed, against the installed program's --help.
bash "$(dirname "$0")/manual.sh" "$bin" "$man_page" || fail "the installed manual page"

# A display of its own, with a window manager on it to carry the close request.
start_xvfb "$tmp" 1280x1024 || fail "Xvfb did not start"
start_window_manager "$tmp/openbox.log" "$bound" || fail "openbox did not start"

# The Exec line as a desktop runs it: split into words, the program looked up on PATH.
read -ra command <<<"$(entry Exec)"
PATH="$prefix/bin:$PATH" "${command[@]}" >"$tmp/program.log" 2>&1 &
program=$!
window=$(timeout "$bound" xdotool search --sync --onlyvisible --name '^Curvisca$' | head -n 1)
[ -n "$window" ] || fail "no window named Curvisca appeared"
[ "$(readlink "/proc/$program/exe")" = "$(readlink -f "$bin")" ] || fail "the Exec line started $(readlink "/proc/$program/exe"), not $bin"

code=0
close_curvisca "$program" "$bound" || code=$?
[ "$code" -eq 125 ] && fail "wmctrl cannot ask the window to close"
[ "$code" -eq 124 ] && fail "the program did not end when its window was asked to close"
program=""
[ "$code" -eq 0 ] || fail "the program ended with exit code $code when its window was closed"
[ -f "$prefix/lib/curvisca/curvisca-desktop.so" ] || fail "no window module at lib/curvisca/curvisca-desktop.so"

# The README's uninstall: every file goes, and so does every folder it leaves empty.
xargs rm <"$build/install_manifest.txt" || fail "removing the installed files failed"
xargs -n1 dirname <"$build/install_manifest.txt" | sort -ru | xargs rmdir -p --ignore-fail-on-non-empty ||
  fail "removing the emptied folders failed"
[ -e "$prefix" ] && fail "the uninstall left behind: $(cd "$prefix" && find . -mindepth 1 | tr '\n' ' ')"
echo "install: installed into a scratch prefix, started from its menu entry and closed with exit code 0"
