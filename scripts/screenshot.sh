#!/usr/bin/env bash
# Usage: scripts/screenshot.sh PROGRAM [OUTPUT.png] [-- PROGRAM ARGUMENTS...]
# Runs build/bin/PROGRAM under a private Xvfb display on the simulated box,
# with the logger Scrivo publishing live data beside it (unless PROGRAM is the
# logger), waits a few seconds and saves the screen as a PNG (default
# screenshots/PROGRAM.png). Everything runs in a private world (IPC namespace,
# drive C:, runtime and config folders) removed at the end, and everything it
# started is stopped. Arguments after "--" go to the program. The depth
# panel Fathomel and the logger Scrivo are shot as their own windows, raised
# over the logger's gauges.
# The flow meter Rivulon, named without an output, is shot in both of its
# layouts: screenshots/Rivulon-wide.png (a window of 640 x 200) and
# screenshots/Rivulon-tall.png (300 x 360); KORVANE_SCREENSHOT_WINDOW=WxH
# places its window through its gauge file for any other shot.
# The pressure program Baromix, named without an output, is shot in both of
# its modes: screenshots/Baromix-round.png, then Baromix-digital.png after a
# double-click on the round face's read-out (scripts/xwindow.py); Baromix and its
# digital window are shot alone. Every gauge program's window is found by its
# process and shot alone.
# The report program KRReport, named without arguments, opens the recording
# that the logger makes on the simulated box in its first seconds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:?usage: scripts/screenshot.sh PROGRAM [OUTPUT.png] [-- PROGRAM ARGUMENTS...]}
shift
if [ "$program" = Rivulon ] && [ $# -eq 0 ]; then
  KORVANE_SCREENSHOT_WINDOW=640x200 "$0" Rivulon "$root/screenshots/Rivulon-wide.png"
  KORVANE_SCREENSHOT_WINDOW=300x360 exec "$0" Rivulon "$root/screenshots/Rivulon-tall.png"
fi
if [ "$program" = Baromix ] && [ $# -eq 0 ]; then
  KORVANE_SCREENSHOT_MODE=round "$0" Baromix "$root/screenshots/Baromix-round.png"
  KORVANE_SCREENSHOT_MODE=digital exec "$0" Baromix "$root/screenshots/Baromix-digital.png"
fi
out=$root/screenshots/$program.png
if [ $# -gt 0 ] && [ "$1" != -- ]; then
  out=$1
  shift
fi
[ $# -gt 0 ] && [ "$1" = -- ] && shift
program_args=("$@")
program_env=()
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
[ "$program" = Fathomel ] && screen=1024x700
[ "$program" = KRReport ] && screen=1024x700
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

if [ "$program" = Baromix ]; then
  # The pressure gauge opens at 512 x 512 from (256, 256).
  # The box plays a pressure on channel 2 (the factory transducer: 0 psi at
  # 0.3 V, 2000 psi at 4.5 V; 4096 units are 5 V) that rises to about 850 psi
  # and falls back to 650, so the needle stands below its maximum.
  screen=1024x800
  {
    for i in $(seq 0 20); do echo "analog 0 $((900 + i * 40)) 0 0"; echo "wait 100"; done
    for i in $(seq 1 10); do echo "analog 0 $((1700 - i * 34)) 0 0"; echo "wait 100"; done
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

# The flow meter's gauge file ("Rivulon.gauge", strings wide) with its window
# at 20,20 in the size asked for and the default decimals and units.
byte() { printf "$(printf '\\x%02x' "$1")"; }
le32() { byte $(($1 & 255)); byte $(($1 >> 8 & 255)); byte $(($1 >> 16 & 255)); byte $(($1 >> 24 & 255)); }
wide() {
  local text=$1 i
  byte 255; byte 254; byte 255; byte ${#text}
  for ((i = 0; i < ${#text}; i++)); do printf '%s' "${text:i:1}"; byte 0; done
}
rivulon_gauge() {
  local folder="$world/c/Vessikon/Korvane/Calibration/Flow Meter" field
  mkdir -p "$folder"
  {
    wide KORVANE_FLOW_GAUGE
    wide "Factory gauge"
    le32 1
    le32 118
    for field in 20 20 "$1" "$2" 0 3 3 114 64 114; do le32 "$field"; done
  } >"$folder/Rivulon.gauge"
}
if [ "$program" = Rivulon ] && [ -n "${KORVANE_SCREENSHOT_WINDOW:-}" ]; then
  rivulon_gauge "${KORVANE_SCREENSHOT_WINDOW%x*}" "${KORVANE_SCREENSHOT_WINDOW#*x}"
fi

# The depth panel on the simulated encoder box (two encoders): an encoder
# file whose two pages count 1000 pulses per metre from 1250 m (the primary
# page shows the secondary depth and the odometer), and a display file that
# shows the schematic and the depth track beside the odometer view in a
# window of the whole screen, with 12.3 km on the odometers and a 6 m tool.
le64() { le32 $(($1 & 0xFFFFFFFF)); le32 $(($1 >> 32 & 0xFFFFFFFF)); }
str8() { byte ${#1}; printf '%s' "$1"; }
fathomel_files() {
  local folder="$world/c/Vessikon/Korvane/Calibration/Fathomel" one=0x3FF0000000000000 i
  local depth0=0x4093880000000000 odometer=0x40C8000000000000 tool=0x4018000000000000 # 1250, 12288, 6.0
  mkdir -p "$folder"
  # page SHOW_SECONDARY SHOW_ODOMETER: 1000 pulses a metre from 1250 m down.
  page() {
    le32 1000; le32 0; le64 $depth0; le32 0; le64 $one; le32 0; le64 $one; le32 1; le32 0
    le64 $one; le32 1; le64 $one; le32 "$1"; le32 "$2"; le32 "$3"; le32 "$4"
  }
  {
    # each section: its end offset, version 1, the page; the primary page
    # with "Auto Detect LTU" at speed "Medium" (the simulated unit reads)
    le32 92; le32 1; page 1 1 1 2
    le32 184; le32 1; page 0 0 0 0xFFFFFFFF # the later pages take their defaults
  } >"$folder/Fathomel.Encoder"
  {
    str8 FATHOMEL_GAUGE
    str8 "Fathomel gauge"
    le32 0 # section end: patched below
    le32 1
    le32 0; le32 0; le32 1024; le32 700
    le64 0x3FE4000000000000; le64 0x3FC0000000000000; le32 0; le32 1 # 0.625, 0.125, panes shown
    for i in $(seq 5); do le32 0; done
    for i in $(seq 8); do byte 0; done
    printf 'Arial'; for i in $(seq 27); do byte 0; done
    le32 0; le32 1; le32 255; le32 0; le32 $((0x408000)); le32 $((0x804000))
    le32 0; str8 100m; str8 ""; str8 ""; le32 0
    le64 0; le64 $odometer; le64 $odometer # secondary offset, both odometers (m)
    le64 0; le64 $tool; le32 0; le32 0     # a tool string 6 m below the depth, in metres
  } >"$folder/Fathomel.Gauge"
  local size
  size=$(stat -c %s "$folder/Fathomel.Gauge")
  le32 "$size" | dd of="$folder/Fathomel.Gauge" bs=1 seek=30 conv=notrunc status=none
}
if [ "$program" = Fathomel ]; then
  # The logger would start a depth panel of its own on the acquisition box:
  # the panel starts first here and starts the logger itself.
  export KORVANE_HID_FAKE_BOX=encoder2
  fathomel_files
fi

# The report program opens a recording of the logger's: the logger records
# for a few seconds first, and its file is named on the report's command line.
if [ "$program" = KRReport ] && [ ${#program_args[@]} -eq 0 ]; then
  "$bin/Scrivo" >"$world/Scrivo.log" 2>&1 &
  started+=($!)
  recording=
  for _ in $(seq 300); do
    recording=$(find "$world/c" -iname '*.krr' -size +2k 2>/dev/null | head -n1 || true)
    [ -n "$recording" ] && break
    sleep 0.1
  done
  [ -n "$recording" ] || { echo "the logger recorded nothing: $(cat "$world/Scrivo.log")" >&2; exit 1; }
  program_args=("$recording")
fi

# The program starts first: the logger then adopts it instead of starting a
# second copy of its own (which would make this one end as a second instance).
env "${program_env[@]}" "$bin/$program" "${program_args[@]}" >"$world/$program.log" 2>&1 &
shot_pid=$!
started+=($shot_pid)
if [ "$program" != Scrivo ] && [ "$program" != Fathomel ] && [ -z "${recording:-}" ]; then
  sleep 1
  "$bin/Scrivo" >"$world/Scrivo.log" 2>&1 &
  started+=($!)
fi
sleep "$settle"
kill -0 "$shot_pid" 2>/dev/null || { echo "$program ended early:" >&2; cat "$world/$program.log" >&2; exit 1; }

if [ "$program" != Scrivo ] && [ "$program" != Fathomel ]; then
  # The logger starts its other gauge programs over it: bring it to the
  # front, found by its process (the windows are titled otherwise: "Flow
  # Meter", "Calorinmeter").
  "$root/scripts/xwindow.py" raise "pid:$shot_pid" || true
fi
if [ "$program" = Baromix ]; then
  if [ "${KORVANE_SCREENSHOT_MODE:-round}" = digital ]; then
    "$root/scripts/xwindow.py" dblclick "pid:$shot_pid" 256 357 # the round face's read-out
    sleep 1.5
  fi
fi
mkdir -p "$(dirname "$out")"
target=root
case $program in
  # The logger's gauge windows open over these (there is no window manager):
  # raise the program's main window and take that window alone.
  Fathomel)
    # The toolbar starts hidden: the View menu shows it.
    "$root/scripts/xwindow.py" keys "pid:$shot_pid" Alt+v t || true
    target=$("$root/scripts/xwindow.py" top "pid:$shot_pid")
    ;;
  Scrivo) target=$("$root/scripts/xwindow.py" top 'Korvane Logger') ;;
  KRReport) target=$("$root/scripts/xwindow.py" top 'KRReport*') ;;
  *) target=$("$root/scripts/xwindow.py" top "pid:$shot_pid") ;;
esac
sleep 0.5
import -display "$DISPLAY" -window "$target" "png:$out"
echo "$out"
