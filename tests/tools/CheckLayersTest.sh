#!/usr/bin/env bash
# The layer check on a small fixture tree: it passes on the clean tree and fails, naming the file
# and line, on each kind of breach planted in a copy of it.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
check="$here/../../tools/check-layers"
fixture="$here/check-layers-fixture"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

fresh() { rm -rf "$work/tree"; cp -R "$fixture" "$work/tree"; }

# expect_failure NAME EXPECTED-TEXT: the check fails and prints the expected text.
expect_failure() {
  local output
  if output="$("$check" --root "$work/tree" 2>&1)"; then
    echo "FAIL $1: the check passed"; failures=$((failures + 1)); return
  fi
  if ! grep -qF -- "$2" <<<"$output"; then
    echo "FAIL $1: expected '$2' in:"; echo "$output"; failures=$((failures + 1)); return
  fi
  echo "ok   $1"
}

fresh
if output="$("$check" --root "$work/tree" 2>&1)"; then echo "ok   clean tree passes"
else echo "FAIL clean tree: $output"; failures=$((failures + 1)); fi

fresh
printf '#include "mid/Mid.h"\n' >>"$work/tree/src/low/Low.h"
expect_failure "upward include" 'src/low/Low.h:6: low includes "mid/Mid.h" of mid'

fresh
printf '#include "high/High.cpp"\n' >>"$work/tree/src/top/Top.h"
expect_failure "include of the top library" 'src/top/Top.h:5: top includes "high/High.cpp" of high'

fresh
printf '#include "low/Low.h"\n' >>"$work/tree/src/high/High.cpp"
expect_failure "include of a library kept out" 'src/high/High.cpp:5: high includes "low/Low.h" of low, which the table keeps out of it'

fresh
sed -i 's#^top   top#top   mid/top#' "$work/tree/tools/layers.txt"
expect_failure "library folder inside another's" 'the folder of top, mid/top, must stand directly under src/'

fresh
sed -i 's#^mid   mid#mid   mid other#' "$work/tree/tools/layers.txt"
expect_failure "library of two folders" 'library mid needs one folder of its own'

fresh
sed -i 's/  DEPS low/  DEPS low high/' "$work/tree/src/mid/CMakeLists.txt"
expect_failure "upward link" 'src/mid/CMakeLists.txt:4: mid links high'

fresh
printf 'target_link_libraries(low PUBLIC mid)\n' >>"$work/tree/src/low/CMakeLists.txt"
expect_failure "link cycle" 'src/low/CMakeLists.txt:4: low links mid'

fresh
mkdir -p "$work/tree/src/stray"
printf '#pragma once\n' >"$work/tree/src/stray/Stray.h"
expect_failure "file of no library" 'src/stray/Stray.h:1: belongs to no library'

fresh
printf '#pragma once\n' >"$work/tree/src/Stray.h"
expect_failure "file directly under src/" 'src/Stray.h:1: belongs to no library'

fresh
printf '#include "stray/Stray.h"\n' >>"$work/tree/src/high/High.cpp"
mkdir -p "$work/tree/src/stray"
printf '#pragma once\n' >"$work/tree/src/stray/Stray.h"
expect_failure "include of no library" 'src/high/High.cpp:5: includes "stray/Stray.h", which belongs to no library'

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
