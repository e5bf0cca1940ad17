#!/usr/bin/env bash
# Configures and builds the suite into build/ (programs in build/bin).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVANE_BUILD_DIR:-$root/build}
cd "$root"
cmake --preset dev -B "$build" >/dev/null
cmake --build "$build" "$@"
