// The system's dlsym and dlvsym take their scope from the address that they return to. So these
// two end in a tail call, which leaves the program's return address in place: this file is built
// with sibling calls on and without the sanitizers, which would add work after the call.

#include <dlfcn.h>

#include "hook/interposed.h"
#include "hook/symbol_lookup.h"

namespace zu::hooked {

void* dlsym(void* handle, const char* name) {
  if (void* hooked = hookedSymbol(handle, name, nullptr, __builtin_return_address(0))) {
    return hooked;
  }
  return ::dlsym(handle, name);
}

void* dlvsym(void* handle, const char* name, const char* version) {
  if (void* hooked = hookedSymbol(handle, name, version, __builtin_return_address(0))) {
    return hooked;
  }
  return ::dlvsym(handle, name, version);
}

}  // namespace zu::hooked
