#!/usr/bin/env bash
# The accuracy of the rules of any size against 40-digit references, as
# Markdown tables (tools/accuracy_table.py): builds the dump program in
# build/ (BUILD=DIR for another tree), then measures. The references are
# cached in $BUILD/accuracy-table/, so a rerun measures the library as it
# is now in a minute or two; the first run takes some minutes.
# JOBS: parallel jobs (default 4). Extra arguments go to the script
# (--quick: up to Q = 10^4; --no-peers: without GSL's and statmod's rules).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build}
jobs=${JOBS:-4}
cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" -j"$jobs" --target velquad_rule_dump >/dev/null
# GSL's rules for the peers' table (tools/accuracy_peers.py), where GSL is
# installed; statmod is run from R.
peer=$build/accuracy-table/gsl_rule_dump
if pkg-config --exists gsl 2>/dev/null && [ "$root/tools/gsl_rule_dump.c" -nt "$peer" ]; then
  mkdir -p "$build/accuracy-table"
  # shellcheck disable=SC2046  # pkg-config's flags are words
  cc -O2 -Wall -Wextra -o "$peer" "$root/tools/gsl_rule_dump.c" $(pkg-config --cflags --libs gsl)
fi
# The first Python with mpmath: the one on PATH, else Debian's.
python=python3
if ! python3 -c 'import mpmath' 2>/dev/null && [ -x /usr/bin/python3 ]; then
  python=/usr/bin/python3
fi
exec "$python" "$root/tools/accuracy_table.py" --build "$build" -j "$jobs" "$@"
