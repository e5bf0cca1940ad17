#!/usr/bin/env bash
# Usage: scripts/screenshot.sh PROGRAM [OUTPUT.png]
# Runs build/bin/PROGRAM under a private Xvfb display on the simulated box,
# with the logger Scrivo publishing live data beside it (unless PROGRAM is the
# logger), waits a few seconds and saves the screen as a PNG (default
# screenshots/PROGRAM.png). Everything runs in a private world (IPC namespace,
# drive C:, runtime and config folders) removed at the end, and everything it
# started is stopped.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:?usage: scripts/screenshot.sh PROGRAM [OUTPUT.png]}
out=${2:-$root/screenshots/$program.png}
bin=${KORVANE_BIN_DIR:-$root/build/bin}
settle=${KORVANE_SCREENSHOT_WAIT:-4}
[ -x "$bin/$program" ] || { echo "no $bin/$program: run scripts/build.sh first" >&2; exit 1; }
command -v Xvfb >/dev/null && command -v import >/dev/null || {
  echo "Xvfb or import missing: run scripts/setup.sh" >&2
  exit 1
}

world=$(mktemp -d)
started=()
stop_all() {
  local i
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do
    kill -TERM "${started[i]}" 2>/dev/null || true
    wait "${started[i]}" 2>/dev/null || true
  done
  rm -rf "$world"
}
trap stop_all EXIT

mkdir -p "$world/c" "$world/drives" "$world/config" "$world/run"
chmod 700 "$world/run"
export KORVANE_IPC_NAMESPACE="shot$$" KORVANE_DRIVE_C="$world/c" KORVANE_DRIVES="$world/drives"
export XDG_CONFIG_HOME="$world/config" XDG_RUNTIME_DIR="$world/run"
export KORVANE_HID_BACKEND=fake KORVANE_FTDI_BACKEND=fake QT_QPA_PLATFORM=xcb

screen=800x600
if [ "$program" = Heftor ]; then
  # The weight gauge opens at 512 x 512 from (256, 256). The box plays a
  # weight on channel 1 (0-5 V range: 4096 units; the factory transducer reads
  # 0 lbf at 0.517 V) that rises to about 900 lbf and falls back to 600, so
  # the needle stands below the maximum it reached.
  screen=1024x800
  {
    for i in $(seq 0 20); do echo "analog $((450 + i * 21)) 0 0 0"; echo "wait 100"; done
    for i in $(seq 1 10); do echo "analog $((870 - i * 20)) 0 0 0"; echo "wait 100"; done
  } >"$world/box.txt"
  export KORVANE_HID_FAKE_SCRIPT="$world/box.txt"
  settle=${KORVANE_SCREENSHOT_WAIT:-5}
fi

# Xvfb picks a free display and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 ${screen}x24 -nolisten tcp 3>"$world/display" 2>"$world/xvfb.log" &
started+=($!)
for _ in $(seq 100); do
  [ -s "$world/display" ] && break
  sleep 0.1
done
[ -s "$world/display" ] || { echo "Xvfb did not start: $(cat "$world/xvfb.log")" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$world/display")"

if [ "$program" != Scrivo ]; then
  "$bin/Scrivo" >"$world/Scrivo.log" 2>&1 &
  started+=($!)
  sleep 1
fi
"$bin/$program" >"$world/$program.log" 2>&1 &
started+=($!)
sleep "$settle"
kill -0 "${started[-1]}" 2>/dev/null || { echo "$program ended early:" >&2; cat "$world/$program.log" >&2; exit 1; }

mkdir -p "$(dirname "$out")"
import -display "$DISPLAY" -window root "png:$out"
echo "$out"
