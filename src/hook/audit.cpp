// The loader's auditing interface, through which the hook is switched on: LD_AUDIT names this
// library, which the loader then tells of each object that it maps and unmaps, and asks about each
// binding of a symbol and each lookup. The hook answers with its own function where the program
// binds an ODBC function to the driver manager's. Nothing here calls the loader, which holds its
// own lock while it asks.

#include <link.h>

#include <atomic>
#include <cstdint>

#include "hook/hooked.h"
#include "hook/interposed.h"
#include "hook/objects.h"

namespace zu {
namespace {

constinit std::atomic<bool> started = false;

uintptr_t bind(uintptr_t value, uintptr_t* from, uintptr_t* to, unsigned* flags, const char* name) {
  if (*flags & LA_SYMB_DLSYM) objectLookedUp(*to);
  if (!takesOver(*from, *to)) return value;
  const Interposed* function = findInterposed(name);
  return function ? reinterpret_cast<uintptr_t>(function->hooked()) : value;
}

}  // namespace
}  // namespace zu

extern "C" {

[[gnu::visibility("default")]] unsigned la_version(unsigned version) {
  return version < LAV_CURRENT ? version : LAV_CURRENT;
}

// Objects of other namespaces than the program's are left alone.
[[gnu::visibility("default")]] unsigned la_objopen(link_map* object, Lmid_t space,
                                                   uintptr_t* cookie) {
  if (space != LM_ID_BASE) return *cookie = 0, 0;
  return zu::admitObject(*object, !zu::started.load(std::memory_order_acquire),
                         zu::isInsideDriverManager(), cookie);
}

[[gnu::visibility("default")]] unsigned la_objclose(uintptr_t* cookie) {
  zu::dismissObject(*cookie);
  return 0;
}

[[gnu::visibility("default")]] void la_activity(uintptr_t*, unsigned flag) {
  if (flag == LA_ACT_ADD || flag == LA_ACT_DELETE) zu::loaderBusy(flag == LA_ACT_ADD);
}

// All objects of the start are relocated, and none has run yet.
[[gnu::visibility("default")]] void la_preinit(uintptr_t*) {
  zu::startProgram();
  zu::started.store(true, std::memory_order_release);
}

#if __WORDSIZE == 64
[[gnu::visibility("default")]] uintptr_t la_symbind64(Elf64_Sym* symbol, unsigned, uintptr_t* from,
                                                      uintptr_t* to, unsigned* flags,
                                                      const char* name) {
  return zu::bind(symbol->st_value, from, to, flags, name);
}
#else
[[gnu::visibility("default")]] uintptr_t la_symbind32(Elf32_Sym* symbol, unsigned, uintptr_t* from,
                                                      uintptr_t* to, unsigned* flags,
                                                      const char* name) {
  return zu::bind(symbol->st_value, from, to, flags, name);
}
#endif

}  // extern "C"
