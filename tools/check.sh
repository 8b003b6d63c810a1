#!/usr/bin/env bash
# Every test: the native tests and the R tests (through CTest); the native
# tests again in a build that asks for fused multiply-adds, whose results
# must not change by a bit; the installed C library and its examples; R CMD
# check of the package tarball; all of it under the sanitizers and valgrind;
# and a minute of fuzzing. Exits non-zero when any test fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash tools/build.sh
ctest --test-dir build --output-on-failure -j"$(nproc)"
bash tools/check-contraction.sh
bash tools/check-install.sh
bash tools/check-r-package.sh
bash tools/check-sanitizers.sh
bash tools/check-fuzz.sh
