#!/usr/bin/env bash
# The tests again under the sanitizers; any report fails the check.
#  1. The native tests but the long grid, the fuzz replay included, built with
#     AddressSanitizer (LeakSanitizer with it) and UndefinedBehaviorSanitizer
#     in build-asan/. The heap probe's -Wl,--wrap of malloc and free works
#     there: the wrappers call the sanitizer's own malloc.
#  2. The native tests built with ThreadSanitizer in build-tsan/, for the
#     concurrency test above all.
#  3. The R tests against the package built with ASan and UBSan into
#     build-asan/Rlib, with the ASan runtime preloaded into the unsanitized
#     R (whose own allocations at exit are not leaks of ours: detect_leaks=0).
#  4. The hostile-input R test under valgrind memcheck, for reads of memory
#     that nothing wrote, against the plain package of build/Rlib (run
#     tools/build.sh and tools/install-r-package.sh first; check.sh does).
# JOBS: the number of parallel build jobs (default: all cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${JOBS:-$(nproc)}
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1

cmake -S . -B build-asan -DVELQUAD_WERROR=ON -DVELQUAD_R_TESTS=OFF \
  -DVELQUAD_SANITIZE=address,undefined >/dev/null
cmake --build build-asan -j"$jobs" >/dev/null
# The grid over the whole classical range (label "long") runs in the plain
# build only: under the sanitizers it would take the better part of an hour.
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-asan --output-on-failure -j"$jobs" -LE long

cmake -S . -B build-tsan -DVELQUAD_WERROR=ON -DVELQUAD_R_TESTS=OFF -DVELQUAD_SANITIZE=thread \
  >/dev/null
cmake --build build-tsan -j"$jobs" --target velquad_native_tests >/dev/null
# Without address randomisation: ThreadSanitizer's fixed memory layout
# cannot start under the large mmap randomisation of recent kernels.
setarch "$(uname -m)" -R build-tsan/tests/native/velquad_native_tests --gtest_brief=1

asan_runtime=$(gcc -print-file-name=libasan.so)
makevars=$root/build-asan/Makevars-sanitize
cat >"$makevars" <<'MK'
CXX17FLAGS = -g -O1 -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
LDFLAGS = -fsanitize=address,undefined
MK
export ASAN_OPTIONS=detect_leaks=0
LD_PRELOAD=$asan_runtime R_MAKEVARS_USER=$makevars bash tools/install-r-package.sh build-asan
if ! ldd build-asan/Rlib/velquad/libs/velquad.so | grep -q libasan; then
  echo "check-sanitizers: the R package was not built with AddressSanitizer" >&2
  exit 1
fi
LD_PRELOAD=$asan_runtime R_LIBS=$root/build-asan/Rlib \
  Rscript tools/run-r-tests.R tests/testthat
unset ASAN_OPTIONS

(cd tests/testthat && VELQUAD_MEMCHECK=1 R_LIBS=$root/build/Rlib R --vanilla -q --no-echo \
  -d "valgrind -q --error-exitcode=42 --leak-check=no" -f "$root/tools/hostile-test.R")
echo "check-sanitizers: ASan, UBSan, TSan and valgrind found nothing"
