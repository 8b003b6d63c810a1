#!/usr/bin/env bash
# Every test: the native tests, the long ones included, and the R tests
# (through CTest); the native tests again in a build that asks for fused
# multiply-adds, whose results must not change by a bit; the installed C
# library and its examples; R CMD check of the package tarball; all of it
# under the sanitizers and valgrind; and a minute of fuzzing. Stops at the
# first step that fails and exits non-zero; ends with a summary of the steps,
# each with its time and its last line of output (the logs are in
# build/check-logs/). JOBS sets the parallel build and test jobs of every
# step (default: all cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
export JOBS=${JOBS:-$(nproc)}
logs=$root/build/check-logs
mkdir -p "$logs"

steps=(build tests contraction install r-package sanitizers fuzz)
declare -A command=(
  [build]="bash tools/build.sh"
  [tests]="ctest --test-dir build --output-on-failure -j$JOBS"
  [contraction]="bash tools/check-contraction.sh"
  [install]="bash tools/check-install.sh"
  [r-package]="bash tools/check-r-package.sh"
  [sanitizers]="bash tools/check-sanitizers.sh"
  [fuzz]="bash tools/check-fuzz.sh"
)
declare -A result

summary() {
  echo
  echo "check.sh summary (JOBS=$JOBS; logs in $logs):"
  for s in "${steps[@]}"; do
    printf '  %-12s %s\n' "$s" "${result[$s]:-not run}"
  done
}

for s in "${steps[@]}"; do
  echo "== $s: ${command[$s]}"
  start=$SECONDS
  status=0
  ${command[$s]} 2>&1 | tee "$logs/$s.log" || status=$?
  # ctest's count of the tests, or the step's own last line.
  last=$(grep -E 'tests passed|tests failed' "$logs/$s.log" | tail -n 1 || true)
  [ -n "$last" ] || last=$(grep -v '^\s*$' "$logs/$s.log" | tail -n 1 || true)
  last=${last:0:100}
  if [ "$status" -ne 0 ]; then
    result[$s]="FAILED after $((SECONDS - start)) s: $last"
    summary
    exit 1
  fi
  result[$s]="passed in $((SECONDS - start)) s: $last"
done
summary
