# Sourced by the package's tests: NAME is the test's name, and the package DEB, if named, must exist.
# need TOOL...: skips the test (exit 77) unless every TOOL is installed.
# fail MESSAGE: one line on stderr, then every non-empty log of the scratch folder, and exit 1.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
trap 'exit 1' HUP INT TERM

skip() {
  echo "$name: skipped: $*"
  exit 77
}

need() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps installs it)"
  done
}

fail() {
  echo "$name: $*" >&2
  for log in "$tmp"/*.log; do
    [ -s "$log" ] && { echo "$name: $(basename "$log"):" >&2; cat "$log" >&2; }
  done
  exit 1
}

[ -z "${deb:-}" ] || [ -f "$deb" ] || skip "no package at $deb (./dev deb builds it)"
