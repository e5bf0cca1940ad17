#!/usr/bin/env bash
# Installs what is missing, builds, runs the fuzz harnesses for a bounded
# number of inputs, then every test headless on the ordinary build (build/)
# and again on the sanitizer build (build-asan/, scripts/sanitize.sh; skipped
# with KORVANE_SANITIZE=0). CTest's summaries come last.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
"$root/scripts/fuzz.sh"
export QT_QPA_PLATFORM=offscreen KORVANE_HID_BACKEND=fake KORVANE_FTDI_BACKEND=fake
ctest --test-dir "${KORVANE_BUILD_DIR:-$root/build}" -j"$(nproc)" --output-on-failure --timeout 600
if [ "${KORVANE_SANITIZE:-1}" != 0 ]; then
  "$root/scripts/sanitize.sh"
fi
