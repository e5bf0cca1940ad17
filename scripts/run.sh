#!/usr/bin/env bash
# Installs what is missing, builds the eight programs (not the tests, fuzz
# harnesses and benchmarks: scripts/build.sh builds those) and starts the
# logger Scrivo (which starts its gauge programs). Without the USB
# acquisition box it runs on the simulated box. CMAKE_BUILD_PARALLEL_LEVEL=N
# limits the build to N jobs (default: one per core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" --target korvane_programs
if [ -z "${KORVANE_HID_BACKEND:-}" ]; then
  if grep -qis 'HID_ID=.*:0000F0F0:' /sys/class/hidraw/*/device/uevent 2>/dev/null; then
    export KORVANE_HID_BACKEND=hidapi
  else
    echo "No acquisition box found: running on the simulated box."
    export KORVANE_HID_BACKEND=fake
  fi
fi
exec "${KORVANE_BUILD_DIR:-$root/build}/bin/Scrivo" "$@"
