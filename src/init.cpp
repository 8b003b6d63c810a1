// R loads the library, finds R_init_velquad by the library's name and calls
// it once; from then on .Call resolves the entry points through this table,
// which also carries the arity that R checks before any entry point runs.
#include <R_ext/Rdynload.h>

#include "host/entry_points.h"

// The cast goes through void (*)(), the type that function pointers are
// converted through without a warning.
#define VELQUAD_TABLE_ROW(name, nargs) \
  {#name, reinterpret_cast<DL_FUNC>(reinterpret_cast<void (*)()>(&name)), nargs},

extern "C" {

extern attribute_visible const R_CallMethodDef callMethods[];

#define VELQUAD_FAMILY_TABLE_ROWS(f) VELQUAD_FAMILY_ENTRY_POINTS(VELQUAD_TABLE_ROW, f)

// clang-format off
const R_CallMethodDef callMethods[] = {
    VELQUAD_ENTRY_POINTS(VELQUAD_TABLE_ROW)
    VELQUAD_FAMILIES(VELQUAD_FAMILY_TABLE_ROWS)
    {nullptr, nullptr, 0}};
// clang-format on

attribute_visible void R_init_velquad(DllInfo* info) {
  R_registerRoutines(info, nullptr, callMethods, nullptr, nullptr);
}

}  // extern "C"
