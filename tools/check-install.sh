#!/usr/bin/env bash
# The library as a C or C++ programmer without R gets it: built without R
# (VELQUAD_WITH_R=OFF, so only libRmath is looked for), installed into a
# temporary prefix and used from there alone. Checks the installed files,
# that libvelquad.so carries its SONAME, needs libRmath but not libR and
# exports exactly the public interface (libvelquad_gsl.so the GSL-named
# functions), the CMake package's version rule, that the C example
# (pkg-config) and the C++ example (find_package) build and run against the
# shared and the static library, that a program using GSL as well gets
# GSL's answers from GSL and velquad's from velquad in every link order,
# and that the installed libraries give the bits of the R module of
# BUILD_DIR (default build/, built by tools/build.sh).
# Usage: check-install.sh [BUILD_DIR]
# JOBS: the number of parallel build jobs (default: all cores).
set -euo pipefail
jobs=${JOBS:-$(nproc)}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
fail() { echo "check-install: $*" >&2; exit 1; }

core=$tmp/core
cmake -S "$root" -B "$core" -DVELQUAD_WITH_R=OFF -DVELQUAD_TESTS=OFF -DVELQUAD_WERROR=ON >/dev/null
! grep -qE '^(R_LIBRARY|R_EXECUTABLE):' "$core/CMakeCache.txt" || fail "the build without R looked for R"
cmake --build "$core" -j"$jobs" >/dev/null
cmake --install "$core" --prefix "$prefix" >/dev/null
pc=$(find "$prefix" -name velquad.pc)
[ -n "$pc" ] || fail "no velquad.pc under the prefix"
export PKG_CONFIG_PATH=$(dirname "$pc")
libdir=$(cd "$(pkg-config --variable=libdir velquad)" && pwd)
version=$(sed -nE 's/^project\(velquad VERSION ([0-9.]+).*/\1/p' "$root/CMakeLists.txt")
[ "$(pkg-config --modversion velquad)" = "$version" ] || fail "velquad.pc is not version $version"
major=${version%%.*}
for f in "$prefix/include/velquad.h" "$libdir/libvelquad.a" "$libdir/libvelquad.so.$version" \
         "$prefix/include/velquad_gsl.h" "$libdir/libvelquad_gsl.a" \
         "$libdir/libvelquad_gsl.so.$version" "$libdir/pkgconfig/velquad_gsl.pc" \
         "$libdir/cmake/velquad/velquadConfig.cmake" \
         "$libdir/cmake/velquad/velquadConfigVersion.cmake"; do
  [ -f "$f" ] || fail "$f is not installed"
done
[ "$(readlink "$libdir/libvelquad.so")" = "libvelquad.so.$major" ] &&
  [ "$(readlink "$libdir/libvelquad.so.$major")" = "libvelquad.so.$version" ] ||
  fail "libvelquad.so -> libvelquad.so.$major -> libvelquad.so.$version links are wrong"
# No installed text file may lead back to the source or build trees.
if grep -rIlF -e "$root" -e "$core" "$prefix"; then fail "installed files name the tree"; fi

lib=$libdir/libvelquad.so.$version
dynamic=$(readelf -d "$lib")
grep -q "Library soname: \[libvelquad.so.$major\]" <<<"$dynamic" || fail "SONAME is not libvelquad.so.$major"
needed=$(sed -nE 's/.*\(NEEDED\).*\[(.*)\]/\1/p' <<<"$dynamic" | tr '\n' ' ')
grep -qE '(^| )libRmath\.so' <<<"$needed" || fail "libvelquad.so does not need libRmath ($needed)"
if grep -qE '(^| )libR\.so' <<<"$needed" || ldd "$lib" | grep -qE '(^|\s)libR\.so'; then
  fail "libvelquad.so depends on libR ($needed)"
fi
bash "$root/tools/check-exports.sh" "$lib"
gsl_names_lib=$libdir/libvelquad_gsl.so.$version
bash "$root/tools/check-exports.sh" "$gsl_names_lib" --gsl-names

# find_package(velquad X): any version of the same major no newer than this one.
cat >"$tmp/version.cmake" <<'CMAKE'
string(REGEX MATCH "^[0-9]+" PACKAGE_FIND_VERSION_MAJOR "${PACKAGE_FIND_VERSION}")
include(${version_file})
message("${PACKAGE_VERSION_COMPATIBLE}")
CMAKE
for want in "$version:TRUE" "0.0.1:TRUE" "$major:TRUE" "$major.99:FALSE" "$((major + 1)).0:FALSE"; do
  got=$(cmake -DPACKAGE_FIND_VERSION="${want%%:*}" \
          -Dversion_file="$libdir/cmake/velquad/velquadConfigVersion.cmake" \
          -P "$tmp/version.cmake" 2>&1) || fail "the version file does not run: $got"
  [ "$got" = "${want##*:}" ] || fail "find_package(velquad ${want%%:*}) compatible: $got, not ${want##*:}"
done

