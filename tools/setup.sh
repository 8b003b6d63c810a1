#!/usr/bin/env bash
# Installs what the build and the tests need from Debian's packages, and
# nothing when all of it is present. Needs root (or sudo) and apt only when
# something is missing.
set -euo pipefail

# Recommended packages are not installed, so what R CMD check needs beyond
# base R (codetools, among the recommended R packages) is named here. GSL,
# Boost's headers and statmod are the benchmarks' peers.
packages=(
  build-essential cmake pkg-config
  r-base-dev r-recommended r-cran-testthat r-mathlib
  googletest libgtest-dev
  python3 python3-mpmath
  binutils
  tidy
  clang-14 libclang-rt-14-dev valgrind libasan8 libubsan1 libtsan2
  libbenchmark-dev libgsl-dev libboost-dev r-cran-statmod
)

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
