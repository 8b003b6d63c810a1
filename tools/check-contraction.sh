#!/usr/bin/env bash
# The core must round every product and sum on its own, whatever flags the
# build adds. Build it with contraction requested everywhere and check that
# no fused multiply-add is emitted and that the native tests, with their
# exact expectations, still pass.
# JOBS: the number of parallel build jobs (default: all cores).
set -euo pipefail
jobs=${JOBS:-$(nproc)}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
flags="-O3 -mfma -ffp-contract=fast"
cmake -S . -B build-fma -DVELQUAD_WERROR=ON -DVELQUAD_R_TESTS=OFF -DVELQUAD_LONG_TESTS=ON \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS="$flags" >/dev/null
cmake --build build-fma -j"$jobs" >/dev/null
fused=$(objdump -d build-fma/libvelquad_core.a build-fma/velquad.so | grep -cE 'vfn?m(add|sub)[0-9]{3}' || true)
if [ "$fused" -ne 0 ]; then
  echo "check-contraction: $fused fused multiply-add instructions in the core built with $flags" >&2
  exit 1
fi
echo "check-contraction: no fused multiply-add in the core built with $flags"
if grep -qw fma /proc/cpuinfo; then
  ctest --test-dir build-fma --output-on-failure -j"$jobs"
else
  echo "check-contraction: this processor has no FMA; the tests of that build are skipped"
fi
