#!/usr/bin/env bash
# Builds the source tarball of the R package as a user gets it and installs
# it into DIR/Rlib (DIR defaults to build). The tarball is left in DIR.
# With --vignette the tarball carries the built vignette, so that
# vignette("velquad") opens after the install; that needs knitr, rmarkdown
# and pandoc (tools/setup.sh full) and compiles the package once more.
# Usage: install-r-package.sh [--vignette] [DIR]
# JOBS: the number of parallel build jobs (default: all cores).
set -euo pipefail
jobs=${JOBS:-$(nproc)}
root=$(cd "$(dirname "$0")/.." && pwd)
vignette=--no-build-vignettes
if [ "${1:-}" = --vignette ]; then
  vignette=
  shift
fi
dir=$(mkdir -p "${1:-build}" && cd "${1:-build}" && pwd)
mkdir -p "$dir/Rlib"
cd "$dir"
# Without --vignette the vignette is left to tools/check-r-package.sh,
# which builds and runs it.
R CMD build --no-manual $vignette "$root" >"$dir/r-build.log" 2>&1 || { cat "$dir/r-build.log"; exit 1; }
tarball=$(ls -t velquad_*.tar.gz | head -n 1)
# A lock left by an interrupted install would refuse every later one.
rm -rf "$dir/Rlib/00LOCK-velquad"
# The sources compile in parallel, JOBS at once.
MAKEFLAGS=${MAKEFLAGS:--j$jobs} R CMD INSTALL --library="$dir/Rlib" "$tarball" \
  >"$dir/r-install.log" 2>&1 || { cat "$dir/r-install.log"; exit 1; }
