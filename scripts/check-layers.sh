#!/usr/bin/env bash
# Fails when a file includes a program folder's header from outside that
# program: what two programs need lives in platform/, shared/ or gauges/.
# Benchmarks may measure a program's engine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
programs=(Scrivo Weight Pressure Flow Calorin Ringmar Fathomel KRReport)
status=0
for program in "${programs[@]}"; do
  found=$(grep -rn --include='*.h' --include='*.cpp' "#include \"$program/" \
             platform shared gauges testsupport fuzz "${programs[@]}" |
           grep -v "^$program/" || true)
  if [ -n "$found" ]; then
    echo "layers: $program/ is included from outside it:"
    echo "$found" | sed 's/^/  /'
    status=1
  fi
done
[ $status -ne 0 ] || echo "layers: no program folder is included by another module"
exit $status
