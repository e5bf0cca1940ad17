#!/usr/bin/env bash
# Installs what is missing, builds, runs the fuzz harnesses for a bounded
# number of inputs, then every test headless (CTest's summary comes last).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
"$root/scripts/fuzz.sh"
export QT_QPA_PLATFORM=offscreen KORVANE_HID_BACKEND=fake KORVANE_FTDI_BACKEND=fake
ctest --test-dir "${KORVANE_BUILD_DIR:-$root/build}" -j"$(nproc)" --output-on-failure --timeout 600
