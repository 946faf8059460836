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
# What it looks for outside is SDL and the versioned symbols of the system's libraries (and
# the sanitizers' runtime in a sanitized build): nothing of the program.
undefined=$(nm -D --undefined-only "$module" | awk '{print $NF}' | grep -v '@' |
  grep -vE '^(SDL_|_ITM_|__gmon_start__$|__(asan|ubsan|lsan|sanitizer)_)')
if [ -n "$undefined" ]; then
  echo "module_exports: $module looks for symbols that neither SDL nor the system's libraries give:" >&2
  echo "$undefined" >&2
  exit 1
fi
