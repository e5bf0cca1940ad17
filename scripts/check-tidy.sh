#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy: bugprone, performance, modernize-use-override)
# over the product code of an existing build (tests, benchmarks and fuzz
# harnesses are not product code): it reads the build's compile commands and
# the sources Qt generates in it. Any finding fails. Pass files to check only
# those; KORVANE_TIDY_JOBS sets how many run at once (default: every core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVANE_BUILD_DIR:-$root/build}
cd "$root"
if [ ! -f "$build/compile_commands.json" ]; then
  echo "tidy: no $build/compile_commands.json; build first (scripts/build.sh)"
  exit 1
fi
. scripts/sources.sh
if [ $# -gt 0 ]; then
  files=("$@")
else
  # The product sources that the build compiles (a source of a disabled part is not in it).
  mapfile -t files < <(python3 - "$build/compile_commands.json" "$root" <(korvane_product_sources) <<'PY'
import json, sys
root = sys.argv[2].rstrip('/') + '/'
product = {root + line.strip() for line in open(sys.argv[3]) if line.strip().endswith('.cpp')}
for path in sorted({entry['file'] for entry in json.load(open(sys.argv[1]))} & product):
    print(path)
PY
  )
fi
# Findings in the tree's own headers count, wherever they are included from.
folders=$(korvane_product_sources | grep / | cut -d/ -f1 | sort -u | paste -sd'|')
header_filter="^$root/($folders)/"
echo "tidy: ${#files[@]} files"
# GCC-only warning options in the compile commands mean nothing to clang.
printf '%s\n' "${files[@]}" |
  xargs -P "${KORVANE_TIDY_JOBS:-$(nproc)}" -n 8 clang-tidy -p "$build" --quiet --header-filter="$header_filter" --extra-arg=-Wno-unknown-warning-option \
    >"$build/tidy.log" 2>&1 || { grep -E 'warning:|error:' -A3 "$build/tidy.log" | head -200; echo "tidy: findings above"; exit 1; }
echo "tidy: no findings"
