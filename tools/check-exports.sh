#!/usr/bin/env bash
# The shared library exports exactly its public interface: the routines
# declared in include/velquad.h, and for the R module also the entry points
# of src/host/entry_points.h, the table callMethods and R_init_velquad.
# Usage: check-exports.sh LIBRARY [--r-module]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
lib=$1
expected=$(grep -oE '\b(jac|gsl)_[a-zA-Z0-9_]+ *\(' "$root/include/velquad.h" | tr -d ' (' | sort -u)
if [ "${2:-}" = --r-module ]; then
  # Rows named R_kind_##f stand for one entry point per family of
  # VELQUAD_FAMILIES.
  families=$(sed -nE 's/^#define VELQUAD_FAMILIES\(X\) (.*)/\1/p' "$root/include/velquad.h" |
    grep -oE 'X\([a-z]+\)' | sed -E 's/X\((.*)\)/\1/')
  entries=$(grep -oE '^ *X\(R_[a-z_#]+' "$root/src/host/entry_points.h" | sed 's/.*X(//' |
    while read -r e; do
      case $e in *'##f') for f in $families; do echo "${e%##f}$f"; done ;; *) echo "$e" ;; esac
    done)
  expected=$(printf '%s\n' $expected $entries callMethods R_init_velquad | sort -u)
fi
# AddressSanitizer adds an __odr_asan marker per exported variable.
actual=$(nm -D --defined-only "$lib" | awk '$2 ~ /^[TDRBVW]$/ {print $3}' | grep -vE '^(_init|_fini|__odr_asan\..*)$' | sort -u)
if [ "$actual" != "$expected" ]; then
  echo "exports of $lib differ from the public interface (< expected, > exported):" >&2
  diff <(echo "$expected") <(echo "$actual") >&2 || true
  exit 1
fi
echo "exports of $(basename "$lib"): $(echo "$actual" | wc -l) symbols, exactly the public interface"
