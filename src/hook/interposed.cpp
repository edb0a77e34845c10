#include "hook/interposed.h"

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <atomic>

#include "hook/driver_manager.h"

namespace zu {
namespace {

template <auto kFunction>
void* addressOf() {
  return reinterpret_cast<void*>(kFunction);
}

// Initialised before anything runs, since the first lookups come from the hook's initialiser.
#define ZU_INTERPOSED(name, ...) {#name, &addressOf<&hooked::name>, true},
// clang-format off
constexpr Interposed kInterposed[] = {
    ZU_ODBC_FUNCTIONS(ZU_INTERPOSED)
    {"dlsym", &addressOf<&hooked::dlsym>, false},
    {"dlvsym", &addressOf<&hooked::dlvsym>, false},
};
// clang-format on
#undef ZU_INTERPOSED

// Found by halves, and so sorted as std::string_view compares.
static_assert(std::ranges::is_sorted(kInterposed, {}, &Interposed::name));

// The driver manager's functions, as found when it was first seen. A function that it lacks stays
// null, and so no binding of its name is taken over.
constinit std::array<std::atomic<void*>, std::size(kInterposed)> originals{};
constinit std::atomic<bool> originalsFound = false;

}  // namespace

const Interposed* findInterposed(std::string_view name) {
  if (!name.starts_with("SQL") && !name.starts_with("dl")) return nullptr;  // most of them
  const auto found = std::ranges::lower_bound(kInterposed, name, {}, &Interposed::name);
  return found != std::end(kInterposed) && found->name == name ? &*found : nullptr;
}

void* originalOf(const Interposed& interposed) {
  if (!interposed.isOdbc) {
    return interposed.name == "dlsym" ? reinterpret_cast<void*>(&::dlsym)
                                      : reinterpret_cast<void*>(&::dlvsym);
  }
  if (!originalsFound) {
    if (!driverManager()) return nullptr;
    for (size_t index = 0; index < originals.size(); ++index) {
      const Interposed& entry = kInterposed[index];
      if (entry.isOdbc) originals[index] = findInDriverManager(entry.name.data());
    }
    originalsFound = true;
  }
  return originals[static_cast<size_t>(&interposed - kInterposed)];
}

}  // namespace zu
