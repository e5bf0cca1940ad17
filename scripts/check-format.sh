#!/usr/bin/env bash
# Fails when a C++ source of the tree differs from what the project's
# .clang-format makes of it, and names the files. scripts/format.sh fixes them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
mapfile -t sources < <(find platform shared gauges testsupport fuzz bench Scrivo Weight Pressure Flow \
  Calorin Ringmar Fathomel KRReport -name '*.h' -o -name '*.cpp' | sort)
bad=()
for file in "${sources[@]}"; do
  clang-format --style=file "$file" | cmp -s - "$file" || bad+=("$file")
done
if [ ${#bad[@]} -ne 0 ]; then
  echo "format: these files differ from .clang-format (run scripts/format.sh):"
  printf '  %s\n' "${bad[@]}"
  exit 1
fi
echo "format: ${#sources[@]} files as .clang-format has them"
