#!/usr/bin/env bash
# Builds the suite and its tests with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ and runs every test on that
# build. A finding ends the process that made it (-fno-sanitize-recover), so
# its test fails; a leak fails its test at the process's end (suppressions
# in scripts/lsan.supp, for libraries the project does not own only).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVANE_ASAN_BUILD_DIR:-$root/build-asan}
cd "$root"
cmake --preset asan -B "$build" >/dev/null
cmake --build "$build" "$@"
export QT_QPA_PLATFORM=offscreen KORVANE_HID_BACKEND=fake KORVANE_FTDI_BACKEND=fake
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1}
# Leaks are checked; only those inside libraries the project does not own are suppressed.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$build" -j"$(nproc)" --output-on-failure --timeout 900
