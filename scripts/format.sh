#!/usr/bin/env bash
# Formats every C++ source of the tree with the project's .clang-format.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
. scripts/sources.sh
korvane_sources | xargs -r -P "$(nproc)" -n 32 clang-format -i --style=file
