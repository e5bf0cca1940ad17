#!/usr/bin/env bash
# The whole suite on the simulated box: the logger (which starts its gauges
# and the depth panel), then every program it did not start, run for a while;
# prints each program's CPU time over the measured span as a share of one core,
# and the memory the suite holds at the end (resident, summed).
# Usage: bench/suite_cpu.sh [SECONDS] (build from KORVANE_BUILD_DIR or build/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin="${KORVANE_BUILD_DIR:-$root/build}/bin"
seconds=${1:-180}
export QT_QPA_PLATFORM=offscreen KORVANE_HID_BACKEND=fake KORVANE_FTDI_BACKEND=fake
HOME=$(mktemp -d) XDG_RUNTIME_DIR=$(mktemp -d)
export HOME XDG_RUNTIME_DIR
chmod 700 "$XDG_RUNTIME_DIR"
programs=(Scrivo Heftor Baromix Rivulon Calorin Ringmar Fathomel)
ours() { pgrep -u "$(id -u)" -f "^$bin/$1( |\$)" || true; }
stop() {
  for p in "${programs[@]}"; do pkill -u "$(id -u)" -f "^$bin/$p( |\$)" || true; done
  sleep 2
  for p in "${programs[@]}"; do pkill -9 -u "$(id -u)" -f "^$bin/$p( |\$)" || true; done
  rm -rf "$HOME" "$XDG_RUNTIME_DIR"
}
trap stop EXIT
"$bin/Scrivo" >/dev/null 2>&1 &
sleep 10
for p in "${programs[@]}"; do [ -n "$(ours "$p")" ] || "$bin/$p" >/dev/null 2>&1 & done
sleep 10
ticks() { for p in "${programs[@]}"; do for pid in $(ours "$p"); do awk -v p="$p" '{print p, $14 + $15}' "/proc/$pid/stat"; done; done; }
before=$(ticks)
sleep "$seconds"
after=$(ticks)
resident=$(for p in "${programs[@]}"; do for pid in $(ours "$p"); do awk '/^VmRSS/ {print $2}' "/proc/$pid/status"; done; done |
  awk '{kb += $1} END {printf "%.0f", kb / 1024}')
join <(sort <<<"$before") <(sort <<<"$after") |
  awk -v hz="$(getconf CLK_TCK)" -v s="$seconds" '
    { share = 100 * ($3 - $2) / hz / s; total += share; printf "%-9s %6.2f%%\n", $1, share }
    END { printf "suite     %6.2f%% of one core over %d s\n", total, s }'
echo "resident  ${resident} MB at the end"
