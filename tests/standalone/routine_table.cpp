/*
 * Opens two shared libraries and fills a table of function pointers by name, giving up with a
 * message at the first name that fails. Each address is first traced back to the file that holds
 * it. After success the libraries stay open, since the table points into them.
 */
#include "routine_table.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

namespace velquad_test {
namespace {

std::string real_path(const char* path) {
  char buffer[PATH_MAX];
  return realpath(path, buffer) != nullptr ? std::string(buffer) : std::string();
}

// The address of name, defined in the file at path itself; null with a
// message if it is not.
void* defined_in(void* handle, const std::string& path, const char* name, std::string& error) {
  void* symbol = dlsym(handle, name);
  Dl_info info;
  // dlsym also searches a library's dependencies, so a symbol can be found yet live elsewhere.
  // Resolving both paths makes links and relative spellings compare equal.
  if (symbol == nullptr || dladdr(symbol, &info) == 0 ||
      real_path(info.dli_fname) != real_path(path.c_str())) {
    error = path + ": " + name + " is not defined there";
    return nullptr;
  }
  return symbol;
}

}  // namespace

bool load_routines(const std::string& path, const std::string& gsl_path, RoutineTable& table,
                   std::string& error) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  // Skipped if the first open failed, so one test covers both and dlerror reports the right
  // failure.
  void* gsl_handle = handle != nullptr ? dlopen(gsl_path.c_str(), RTLD_NOW | RTLD_LOCAL) : nullptr;
  if (gsl_handle == nullptr) {
    error = dlerror();
    return false;
  }
#define VELQUAD_LOAD(from, file, name)                           \
  if (void* symbol = defined_in(from, file, #name, error))       \
    table.name = reinterpret_cast<decltype(table.name)>(symbol); \
  else                                                           \
    return false;
#define VELQUAD_LOAD_MAIN(name) VELQUAD_LOAD(handle, path, name)
#define VELQUAD_LOAD_GSL(name) VELQUAD_LOAD(gsl_handle, gsl_path, name)
#define VELQUAD_LOAD_FAMILY(f) VELQUAD_FAMILY_ROUTINES(VELQUAD_LOAD_MAIN, f)
  VELQUAD_ROUTINES(VELQUAD_LOAD_MAIN)
  VELQUAD_FAMILIES(VELQUAD_LOAD_FAMILY)
  VELQUAD_GSL_ROUTINES(VELQUAD_LOAD_GSL)
#undef VELQUAD_LOAD_FAMILY
#undef VELQUAD_LOAD_GSL
#undef VELQUAD_LOAD_MAIN
#undef VELQUAD_LOAD
  return true;
}

}  // namespace velquad_test
