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

}  // namespace

bool load_routines(const std::string& path, RoutineTable& table, std::string& error) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    error = dlerror();
    return false;
  }
  const std::string file = real_path(path.c_str());
#define VELQUAD_LOAD(name)                                                                      \
  {                                                                                             \
    void* symbol = dlsym(handle, #name);                                                        \
    Dl_info info;                                                                               \
    if (symbol == nullptr || dladdr(symbol, &info) == 0 || real_path(info.dli_fname) != file) { \
      error = path + ": " #name " is not defined there";                                        \
      return false;                                                                             \
    }                                                                                           \
    table.name = reinterpret_cast<decltype(table.name)>(symbol);                                \
  }
  VELQUAD_ROUTINES(VELQUAD_LOAD)
#undef VELQUAD_LOAD
  return true;
}

}  // namespace velquad_test
