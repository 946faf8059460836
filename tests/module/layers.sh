#!/bin/bash
# usage: layers.sh SRC_DIR
# Dependencies point down: a folder of src/ includes only folders on a lower row of this table
# (the program's own parts include each other), and nothing includes a front end or an entry.
set -u
src=$1
declare -A row=(
  [draw]=0 [sound]=0 [analysis]=0 [curves]=0 [vector]=0
  [media]=1 [platform]=1
  [surface]=2 [session]=2
  [figure]=3 [window]=3 [keys]=3 [numbers]=3 [screens]=3 [startup]=3 [exploration]=3
  [screen_picture]=3 [sheets]=3 [quiz]=3
  [headless]=4 [desktop]=4
  [app]=5 [web]=5 [template]=5
)
failures=0
for dir in "$src"/*/; do
  folder=$(basename "$dir")
  [ -n "${row[$folder]+set}" ] || { echo "layers: src/$folder has no row in tests/module/layers.sh"; failures=1; continue; }
  while IFS=: read -r file line include; do
    dep=$(sed -n 's/^#include "\([a-z_]*\)\/.*/\1/p' <<<"$include")
    [ -z "$dep" ] || [ "$dep" = "$folder" ] || [ -z "${row[$dep]+set}" ] && continue
    above=$((row[$dep] > row[$folder]))
    beside=$((row[$dep] == row[$folder] && row[$folder] != 3))
    if [ "$above" -eq 1 ] || [ "$beside" -eq 1 ]; then
      echo "layers: ${file#"$src"/}:$line includes $dep, which is not below $folder"
      failures=1
    fi
  done < <(grep -Hn '^#include "' "$dir"*.h "$dir"*.cpp 2>/dev/null)
done
exit $failures
