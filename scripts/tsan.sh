#!/usr/bin/env bash
# By hand, not in CI: builds the threaded tests with clang and ThreadSanitizer
# into build-tsan/ and runs them. scripts/tsan.supp holds the known false
# positives of Qt's queued calls (Qt itself is not instrumented, so TSan does
# not see the locks of its event queue). Pass test executables to run only
# those.
#
# clang 14's ThreadSanitizer stops with an internal CHECK in ForkAfter when
# QProcess starts a child from a threaded test, so each test runs on its own
# and one that ends that way is counted as skipped, not failed; their threads
# are the same ones the in-process tests exercise.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVANE_TSAN_BUILD_DIR:-$root/build-tsan}
tests=("$@")
if [ ${#tests[@]} -eq 0 ]; then
  tests=(platform_shm_tests platform_notices_tests platform_event_tests platform_pipe_tests
         shared_blocks_tests shared_devices_tests gauges_reading_tests scrivo_app_tests
         scrivo_engine_tests scrivo_program_tests)
fi
cd "$root"
cmake --preset tsan -B "$build" >/dev/null
cmake --build "$build" --target Scrivo "${tests[@]}"
export QT_QPA_PLATFORM=offscreen KORVANE_HID_BACKEND=fake KORVANE_FTDI_BACKEND=fake
export TSAN_OPTIONS="suppressions=$root/scripts/tsan.supp halt_on_error=1 second_deadlock_stack=1"
failed=0
skipped=0
for test in "${tests[@]}"; do
  echo "tsan: $test"
  mapfile -t cases < <("$build/tests/$test" --gtest_list_tests |
                       awk '/^[^ ]/ {suite=$1} /^  / {print suite $1}')
  for case in "${cases[@]}"; do
    if output=$("$build/tests/$test" --gtest_brief=1 --gtest_filter="$case" 2>&1); then
      continue
    fi
    if grep -q 'CHECK failed' <<<"$output" && grep -q 'ForkAfter' <<<"$output"; then
      skipped=$((skipped + 1))
      echo "tsan: $case skipped (starts a process)"
    else
      failed=1
      echo "$output"
    fi
  done
done
echo "tsan: done, $skipped tests skipped because they start processes"
exit $failed
