#!/usr/bin/env bash
# The main job: set up, build, install the R package into the project-local
# library build/Rlib and run the demo.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/build.sh"
bash "$root/tools/install-r-package.sh" "$root/build"
R_LIBS="$root/build/Rlib" Rscript "$root/tools/demo.R" "$root/build"
