#!/bin/bash
# usage: files.sh PACKAGE.deb BUILT_PROGRAM VERSION
# What the package holds and how it works once unpacked: its file list against contents.txt,
# its control fields, its icons; then the unpacked program, run headless on a key script,
# has to draw what the build tree's program draws, and its manual page has to show.
set -u
name=deb-files
deb=$1
built=$2
version=$3
here=$(dirname "$0")
. "$here/common.sh"
need dpkg-deb man cmp od gzip

# Modes, owners and paths; sizes and dates change with every build.
dpkg-deb --contents "$deb" | awk '{print $1, $2, $6}' >"$tmp/contents.txt" || fail "dpkg-deb cannot list the package"
diff "$here/contents.txt" "$tmp/contents.txt" >"$tmp/contents-diff.log" ||
  fail "the package's files differ from tests/deb/contents.txt (< expected, > packaged)"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = curvisca ] || fail "the package is named $(field Package)"
[ "$(field Version)" = "$version" ] || fail "the package's version $(field Version) is not the project's $version"
# The libraries, each with the lowest version that dpkg-shlibdeps found, and the fonts.
depends=$(field Depends)
for package in hershey-fonts-data fonts-dejavu-core libsndfile1 "libcairo2 (>=" "libc6 (>=" "libgif7 (>=" "libisal2 (>=" "libsdl2-2.0-0 (>=" "libstdc++6 (>="; do
  grep -qF "$package" <<<"$depends" || fail "Depends lacks $package: $depends"
done

dpkg-deb -x "$deb" "$tmp/root" || fail "dpkg-deb cannot extract the package"
usr=$tmp/root/usr

# The browser page, as the web build made it.
cmp -s "$usr/share/curvisca/web/curvisca.html" "$(dirname "$deb")/../build-web/curvisca.html" ||
  fail "the packaged browser page is not build-web/curvisca.html"

# The menu entry's icon in every size the hicolor theme is given, each a PNG of its size.
icon=$(sed -n 's/^Icon=//p' "$usr"/share/applications/*.desktop)
for side in 48 128 256; do
  png=$usr/share/icons/hicolor/${side}x$side/apps/$icon.png
  header=$(od -An -tx1 -N24 "$png" | tr -d ' \n')
  [ "${header:0:16}" = "89504e470d0a1a0a" ] || fail "$png is not a PNG"
  [ "${header:32:16}" = "$(printf '%08x%08x' "$side" "$side")" ] || fail "$png is not $side x $side (IHDR $header)"
done
grep -q '<svg ' "$usr/share/icons/hicolor/scalable/apps/$icon.svg" || fail "no scalable icon $icon.svg"

# The unpacked program, run where it lies, against the build tree's.
keys=" 5cp1b"
"$usr/bin/curvisca" --version >"$tmp/version.txt" 2>"$tmp/version.log" || fail "the unpacked program fails --version"
[ "$(cat "$tmp/version.txt")" = "curvisca $version" ] || fail "--version says $(cat "$tmp/version.txt")"
"$usr/bin/curvisca" --headless --keys "$keys" --png "$tmp/unpacked.png" 2>"$tmp/unpacked.log" ||
  fail "the unpacked program fails the key script \"$keys\""
"$built" --headless --keys "$keys" --png "$tmp/built.png" 2>"$tmp/built.log" ||
  fail "the build tree's program fails the key script \"$keys\""
cmp -s "$tmp/unpacked.png" "$tmp/built.png" || fail "the unpacked program draws \"$keys\" otherwise than the build tree's"

# The manual page, compressed as Debian keeps it, shown by man without a warning.
page=$usr/share/man/man6/curvisca.6.gz
gzip -t "$page" || fail "the manual page is not gzip"
MANWIDTH=80 man --warnings -P cat -l "$page" >"$tmp/man.txt" 2>"$tmp/man-warnings.log" || fail "man cannot show $page"
[ -s "$tmp/man-warnings.log" ] && fail "man warns about the manual page"
grep -q "^SYNOPSIS" "$tmp/man.txt" || fail "man shows no SYNOPSIS"
grep -q "Curvisca $version" "$tmp/man.txt" || fail "the manual page does not name version $version"
echo "$name: the package holds the expected files, and its program draws as the build tree's"
