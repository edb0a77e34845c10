#include "hook/driver_manager.h"

#include <dlfcn.h>
#include <link.h>
#include <pthread.h>

#include <algorithm>
#include <span>

#include "tracer/odbc_functions.h"
#include "tracer/options.h"

namespace zu {
namespace {

constinit pthread_once_t connected = PTHREAD_ONCE_INIT;
constinit void* library = nullptr;

#define ZU_NAME_OF(name, ...) #name,
constexpr const char* kHookedNames[] = {ZU_ODBC_FUNCTIONS(ZU_NAME_OF)};

// The initialised data of the driver manager that stays writable once it is loaded.
std::span<void*> writableData() {
  link_map* object = nullptr;
  const ElfW(Phdr)* segments = nullptr;
  if (dlinfo(library, RTLD_DI_LINKMAP, &object) != 0) return {};
  const int count = dlinfo(library, RTLD_DI_PHDR, &segments);

  uintptr_t begin = 0;
  uintptr_t end = 0;
  for (const auto& segment : std::span(segments, std::max(count, 0))) {
    if (segment.p_type == PT_GNU_RELRO) {
      begin = std::max(begin, uintptr_t{segment.p_vaddr + segment.p_memsz});
    } else if (segment.p_type == PT_LOAD && (segment.p_flags & PF_W)) {
      begin = std::max(begin, uintptr_t{segment.p_vaddr});
      end = segment.p_vaddr + segment.p_filesz;
    }
  }
  if (begin >= end) return {};
  void** const words = reinterpret_cast<void**>(object->l_addr);
  return {words + (begin + sizeof(void*) - 1) / sizeof(void*), words + end / sizeof(void*)};
}

// When a driver is linked with the driver manager, as all are that use this project's library, the
// functions that it lacks are found in the driver manager. That tells them from a driver's by a
// table of its own addresses, which the loader has filled with the hook's. Were they left there, it
// would call itself in place of the driver, and crash.
void restoreOwnAddresses() {
  const std::span<void*> data = writableData();
  for (const char* name : kHookedNames) {
    if (void* own = dlsym(library, name)) {
      std::ranges::replace(data, dlsym(RTLD_DEFAULT, name), own);
    }
  }
  dlerror();  // one of the names is missing, which is not for the application to find
}

// By its name, because RTLD_NEXT does not see a library that only a plug-in has loaded. This waits
// for the first call, which may come before the hook's own initialisers have run.
void connectToDriverManager() {
  library = dlopen("libodbc.so.2", RTLD_NOW);
  if (library) restoreOwnAddresses();
  nkSetAppUnicodeType(SQL_NK_CP_UTF16);
}

}  // namespace

void* findInDriverManager(const char* name) {
  pthread_once(&connected, connectToDriverManager);
  return library ? dlsym(library, name) : nullptr;
}

}  // namespace zu
