#!/usr/bin/env bash
# The main job: installs what the R package needs, builds and installs the
# package (without its vignette, whose builders the demo does not need) into
# the project-local library build/Rlib and runs the demo. The native build
# and the tests are tools/check.sh's.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup.sh" r
bash "$root/tools/install-r-package.sh" "$root/build"
R_LIBS="$root/build/Rlib" Rscript "$root/tools/demo.R" "$root/build"
