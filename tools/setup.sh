#!/usr/bin/env bash
# Installs what is needed from Debian's packages, and nothing when all of it
# is present. Needs root (or sudo) and apt only when something is missing.
# Usage: setup.sh [r|full]
#   r     the R package and its demo (tools/demo.sh): R with its build tools;
#   full  (the default) also the native build, the tests, the sanitizers,
#         the fuzzer, R CMD check with the vignette, and the benchmarks.
set -euo pipefail
profile=${1:-full}

# r-base-dev is R with the compilers and headers that building a package
# with compiled code needs.
r_packages=(r-base-dev)

# Recommended packages are not installed, so what R CMD check needs beyond
# base R (codetools, among the recommended R packages) is named here, with
# the vignette's builders (and qpdf, which --as-cran asks for once there
# are vignettes). GSL, Boost's headers and statmod are the
# benchmarks' peers, GSL and statmod also the accuracy table's
# (tools/accuracy-table.sh); statmod is a reference of the R tests, and GSL
# the library the install check links beside velquad.
full_packages=(
  "${r_packages[@]}"
  build-essential cmake pkg-config
  r-recommended r-cran-testthat r-mathlib
  r-cran-knitr r-cran-rmarkdown pandoc qpdf
  googletest libgtest-dev
  python3 python3-mpmath
  binutils
  tidy
  clang-14 libclang-rt-14-dev valgrind libasan8 libubsan1 libtsan2
  libbenchmark-dev libgsl-dev libboost-dev r-cran-statmod
)

case "$profile" in
  r) packages=("${r_packages[@]}") ;;
  full) packages=("${full_packages[@]}") ;;
  *)
    echo "setup: unknown profile '$profile' (r or full)" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}" >&2
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
  else
    echo "setup: missing packages (${missing[*]}) and not root; install them and rerun" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
if ! "${sudo[@]}" apt-get update -qq ||
   ! "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null; then
  echo "setup: could not install ${missing[*]} with apt-get; install them and rerun" >&2
  exit 1
fi
