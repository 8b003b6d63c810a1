#!/usr/bin/env bash
# Builds the benchmark suite in build-bench/ and runs it: the native
# benchmarks (Google Benchmark, three repetitions on one core, the fastest
# counts), the summary table with the ratios that matter, and the R entry
# points timed from R. Extra arguments go to the benchmark binary (for example
# --benchmark_filter=jacobi_array); with any, the R part is skipped.
# BENCH_BEFORE=FILE.json adds a before/after comparison to the summary.
# JOBS: the number of parallel build jobs (default: all cores).
set -euo pipefail
jobs=${JOBS:-$(nproc)}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash tools/setup.sh
cmake -S . -B build-bench -DVELQUAD_WERROR=ON -DVELQUAD_BENCH=ON -DVELQUAD_R_TESTS=OFF >/dev/null
cmake --build build-bench -j"$jobs" --target velquad_bench >/dev/null
# One core, the last, unless BENCH_CPU names another: a run that moves
# between cores measures the machine's other load as much as the code.
pin=()
if command -v taskset >/dev/null 2>&1; then
  pin=(taskset -c "${BENCH_CPU:-$(($(nproc) - 1))}")
fi
json=build-bench/bench.json
"${pin[@]}" build-bench/bench/velquad_bench --benchmark_min_time=0.05 --benchmark_repetitions=3 \
  --benchmark_display_aggregates_only=true --benchmark_out="$json" \
  --benchmark_out_format=json "$@" >build-bench/bench.txt
python3 bench/summary.py "$json" ${BENCH_BEFORE:+"$BENCH_BEFORE"}
if [ "$#" -eq 0 ]; then
  echo
  echo "R entry points, microseconds per call:"
  bash tools/install-r-package.sh build-bench
  R_LIBS="$root/build-bench/Rlib" "${pin[@]}" Rscript bench/bench_entries.R
  echo
  echo "Interrupt latency, SIGINT to R's interrupt condition:"
  R_LIBS="$root/build-bench/Rlib" "${pin[@]}" Rscript bench/interrupt_latency.R
fi
