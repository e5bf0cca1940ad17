#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy: bugprone, performance, modernize-use-override)
# over the product code of an existing build (tests, benchmarks and fuzz
# harnesses are not product code). Any finding fails. Pass files to check
# only those.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVANE_BUILD_DIR:-$root/build}
cd "$root"
if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(python3 - "$build/compile_commands.json" "$root" <<'PY'
import json, re, sys
root = sys.argv[2].rstrip('/') + '/'
modules = 'platform|shared|gauges|Scrivo|Weight|Pressure|Flow|Calorin|Ringmar|Fathomel|KRReport'
for entry in json.load(open(sys.argv[1])):
    path = entry['file']
    rel = path[len(root):] if path.startswith(root) else ''
    if re.match(rf'({modules})/', rel) and not re.search(r'/(tests|bench|fuzz)/|_autogen/', rel):
        print(path)
PY
  )
fi
echo "tidy: ${#files[@]} files"
# GCC-only warning options in the compile commands mean nothing to clang.
printf '%s\n' "${files[@]}" |
  xargs -P "$(nproc)" -n 8 clang-tidy -p "$build" --quiet --extra-arg=-Wno-unknown-warning-option \
    >"$build/tidy.log" 2>&1 || { grep -E 'warning:|error:' -A3 "$build/tidy.log" | head -200; echo "tidy: findings above"; exit 1; }
echo "tidy: no findings"
