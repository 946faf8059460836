#!/bin/bash
# usage: exports.sh MODULE
# The module's dynamic symbol table defines its entry point and nothing else.
set -u
module=$1
defined=$(nm -D --defined-only "$module" | awk '{print $NF}') || exit 1
if [ "$defined" != "curvisca_desktop_entry" ]; then
  echo "module_exports: $module defines more than its entry point:" >&2
  echo "$defined" >&2
  exit 1
fi
# Every symbol it needs (weak ones aside) is defined by a library it links: SDL, the C and C++
# runtimes, and the sanitizers' in a sanitized build. A symbol of the program would be found in
# none of them.
libraries=$(ldd "$module" | awk '$2 == "=>" && $3 ~ /^\// {print $3} $1 ~ /^\// {print $1}') || exit 1
# shellcheck disable=SC2086
provided=$(nm -D --defined-only $libraries 2>/dev/null | awk 'NF == 3 {sub(/@.*/, "", $3); print $3}' | sort -u)
needed=$(nm -D --undefined-only "$module" | awk '$1 != "w" && $1 != "v" {sub(/@.*/, "", $NF); print $NF}' | sort -u)
missing=$(comm -23 <(echo "$needed") <(echo "$provided"))
if [ -n "$missing" ]; then
  echo "module_exports: $module needs symbols that none of its libraries defines:" >&2
  echo "$missing" >&2
  exit 1
fi
