#include "hook/rebinding.h"

#include <dlfcn.h>
#include <link.h>
#include <pthread.h>
#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <span>

#include "foundation/core/critical_section.h"
#include "foundation/core/scope_exit.h"
#include "hook/driver_manager.h"
#include "hook/interposed.h"
#include "hook/loaded_object.h"

namespace zu {
namespace {

// Objects beyond these are not looked at; the names of one scan share the arena.
constexpr size_t kMaxObjects = 2048;
constexpr size_t kNameArena = 128 * 1024;

struct Found {
  dl_phdr_info object;
  const char* name;  // in the arena
};

// Guarded by scanLock, like all that follows.
struct Scan {
  unsigned long long loads = 0;
  unsigned long long unloads = 0;
  std::array<Found, kMaxObjects> found{};
  size_t count = 0;
  std::array<char, kNameArena> names{};
  size_t namesUsed = 0;
};

struct Seen {
  std::array<uintptr_t, kMaxObjects> bases{};
  size_t count = 0;

  bool contains(uintptr_t base) const {
    return std::ranges::count(std::span(bases).first(count), base) != 0;
  }
  void add(uintptr_t base) {
    if (count < kMaxObjects) bases[count++] = base;
  }
};

constinit ZuCriticalSection scanLock;
constinit thread_local bool scanning = false;  // an object that a scan lets go of may look up
constinit Scan scan;
constinit Seen seen;

__attribute__((constructor)) void watchForks() {
  pthread_atfork([] { scanLock.enter(); }, [] { scanLock.leave(); }, [] { scanLock.leave(); });
}

// Copies what the loader tells of each object, and its name, which may go with it once the loader
// lets go of its lock. Stops at once when nothing was loaded or unloaded since the last scan.
int collect(dl_phdr_info* object, size_t, void*) {
  if (scan.count == 0) {
    if (object->dlpi_adds == scan.loads && object->dlpi_subs == scan.unloads) return 1;
    if (object->dlpi_subs != scan.unloads) seen.count = 0;
    scan.loads = object->dlpi_adds;
    scan.unloads = object->dlpi_subs;
  }
  const char* name = object->dlpi_name ? object->dlpi_name : "";
  const size_t size = std::strlen(name) + 1;
  if (scan.count == kMaxObjects || size > kNameArena - scan.namesUsed) return 1;
  char* copy = std::copy_n(name, size, scan.names.data() + scan.namesUsed) - size;
  scan.namesUsed += size;
  scan.found[scan.count++] = {*object, copy};
  return 0;
}

void store(const LoadedObject& object, uintptr_t* slot, void* function) {
  const auto value = reinterpret_cast<uintptr_t>(function);
  if (!object.isProtected(slot)) return std::atomic_ref(*slot).store(value);
  auto* const page = reinterpret_cast<void*>(pageOf(reinterpret_cast<uintptr_t>(slot)));
  if (mprotect(page, pageSize(), PROT_READ | PROT_WRITE) != 0) return;
  std::atomic_ref(*slot).store(value);
  mprotect(page, pageSize(), PROT_READ);
}

// Whether the object defines one of the names, and so has its bindings of them to itself.
bool definesInterposed(const LoadedObject& object) {
  bool defines = false;
  object.forEachDefinition(
      [&](std::string_view name) { defines |= findInterposed(name) != nullptr; });
  return defines;
}

// A binding is taken over where it holds the original. One through the procedure linkage table
// that is not yet resolved still leads into its own object; it is taken over where the loader
// would resolve it to the original, as a lookup in the object's scope tells.
void rebind(const LoadedObject& object, void* handle) {
  object.forEachBinding([&](const Binding& binding) {
    const Interposed* interposed = findInterposed(binding.name);
    void* const original = interposed ? originalOf(*interposed) : nullptr;
    if (!original) return;
    const uintptr_t held = std::atomic_ref(*binding.slot).load();
    const bool unresolved = binding.lazy && object.contains(held);
    if (held == reinterpret_cast<uintptr_t>(original) ||
        (unresolved && dlsym(handle, interposed->name.data()) == original)) {
      store(object, binding.slot, interposed->hooked());
    }
  });
}

// Keeps the object loaded while it is looked at, if it is still the one that was found.
void* pin(const Found& found) {
  if (found.name[0] == '\0') return dlopen(nullptr, RTLD_LAZY);  // the program
  void* handle = dlopen(found.name, RTLD_LAZY | RTLD_NOLOAD);
  link_map* map = nullptr;
  if (handle &&
      (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || map->l_addr != found.object.dlpi_addr)) {
    dlclose(handle);
    return nullptr;
  }
  return handle;
}

void look(const Found& found) {
  seen.add(found.object.dlpi_addr);
  void* const handle = pin(found);
  if (!handle) return;
  const ScopeExit unpin([&] { dlclose(handle); });
  const LoadedObject object(found.object);
  if (object.contains(reinterpret_cast<uintptr_t>(&rebindNewObjects)) ||
      isPartOfDriverManager(handle) || definesInterposed(object)) {
    return;
  }
  rebind(object, handle);
}

// The first time that the driver manager is among the objects, all are looked at again.
void findDriverManager() {
  for (const Found& found : std::span(scan.found).first(scan.count)) {
    if (LoadedObject(found.object).soname() != kDriverManagerName) continue;
    if (void* handle = pin(found)) {
      adoptDriverManager(handle);
      seen.count = 0;
    }
    return;
  }
}

}  // namespace

void rebindNewObjects() {
  if (scanning) return;
  const int savedErrno = errno;
  const LockGuard guard(scanLock);
  scanning = true;
  const ScopeExit done([] { scanning = false; });
  scan.count = 0;
  scan.namesUsed = 0;
  dl_iterate_phdr(collect, nullptr);
  if (!driverManager()) findDriverManager();
  for (const Found& found : std::span(scan.found).first(scan.count)) {
    if (!seen.contains(found.object.dlpi_addr)) look(found);
  }
  dlerror();
  errno = savedErrno;
}

}  // namespace zu
