// The loader's auditing interface, through which the hook is switched on: LD_AUDIT names this
// library, which the loader maps into a namespace of its own before the program, and tells of each
// object that it maps and unmaps. The hook waits for the driver manager (driver_manager.h) and the
// program's C library (system.h); it asks about no binding, so the loader binds as it would
// untraced. Nothing here calls the loader, which holds its own lock while it tells.

#include <link.h>

#include <cstdint>

#include "hook/driver_manager.h"
#include "hook/system.h"

namespace {

enum Cookie : uintptr_t { kOther, kDriverManager };

}  // namespace

extern "C" {

[[gnu::visibility("default")]] unsigned la_version(unsigned version) {
  return version < LAV_CURRENT ? version : LAV_CURRENT;
}

// Objects of other namespaces than the program's are left alone.
[[gnu::visibility("default")]] unsigned la_objopen(link_map* object, Lmid_t space,
                                                   uintptr_t* cookie) {
  *cookie = kOther;
  if (space != LM_ID_BASE) return 0;
  zu::noteSystemLibrary(*object);
  if (zu::takeOverDriverManager(*object)) *cookie = kDriverManager;
  return 0;
}

[[gnu::visibility("default")]] unsigned la_objclose(uintptr_t* cookie) {
  if (*cookie == kDriverManager) zu::forgetDriverManager();
  return 0;
}

}  // extern "C"
