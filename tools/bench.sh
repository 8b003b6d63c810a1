#!/usr/bin/env bash
# Builds the benchmark suite in build-bench/ and runs it: the native
# benchmarks (Google Benchmark), a table of the ratios that matter, and the R
# entry points timed from R. Extra arguments go to the benchmark binary
# (e.g. --benchmark_filter=jacobi_array).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash tools/setup.sh
cmake -S . -B build-bench -DVELQUAD_WERROR=ON -DVELQUAD_BENCH=ON -DVELQUAD_R_TESTS=OFF >/dev/null
cmake --build build-bench -j"$(nproc)" --target velquad_bench >/dev/null
json=build-bench/bench.json
build-bench/bench/velquad_bench --benchmark_min_time=0.1 --benchmark_out="$json" \
  --benchmark_out_format=json "$@"
python3 bench/summary.py "$json"
if [ "$#" -eq 0 ]; then
  bash tools/install-r-package.sh build-bench
  R_LIBS="$root/build-bench/Rlib" Rscript bench/bench_entries.R
fi
