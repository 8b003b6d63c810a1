#!/usr/bin/env bash
# Sets up the machine (everything: tools/setup.sh full) and configures and
# builds the native tree in build/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash tools/setup.sh full
cmake -S . -B build -DVELQUAD_WERROR=ON >/dev/null
cmake --build build -j"$(nproc)" >/dev/null
