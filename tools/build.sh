#!/usr/bin/env bash
# Sets up the machine (everything: tools/setup.sh full) and configures and
# builds the native tree in build/, the long tests included.
# JOBS: the number of parallel build jobs (default: all cores).
set -euo pipefail
jobs=${JOBS:-$(nproc)}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash tools/setup.sh full
cmake -S . -B build -DVELQUAD_WERROR=ON -DVELQUAD_LONG_TESTS=ON >/dev/null
cmake --build build -j"$jobs" >/dev/null
