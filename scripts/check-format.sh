#!/usr/bin/env bash
# Fails when a C++ source of the tree differs from what the project's
# .clang-format makes of it, and names the files. scripts/format.sh fixes them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
. scripts/sources.sh
command -v clang-format >/dev/null || { echo "format: clang-format is missing (scripts/setup.sh)"; exit 1; }
mapfile -t sources < <(korvane_sources)
# Batches on every core; a dry run names each place it would change.
mapfile -t bad < <(printf '%s\n' "${sources[@]}" |
  xargs -r -P "$(nproc)" -n 32 clang-format --style=file --dry-run 2>&1 |
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
if [ ${#bad[@]} -ne 0 ]; then
  echo "format: these files differ from .clang-format (run scripts/format.sh):"
  printf '  %s\n' "${bad[@]}"
  exit 1
fi
echo "format: ${#sources[@]} files as .clang-format has them"
