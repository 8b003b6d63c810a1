#!/usr/bin/env bash
# The shared library exports exactly its public interface: libvelquad the
# routines declared in include/velquad.h (jac_ names only), libvelquad_gsl
# those of include/velquad_gsl.h, and the R module both, the entry points of
# src/host/entry_points.h, the table callMethods and R_init_velquad.
# Usage: check-exports.sh LIBRARY [--gsl-names | --r-module]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
lib=$1
routines() { grep -oE '\b(jac|gsl)_[a-zA-Z0-9_]+ *\(' "$root/include/$1" | tr -d ' (' | sort -u; }
expected=$(routines velquad.h)
if grep -v '^jac_' <<<"$expected"; then
  echo "velquad.h declares routines without the jac_ prefix (above)" >&2
  exit 1
fi
case "${2:-}" in
  --gsl-names) expected=$(routines velquad_gsl.h) ;;
  --r-module)
    # Rows named R_kind_##f stand for one entry point per family of
    # VELQUAD_FAMILIES.
    families=$(sed -nE 's/^#define VELQUAD_FAMILIES\(X\) (.*)/\1/p' "$root/include/velquad.h" |
      grep -oE 'X\([a-z]+\)' | sed -E 's/X\((.*)\)/\1/')
    entries=$(grep -oE '^ *X\(R_[a-z_#]+' "$root/src/host/entry_points.h" | sed 's/.*X(//' |
      while read -r e; do
        case $e in *'##f') for f in $families; do echo "${e%##f}$f"; done ;; *) echo "$e" ;; esac
      done)
    expected=$(printf '%s\n' $expected $(routines velquad_gsl.h) $entries callMethods R_init_velquad |
      sort -u) ;;
  "") ;;
  *) echo "usage: check-exports.sh LIBRARY [--gsl-names | --r-module]" >&2; exit 2 ;;
esac
# Calls to the GSL names would land in GSL wherever it is loaded first.
if nm -D --undefined-only "$lib" | grep -wE 'gsl_[a-zA-Z0-9_]+'; then
  echo "$lib calls GSL-named routines it does not define (above)" >&2
  exit 1
fi
# AddressSanitizer adds an __odr_asan marker per exported variable.
actual=$(nm -D --defined-only "$lib" | awk '$2 ~ /^[TDRBVW]$/ {print $3}' | grep -vE '^(_init|_fini|__odr_asan\..*)$' | sort -u)
if [ "$actual" != "$expected" ]; then
  echo "exports of $lib differ from the public interface (< expected, > exported):" >&2
  diff <(echo "$expected") <(echo "$actual") >&2 || true
  exit 1
fi
echo "exports of $(basename "$lib"): $(echo "$actual" | wc -l) symbols, exactly the public interface"
