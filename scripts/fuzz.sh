#!/usr/bin/env bash
# Builds every fuzz harness with clang, libFuzzer and AddressSanitizer into
# build-fuzz/ and runs each for a bounded number of inputs over its seeds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVANE_FUZZ_BUILD_DIR:-$root/build-fuzz}
runs=${KORVANE_FUZZ_RUNS:-20000}
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ not found, skipped"
  exit 0
fi
cd "$root"
cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" --target korvane_fuzzers
failed=0
while IFS='=' read -r name corpus; do
  [ -n "$name" ] || continue
  work=$(mktemp -d)
  echo "fuzz: $name ($runs runs)"
  if ! ASAN_OPTIONS=detect_leaks=1 "$build/fuzzers/$name" -runs="$runs" -max_total_time=120 \
       -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$build/fuzzers/$name-" \
       "$work" "$corpus" >"$build/fuzzers/$name.log" 2>&1; then
    echo "fuzz: $name FAILED (see $build/fuzzers/$name.log)"
    tail -40 "$build/fuzzers/$name.log"
    failed=1
  fi
  rm -rf "$work"
done < "$build/fuzzers.txt"
exit $failed
