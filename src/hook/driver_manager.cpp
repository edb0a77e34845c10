#include "hook/driver_manager.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <array>

#include "hook/loaded_object.h"
#include "tracer/options.h"

namespace zu {
namespace {

constexpr size_t kMaxParts = 16;

constinit std::atomic<void*> library = nullptr;
constinit std::array<std::atomic<void*>, kMaxParts> parts{};

struct Needed {
  const link_map* manager;
  std::array<std::string_view, kMaxParts> names{};
  size_t count = 0;
};

int collectNeeded(dl_phdr_info* object, size_t, void* data) {
  auto& needed = *static_cast<Needed*>(data);
  if (object->dlpi_addr != needed.manager->l_addr || object->dlpi_name != needed.manager->l_name) {
    return 0;
  }
  LoadedObject(*object).forEachNeeded([&](std::string_view name) {
    if (needed.count < kMaxParts) needed.names[needed.count++] = name;
  });
  return 1;
}

// The libraries that the driver manager was linked with, as the loader has them. Their names lie
// in the driver manager, which stays loaded.
void findParts(void* manager) {
  Needed needed{};
  if (dlinfo(manager, RTLD_DI_LINKMAP, &needed.manager) != 0) return;
  dl_iterate_phdr(collectNeeded, &needed);
  for (size_t index = 0; index < needed.count; ++index) {
    parts[index] = dlopen(needed.names[index].data(), RTLD_LAZY | RTLD_NOLOAD);
  }
}

}  // namespace

void* driverManager() { return library; }

void adoptDriverManager(void* handle) {
  void* expected = nullptr;
  if (!library.compare_exchange_strong(expected, handle)) return static_cast<void>(dlclose(handle));
  findParts(handle);
  dlerror();  // the program's own calls are to find no error of ours
  nkSetAppUnicodeType(SQL_NK_CP_UTF16);
}

void* findInDriverManager(const char* name) {
  void* const handle = driverManager();
  return handle ? dlsym(handle, name) : nullptr;
}

bool isPartOfDriverManager(void* handle) {
  return handle && (handle == library ||
                    std::ranges::any_of(parts, [&](auto& part) { return part == handle; }));
}

}  // namespace zu
