#!/usr/bin/env bash
# Usage: scripts/screenshot.sh PROGRAM [OUTPUT.png] [-- PROGRAM ARGUMENTS...]
# Runs build/bin/PROGRAM under a private Xvfb display on the simulated box,
# with the logger Scrivo publishing live data beside it (unless PROGRAM is the
# logger), waits a few seconds and saves the screen as a PNG (default
# screenshots/PROGRAM.png). Everything runs in a private world (IPC namespace,
# drive C:, runtime and config folders) removed at the end, and everything it
# started is stopped. Arguments after "--" go to the program (e.g. Qt's
# "-geometry 640x200+20+20"). The flow meter Rivulon, named without an output,
# is shot twice: screenshots/Rivulon-wide.png and screenshots/Rivulon-tall.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:?usage: scripts/screenshot.sh PROGRAM [OUTPUT.png] [-- PROGRAM ARGUMENTS...]}
shift
if [ "$program" = Rivulon ] && [ $# -eq 0 ]; then
  "$0" Rivulon "$root/screenshots/Rivulon-wide.png" -- -geometry 640x200+20+20
  exec "$0" Rivulon "$root/screenshots/Rivulon-tall.png" -- -geometry 300x360+20+20
fi
out=$root/screenshots/$program.png
if [ $# -gt 0 ] && [ "$1" != -- ]; then
  out=$1
  shift
fi
[ $# -gt 0 ] && [ "$1" = -- ] && shift
program_args=("$@")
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

# Xvfb picks a free display and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$world/display" 2>"$world/xvfb.log" &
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
"$bin/$program" "${program_args[@]}" >"$world/$program.log" 2>&1 &
started+=($!)
sleep "$settle"
kill -0 "${started[-1]}" 2>/dev/null || { echo "$program ended early:" >&2; cat "$world/$program.log" >&2; exit 1; }

mkdir -p "$(dirname "$out")"
import -display "$DISPLAY" -window root "png:$out"
echo "$out"
