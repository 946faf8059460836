#!/bin/bash
# usage: reproducible.sh SOURCE_DIR KEEP_DIR
# Makes the release of SOURCE_DIR's last commit twice, each with ./dev release in a clone of its
# own, and wants the two dist/ folders to hold the same bytes. The second build differs from the
# first in what a builder may: the folder (deeper, with a longer path), the clock (400 days on,
# by faketime), the user (nobody) and the host name where the test runs as root, HOME, the
# umask of the checkout and of the build, the time zone and the locale. A file that differs is
# named, and within a package or a tarball the member that differs. The first release is left
# in KEEP_DIR for the test that reads the versions in it.
set -u
name=deb-reproducible
source=$(realpath "$1")
keep=$2
rm -rf "$keep"  # the test of the versions reads this run's release or none
here=$(realpath "$(dirname "$0")")
. "$here/common.sh"
need git faketime ar tar gzip cmp
export LC_ALL=C
commit=$(git -C "$source" rev-parse --verify HEAD 2>/dev/null) || skip "$source is not a git checkout"

# clone DIR UMASK: the commit, checked out in DIR with UMASK.
clone() {
  (umask "$2" && git clone --quiet --no-hardlinks "$source" "$1" && git -C "$1" checkout --quiet --detach "$commit") \
    >"$tmp/clone.log" 2>&1 || fail "cannot clone $source into $1"
}

# build_failed LOG WHAT: the build's last lines, since the whole log is long.
build_failed() {
  echo "$name: $2 failed; its last lines:" >&2
  tail -n 40 "$1" >&2
  exit 1
}

# tar_differs A B LABEL: what differs between two tar archives: the first entry whose name,
# mode, owner, size or time differs, and the first file whose bytes differ; else the
# compression alone.
tar_differs() {
  local a=$1 b=$2 label=$3 path found=""
  tar -tv --full-time -f "$a" >"$tmp/entries-a.txt" && tar -tv --full-time -f "$b" >"$tmp/entries-b.txt" ||
    { echo "$label: tar cannot list it"; return; }
  if ! cmp -s "$tmp/entries-a.txt" "$tmp/entries-b.txt"; then
    echo "$label: an entry differs: $(paste -d '|' "$tmp/entries-a.txt" "$tmp/entries-b.txt" | awk -F '|' '$1 != $2 { print; exit }')"
    found=yes
  fi
  rm -rf "$tmp/tar-a" "$tmp/tar-b"
  mkdir "$tmp/tar-a" "$tmp/tar-b"
  tar -xf "$a" -C "$tmp/tar-a" --warning=no-timestamp && tar -xf "$b" -C "$tmp/tar-b" --warning=no-timestamp ||
    { echo "$label: tar cannot extract it"; return; }
  while read -r path; do
    if [ -f "$tmp/tar-a/$path" ] && ! cmp -s "$tmp/tar-a/$path" "$tmp/tar-b/$path"; then
      echo "$label: member $path differs"
      return
    fi
  done < <(tar -tf "$a")
  [ -n "$found" ] || echo "$label: the same members, compressed otherwise"
}

# deb_differs A B: the package's ar members whose header (mode, owner, size, time) or bytes
# differ, and within an archive member the tar member.
deb_differs() {
  local a=$1 b=$2 label member
  label=$(basename "$a")
  rm -rf "$tmp/ar-a" "$tmp/ar-b"
  mkdir "$tmp/ar-a" "$tmp/ar-b"
  (cd "$tmp/ar-a" && ar x "$a") && (cd "$tmp/ar-b" && ar x "$b") || { echo "$label: ar cannot extract it"; return; }
  [ "$(ar t "$a")" = "$(ar t "$b")" ] || { echo "$label: other ar members: $(ar t "$a" | tr '\n' ' ')| $(ar t "$b" | tr '\n' ' ')"; return; }
  for member in $(ar t "$a"); do
    [ "$(ar tv "$a" "$member")" = "$(ar tv "$b" "$member")" ] ||
      echo "$label: $member's ar header differs: $(ar tv "$a" "$member") | $(ar tv "$b" "$member")"
    cmp -s "$tmp/ar-a/$member" "$tmp/ar-b/$member" && continue
    case $member in
      *.tar*) tar_differs "$tmp/ar-a/$member" "$tmp/ar-b/$member" "$label: $member" ;;
      *) echo "$label: member $member differs" ;;
    esac
  done
}

one=$tmp/one/curvisca
two=$tmp/second/in/a/deeper/folder/curvisca
clone "$one" 022
clone "$two" 077
mkdir -p "$tmp/one/home" "$tmp/second/home"

(cd "$one" && env -i PATH="$PATH" HOME="$tmp/one/home" TZ=UTC LC_ALL=C.UTF-8 ./dev release) >"$tmp/one.txt" 2>&1 ||
  build_failed "$tmp/one.txt" "the first ./dev release"

# Another user, on a host of another name, where the test may: both need root.
as_other=()
who="the same user on the same host, since another needs root"
if [ "$(id -u)" -eq 0 ] && id nobody >/dev/null 2>&1; then
  chmod 755 "$tmp"
  chown -R nobody "$tmp/second"
  as_other=(runuser -u nobody --)
  who="nobody"
  if unshare --uts true 2>/dev/null; then
    as_other=(unshare --uts -- sh -c 'hostname curvisca-rebuild && exec runuser -u nobody -- "$@"' sh)
    who="nobody on a host named curvisca-rebuild"
  fi
fi
"${as_other[@]}" env -i PATH="$PATH" HOME="$tmp/second/home" TZ=Pacific/Kiritimati LANG=C \
  FAKETIME_DONT_FAKE_MONOTONIC=1 faketime "+400 days" sh -c 'umask 077 && cd "$1" && ./dev release' sh "$two" \
  >"$tmp/two.txt" 2>&1 || build_failed "$tmp/two.txt" "the second ./dev release (as $who, 400 days on)"

(cd "$one/dist" && ls) >"$tmp/files-one.txt"
(cd "$two/dist" && ls) >"$tmp/files-two.txt"
diff "$tmp/files-one.txt" "$tmp/files-two.txt" >"$tmp/files.log" || fail "the two releases hold other files (< first, > second)"
differing=0
while read -r file; do
  a=$one/dist/$file
  b=$two/dist/$file
  cmp -s "$a" "$b" && continue
  differing=$((differing + 1))
  case $file in
    *.deb) what=$(deb_differs "$a" "$b") ;;
    *.tar.gz) what=$(tar_differs "$a" "$b" "$file") ;;
    *) what="$file differs from $(cmp "$a" "$b" | sed 's/.* differ: //')" ;;
  esac
  sed "s/^/$name: /" <<<"$what" >&2
done <"$tmp/files-one.txt"
[ "$differing" -eq 0 ] || fail "$differing of the release's files differ between the two builds"

# A build from the source tarball takes its times from the commit as a build from git does.
tarball=$(grep -x 'curvisca-.*\.tar\.gz' "$tmp/files-one.txt")
stamp=$(tar -xOzf "$one/dist/$tarball" "${tarball%.tar.gz}/cmake/commit-time.txt")
[ "$stamp" = "$(git -C "$source" log -1 --format=%ct "$commit")" ] ||
  fail "the source tarball's cmake/commit-time.txt holds \"$stamp\", not the commit's time"

cp -a "$one/dist" "$keep"
echo "$name: ${commit:0:12} released twice, by $(id -un) and by $who 400 days later, in other folders, the same bytes:"
cat "$one/dist/SHA256SUMS"
