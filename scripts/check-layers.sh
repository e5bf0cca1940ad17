#!/usr/bin/env bash
# Fails when a file includes a header of a layer it may not see. The layers,
# bottom up: platform/ (the stand-ins for the Windows services), shared/ (what
# the programs share), gauges/ (the gauge programs' framework), then the
# programs, which never include one another. Tests of any module may use
# testsupport/; benchmarks may measure any engine.
#   usage: check-layers.sh [ROOT]   (default: this tree)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"
programs=(Scrivo Weight Pressure Flow Calorin Ringmar Fathomel KRReport)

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

status=0
for module in "${!allowed[@]}"; do
  [ -d "$module" ] || continue
  found=$(grep -rn --include='*.h' --include='*.cpp' -E '^\s*#\s*include "[^/"]+/' "$module" |
            awk -v ok=" $module ${allowed[$module]} " -v known="$known" '{
              target = $0; sub(/^[^"]*"/, "", target); sub(/\/.*/, "", target)
              file = $0; sub(/:.*/, "", file)
              if (index(ok, " " target " ")) next
              if (target == "testsupport" && file ~ /\/tests\//) next  # tests may use it
              if (!index(known, " " target " ")) next                   # a third-party header
              print "  " file " includes " target "/"
            }' || true)
  if [ -n "$found" ]; then
    echo "layers: $module/ may include only ${allowed[$module]:-platform/ itself}:"
    echo "$found"
    status=1
  fi
done
[ $status -ne 0 ] || echo "layers: every include goes down the layers (platform <- shared <- gauges <- programs)"
exit $status
