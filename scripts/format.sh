#!/usr/bin/env bash
# Formats every C++ source of the tree with the project's .clang-format.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
find platform shared gauges testsupport fuzz bench Scrivo Weight Pressure Flow Calorin Ringmar \
  Fathomel KRReport \( -name '*.h' -o -name '*.cpp' \) -print0 | xargs -0 clang-format -i --style=file
