#!/usr/bin/env bash
# Fails when a file includes a header of a layer it may not see. The layers,
# bottom up: platform/ (the stand-ins for the Windows services), shared/ (what
# the programs share), gauges/ (the gauge programs' framework), then the
# programs (cmake/programs.txt), which never include one another. Tests of any
# module may use testsupport/; benchmarks may measure any engine. Within a
# module the windows sit above the rest: platform/ below platform/gui/,
# shared/ below shared/widgets/, a program's engine below its ui/ (and its
# main.cpp above both). Within a module no two folders include each other.
#   usage: check-layers.sh [ROOT]   (default: this tree)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=${1:-$(dirname "$here")}
cd "$root"
mapfile -t programs < <(sed -e 's/#.*//' -e '/^\s*$/d' cmake/programs.txt)

# module -> the include roots its product code may use (besides its own).
declare -A allowed=(
  [platform]=""
  [shared]="platform"
  [gauges]="shared platform"
  [testsupport]="shared platform"
  [fuzz]="shared platform"
)
for program in "${programs[@]}"; do allowed[$program]="gauges shared platform"; done

known=" platform shared gauges testsupport fuzz bench ${programs[*]} "

# Every #include "x/..." line of a folder: file:line:#include "...".
includes() {
  grep -rn --include='*.h' --include='*.cpp' -E '^\s*#\s*include "[^/"]+/' "$@" || true
}

status=0
for module in "${!allowed[@]}"; do
  [ -d "$module" ] || continue
  found=$(includes "$module" |
            awk -v ok=" $module ${allowed[$module]} " -v known="$known" '{
              target = $0; sub(/^[^"]*"/, "", target); sub(/\/.*/, "", target)
              file = $0; sub(/:.*/, "", file)
              if (index(ok, " " target " ")) next
              if (target == "testsupport" && file ~ /\/tests\//) next  # tests may use it
              if (!index(known, " " target " ")) next                   # a third-party header
              print "  " file " includes " target "/"
            }')
  if [ -n "$found" ]; then
    echo "layers: $module/ may include only ${allowed[$module]:-platform/ itself}:"
    echo "$found"
    status=1
  fi
done

# below TOP, outside UPPER: product code must not include UPPER/.
check_upper() {
  local top=$1 upper=$2
  [ -d "$top" ] || return 0
  local found
  found=$(includes "$top" | awk -v upper="$upper/" '{
            file = $0; sub(/:.*/, "", file)
            if (index(file, upper) == 1) next
            if (file ~ /(^|\/)(tests|fuzz|bench)\// || file ~ /^[^\/]+\/main\.cpp$/) next
            target = $0; sub(/^[^"]*"/, "", target); sub(/".*/, "", target)
            if (index(target, upper) == 1) print "  " file " includes " target
          }')
  if [ -n "$found" ]; then
    echo "layers: $top/ outside $upper/ may not include $upper/ (the windows sit above it):"
    echo "$found"
    status=1
  fi
}
check_upper platform platform/gui
check_upper shared shared/widgets
for program in "${programs[@]}"; do check_upper "$program" "$program/ui"; done

# Folders of one module in one direction: no two include each other, and a
# module with a written order (scripts/folder-order.txt) keeps to it.
sources() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files --cached --others --exclude-standard -- '*.h' '*.cpp'
  else
    find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||'
  fi
}
sources | python3 "$here/folder-loops.py" . "$here/folder-order.txt" || status=1

[ $status -ne 0 ] || echo "layers: every include goes down the layers (platform <- shared <- gauges <- programs; each module's windows on top)"
exit $status
