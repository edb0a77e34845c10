#include "hook/symbol_lookup.h"

#include <dlfcn.h>

#include <cerrno>

#include "foundation/core/scope_exit.h"
#include "hook/interposed.h"
#include "hook/rebinding.h"

namespace zu {
namespace {

void* lookUp(void* scope, const char* name, const char* version) {
  return version ? dlvsym(scope, name, version) : dlsym(scope, name);
}

// The caller's own object and what it was loaded with, which the default scope of an object that
// was loaded locally takes after the global one.
void* lookUpAround(void* caller, const char* name, const char* version) {
  Dl_info object{};
  if (!dladdr(caller, &object) || !object.dli_fname) return nullptr;
  void* const handle = dlopen(object.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
  if (!handle) return nullptr;
  const ScopeExit close([&] { dlclose(handle); });
  return lookUp(handle, name, version);
}

bool findsOriginal(void* handle, const char* name, const char* version, void* caller,
                   void* original) {
  if (handle != RTLD_DEFAULT) return lookUp(handle, name, version) == original;
  void* const global = lookUp(RTLD_DEFAULT, name, version);
  return global ? global == original : lookUpAround(caller, name, version) == original;
}

}  // namespace

void* hookedSymbol(void* handle, const char* name, const char* version, void* caller) {
  if (handle == RTLD_NEXT || !name) return nullptr;
  if (handle != RTLD_DEFAULT) rebindNewObjects();
  const Interposed* interposed = findInterposed(name);
  if (!interposed || !interposed->isOdbc || isInsideDriverManager()) return nullptr;
  void* const original = originalOf(*interposed);
  if (!original) return nullptr;

  const ScopeExit restore([saved = errno] { errno = saved; });
  return findsOriginal(handle, name, version, caller, original) ? interposed->hooked() : nullptr;
}

}  // namespace zu