# The examples, from a copy outside the tree. Each prints Q, the integration
# error and the differentiation error; at the largest Q both are tiny.
cp -r "$root/examples" "$tmp/examples"
converged() {
  local out
  out=$("$1") || fail "$1 failed"
  awk 'END { exit !(NF == 3 && $2 < 1e-12 && $3 < 1e-12) }' <<<"$out" ||
    fail "$1 did not converge:"$'\n'"$out"
  ! ldd "$1" | grep -qE '(^|\s)libR\.so' || fail "$1 depends on libR"
}
make -s -C "$tmp/examples/c" all static >/dev/null
resolved=$(ldd "$tmp/examples/c/glj_demo" | awk '$1 == "libvelquad.so.'"$major"'" {print $3}')
[ -n "$resolved" ] && [ "$(realpath "$resolved")" = "$(realpath "$lib")" ] ||
  fail "the C example does not run on the installed libvelquad.so"
! ldd "$tmp/examples/c/glj_demo_static" | grep -q libvelquad || fail "the static C example needs libvelquad.so"
converged "$tmp/examples/c/glj_demo"
converged "$tmp/examples/c/glj_demo_static"
for static in OFF ON; do
  b=$tmp/cpp-$static
  cmake -S "$tmp/examples/cpp" -B "$b" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release \
    -DVELQUAD_EXAMPLE_STATIC=$static >/dev/null
  cmake --build "$b" >/dev/null
  converged "$b/glj_demo"
done
! ldd "$tmp/cpp-ON/glj_demo" | grep -q libvelquad || fail "the static C++ example needs libvelquad.so"

# Beside GSL (Debian's libgsl-dev): tests/install/beside_gsl.c includes both
# headers. Built without GSL it gives the reference output; linked with GSL
# in either order, shared and static, and run with GSL preloaded, it must
# print the same bits and GSL's own functions must answer as GSL's. Built
# with libvelquad_gsl instead, the GSL names give velquad's functions.
pkg-config --exists gsl || fail "GSL is not installed (tools/setup.sh full installs libgsl-dev)"
beside() {
  local name=$1
  shift
  cc -O2 -Wall -Wextra -Werror $(pkg-config --cflags velquad gsl) -o "$tmp/$name" \
    "$root/tests/install/beside_gsl.c" "$@" -lm || fail "beside_gsl ($name) does not build"
}
rpath=-Wl,-rpath,$libdir
vq_static=$(pkg-config --static --libs velquad | sed 's/-lvelquad\b/-l:libvelquad.a/')
gsl_static="-l:libgsl.a -l:libgslcblas.a"
beside alone -L"$libdir" -lvelquad "$rpath"
beside velquad_first -DWITH_GSL -L"$libdir" -lvelquad "$rpath" $(pkg-config --libs gsl)
beside gsl_first -DWITH_GSL $(pkg-config --libs gsl) -L"$libdir" -lvelquad "$rpath"
beside static_velquad_first -DWITH_GSL $vq_static $gsl_static
beside static_gsl_first -DWITH_GSL $gsl_static $vq_static
beside gsl_names -DWITH_GSL_NAMES $(pkg-config --libs velquad_gsl velquad) "$rpath"
beside gsl_names_static -DWITH_GSL_NAMES \
  $(pkg-config --static --libs velquad_gsl velquad | sed 's/-lvelquad\(_gsl\)\?\b/-l:libvelquad\1.a/g')
libgsl=$(ldd "$tmp/velquad_first" | awk '$1 ~ /^libgsl\.so/ {print $3}')
[ -n "$libgsl" ] || fail "beside_gsl (velquad_first) is not linked to libgsl.so"
! ldd "$tmp/static_gsl_first" | grep -qE 'lib(velquad|gsl)' ||
  fail "the static beside_gsl needs a shared velquad or GSL"
reference=$("$tmp/alone") || fail "beside_gsl without GSL failed"
for run in velquad_first gsl_first static_velquad_first static_gsl_first gsl_names \
           gsl_names_static "preload alone" "preload velquad_first"; do
  if [ "${run%% *}" = preload ]; then
    out=$(LD_PRELOAD=$libgsl "$tmp/${run#preload }" 2>&1) || fail "beside_gsl ($run) failed: $out"
  else
    out=$("$tmp/$run" 2>&1) || fail "beside_gsl ($run) failed: $out"
  fi
  [ "$out" = "$reference" ] || fail "beside_gsl ($run) gives other rules than velquad alone"
done

# The installed libraries against the R module of the build, on the battery
# that covers every routine of the headers.
same_bits=$build/tests/standalone/velquad_same_bits
header=$(cat "$root/include/velquad.h" "$root/include/velquad_gsl.h" |
  grep -oE '\b(jac|gsl)_[a-zA-Z0-9_]+ *\(' | tr -d ' (' | sort -u)
[ "$("$same_bits" --routines | sort)" = "$header" ] ||
  fail "the battery of velquad_same_bits does not cover exactly the routines of the headers"
"$same_bits" "$lib" "$gsl_names_lib" "$build/velquad.so"
echo "check-install: installed, examples built and run from $prefix alone"
