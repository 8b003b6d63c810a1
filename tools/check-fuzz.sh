#!/usr/bin/env bash
# Fuzzes the core for a bounded time (FUZZ_SECONDS, default 60) with
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer, starting from
# the kept cases in fuzz/corpus. New interesting inputs go to
# build-fuzz/corpus, a failing one to build-fuzz/crash-*; copy that into
# fuzz/corpus once it is fixed, so that the normal test run replays it.
# Exits non-zero on any fault, leak or sanitizer report.
# JOBS: the number of parallel build jobs (default: all cores).
set -euo pipefail
jobs=${JOBS:-$(nproc)}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${FUZZ_SECONDS:-60}
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_C_COMPILER=clang-14 \
  -DVELQUAD_WERROR=ON -DVELQUAD_R_TESTS=OFF -DVELQUAD_FUZZ=ON \
  -DVELQUAD_SANITIZE=address,undefined >/dev/null
cmake --build build-fuzz -j"$jobs" --target velquad_fuzz >/dev/null
mkdir -p build-fuzz/corpus
log=build-fuzz/fuzz.log
# R's math library reports gamma's overflow on stderr; that is not a fault.
status=0
(cd build-fuzz && ./fuzz/velquad_fuzz -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=4096 -print_final_stats=1 -artifact_prefix="$root/build-fuzz/" corpus "$root/fuzz/corpus") \
  >"$log" 2>&1 || status=$?
grep -v "value out of range in 'gammafn'" "$log" | tail -n 30
runs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' || echo 0)
if [ "$status" -ne 0 ]; then
  echo "check-fuzz: FAILED after $runs executions (exit $status); see $log" >&2
  exit 1
fi
echo "check-fuzz: $runs executions in ${seconds}s, no fault"
