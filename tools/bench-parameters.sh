#!/usr/bin/env bash
# The benchmark rows of the rules at large and skewed parameters
# (rule/parameters/... in bench/bench_peers.cpp: jac_rule_gj,
# jac_prob_rule_gj and GSL at (0, 0), (40, 3), (1000, 10), (1e4, 1e4)) and
# statmod's rules from R (bench/parameters_statmod.R), on one core
# (BENCH_CPU, default the last), the median of five repetitions; prints
# bench/parameters_table.py's Markdown table. Output in build-bench/.
# JOBS: parallel build jobs (default 4). NO_R=1 skips statmod.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake -S . -B build-bench -DVELQUAD_WERROR=ON -DVELQUAD_BENCH=ON -DVELQUAD_R_TESTS=OFF >/dev/null
cmake --build build-bench -j"${JOBS:-4}" --target velquad_bench >/dev/null
pin=()
if command -v taskset >/dev/null 2>&1; then
  pin=(taskset -c "${BENCH_CPU:-$(($(nproc) - 1))}")
fi
json=build-bench/parameters.json
"${pin[@]}" build-bench/bench/velquad_bench --benchmark_filter='rule/parameters/' --benchmark_min_time=0.05 \
  --benchmark_repetitions=5 --benchmark_display_aggregates_only=true --benchmark_out="$json" \
  --benchmark_out_format=json >build-bench/parameters.txt
peers=()
if [ -z "${NO_R:-}" ] && Rscript -e 'quit(status = !requireNamespace("statmod", quietly = TRUE))' 2>/dev/null; then
  "${pin[@]}" Rscript bench/parameters_statmod.R >build-bench/parameters_statmod.csv
  peers=(build-bench/parameters_statmod.csv)
fi
python3 bench/parameters_table.py "$json" "${peers[@]}"
