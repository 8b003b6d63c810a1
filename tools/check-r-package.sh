#!/usr/bin/env bash
# The R package as CRAN would see it: builds the source tarball and runs
# R CMD check --as-cran on it in build/r-check, with the tests and examples.
# Fails on any ERROR or WARNING and on any NOTE but the accepted ones:
#   - the top-level include/ directory (the C interface for native callers);
#   - no call to R_useDynamicSymbols (the init routine only registers);
#   - notes of checks that need the network (the time of day, CRAN's
#     incoming checks), which an offline machine cannot pass.
# The PDF manual is not built here, since TeX is not installed by
# tools/setup.sh; the full command, with a TeX installation, is
#   R CMD check --as-cran velquad_*.tar.gz
# JOBS: the number of parallel build jobs (default: all cores).
set -euo pipefail
jobs=${JOBS:-$(nproc)}
# A UTF-8 locale that every Debian system has: R checks a UTF-8 package's
# code in one, and the log's wording then does not depend on the caller's.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
root=$(cd "$(dirname "$0")/.." && pwd)
dir="$root/build/r-check"
rm -rf "$dir"
mkdir -p "$dir"
cd "$dir"

R CMD build "$root" >build.log 2>&1 || { cat build.log; exit 1; }
tarball=$(ls velquad_*.tar.gz)

# The remote part of the incoming checks only asks CRAN's servers.
status=0
env MAKEFLAGS="-j$jobs" _R_CHECK_CRAN_INCOMING_REMOTE_=false \
  R CMD check --as-cran --no-manual "$tarball" >check.log 2>&1 || status=$?
log=velquad.Rcheck/00check.log
if [ ! -f "$log" ]; then
  cat check.log
  exit 1
fi

# Each NOTE, WARNING or ERROR block runs from its "* checking" line to the
# next line that starts with "* " (quotes may be multibyte, so the
# patterns match them loosely). Within a NOTE, the lines of the accepted
# findings are dropped; whatever remains is unexpected.
unexpected=$(awk '
  function flush() {
    if (kind == "NOTE" && rest == "") return
    if (kind != "") printf "%s\n%s", head, rest
  }
  /^\* / {
    flush(); kind = ""; rest = ""; head = $0
    if ($0 ~ /\.\.\. (NOTE|WARNING|ERROR)$/) {
      kind = $NF
      accepted = ($0 ~ /checking (top-level files|compiled code|for future file timestamps|CRAN incoming feasibility) \.\.\. NOTE$/)
      if (kind != "NOTE") rest = " "
    }
    next
  }
  kind == "" { next }
  kind == "NOTE" && accepted && (/^Non-standard file\/directory found at top level:$/ ||
      /^  [^ ]*include[^ ]*$/ || /^File [^ ]*velquad\/libs\/velquad\.so[^ ]*:$/ ||
      /^  Found no call to: [^ ]*R_useDynamicSymbols[^ ]*$/ ||
      /^It is good practice to register native routines and to disable symbol$/ ||
      /^search\.$/ || /^See .+Writing portable packages.+ in the .+Writing R Extensions.+ manual\.$/ ||
      /^unable to verify current time$/ || /^$/ ||
      (head ~ /CRAN incoming feasibility/)) { next }
  { rest = rest $0 "\n" }
  END { flush() }
' "$log")

grep -E '^Status:' "$log" || true
grep -E '\.\.\. (NOTE|WARNING|ERROR)$' "$log" || true
if [ -n "$unexpected" ] || [ "$status" -ne 0 ]; then
  echo "check-r-package: R CMD check found problems (full log: $dir/$log):" >&2
  printf '%s\n' "$unexpected" >&2
  [ -n "$unexpected" ] || tail -n 30 "$log" >&2
  exit 1
fi
echo "check-r-package: R CMD check --as-cran passed (log: $dir/$log)"
