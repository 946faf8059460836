#!/bin/bash
# usage: versions.sh DIST VERSION BUILT_PROGRAM NEWS_MD
# A release says one version: VERSION, project()'s, has to be NEWS.md's newest entry and stand
# in the built program's --version, in the package (its Version, changelog, AppStream data,
# manual page and unpacked program), in the browser page's about line, in the source tarball's
# folder, project() and NEWS.md, and in the notes, each with NEWS.md's date where it gives one.
# SHA256SUMS has to list every file of the release, each as it is.
set -u
name=deb-versions
dist=$1
version=$2
built=$3
news=$4
. "$(dirname "$0")/common.sh"
need dpkg dpkg-deb sha256sum tar gzip
export LC_ALL=C
[ -d "$dist" ] || skip "no release at $dist (the test deb-reproducible makes it)"

# says WHAT ACTUAL EXPECTED
says() {
  [ "$2" = "$3" ] || fail "$1 says \"$2\", not \"$3\""
}

heading=$(grep -m 1 '^## ' "$news")
[[ $heading =~ ^##\ ([^ ]+)\ \((.+)\)$ ]] || fail "NEWS.md's first heading \"$heading\" names no release"
[ "${BASH_REMATCH[1]}" = "$version" ] ||
  fail "NEWS.md's newest release is ${BASH_REMATCH[1]}, project()'s version $version: a release changes both"
date=${BASH_REMATCH[2]}
says "the built program's --version" "$("$built" --version 2>&1)" "curvisca $version"

(cd "$dist" && sha256sum --check --strict --quiet SHA256SUMS) >"$tmp/sha256sum.log" 2>&1 || fail "sha256sum -c rejects SHA256SUMS"
diff <(cd "$dist" && ls | grep -vx SHA256SUMS) <(awk '{print $2}' "$dist/SHA256SUMS" | sort) >"$tmp/unlisted.log" ||
  fail "SHA256SUMS does not list the release's files (< unlisted, > missing)"

deb=$dist/curvisca_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "the release holds no $(basename "$deb")"
says "the package's Version" "$(dpkg-deb --field "$deb" Version)" "$version"
dpkg-deb -x "$deb" "$tmp/root" || fail "dpkg-deb cannot extract $deb"
usr=$tmp/root/usr
says "the package's changelog" "$(gzip -dc "$usr/share/doc/curvisca/changelog.gz" | head -n 1)" \
  "curvisca ($version) unstable; urgency=medium"
says "the package's AppStream data" \
  "$(grep -m 1 '<release ' "$usr/share/metainfo/io.github.curvisca.Curvisca.metainfo.xml" | sed 's/^ *//')" \
  "<release version=\"$version\" date=\"$date\">"
says "the package's manual page" "$(gzip -dc "$usr/share/man/man6/curvisca.6.gz" | head -n 1)" \
  ".TH CURVISCA 6 $date \"Curvisca $version\" \"Games Manual\""
says "the packaged program's --version" "$("$usr/bin/curvisca" --version 2>&1)" "curvisca $version"

page=$dist/curvisca.html
cmp -s "$page" "$usr/share/curvisca/web/curvisca.html" || fail "the package carries another browser page than the release's"
says "the browser page's about line" "$(grep -o '<small id="about">[^<]*</small>' "$page")" \
  "<small id=\"about\">Curvisca $version</small>"

tarball=$dist/curvisca-$version.tar.gz
[ -f "$tarball" ] || fail "the release holds no $(basename "$tarball")"
says "the source tarball's folder" "$(tar -tzf "$tarball" | cut -d / -f 1 | sort -u)" "curvisca-$version"
says "the source tarball's project()" \
  "$(tar -xOzf "$tarball" "curvisca-$version/CMakeLists.txt" | grep -m 1 -o 'project(curvisca VERSION [^ ]*')" \
  "project(curvisca VERSION $version"
says "the source tarball's NEWS.md" "$(tar -xOzf "$tarball" "curvisca-$version/NEWS.md" | grep -m 1 '^## ')" \
  "## $version ($date)"

says "the release's notes" "$(head -n 1 "$dist/curvisca-$version-notes.md" 2>&1)" "## $version ($date)"
grep -q '<h2>SYNOPSIS' "$dist/curvisca.6.html" || fail "the manual as HTML has no SYNOPSIS"
echo "$name: the program, the package, the page, the tarball and the notes all say $version of $date"
