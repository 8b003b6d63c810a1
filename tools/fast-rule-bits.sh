#!/usr/bin/env bash
# The bits of the fast rules of one build: builds the core in BUILD (default
# build-bits/, configured without R and tests), links tools/fast_rule_bits.cpp
# against it and writes one line per rule (tools/fast_rule_bits.cpp) to
# stdout. Two trees compared: run it in each and diff the outputs.
# JOBS sets the parallel build and the number of threads (default: all cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
src=${SRC:-$root}
build=${BUILD:-$src/build-bits}
jobs=${JOBS:-$(nproc)}
cmake -S "$src" -B "$build" -DVELQUAD_WITH_R=OFF -DVELQUAD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target velquad_core >/dev/null
c++ -std=c++17 -O2 -I"$src/include" "$root/tools/fast_rule_bits.cpp" "$build/libvelquad_core.a" \
  -lRmath -lm -pthread -o "$build/fast_rule_bits"
"$build/fast_rule_bits" "$jobs"
