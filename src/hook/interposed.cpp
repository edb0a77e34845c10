#include "hook/interposed.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace zu {
namespace {

template <auto kFunction>
void* addressOf() {
  return reinterpret_cast<void*>(kFunction);
}

#define ZU_INTERPOSED(name, ...) {#name, &addressOf<&hooked::name>},
constexpr Interposed kInterposed[] = {ZU_ODBC_FUNCTIONS(ZU_INTERPOSED)};
#undef ZU_INTERPOSED

// Found by halves, and so sorted as std::string_view compares.
static_assert(std::ranges::is_sorted(kInterposed, {}, &Interposed::name));
static_assert(std::size(kInterposed) == kFunctionCount);

// Read by the hook's functions on every call, and written while the loader maps or unmaps the
// driver manager.
constinit std::array<std::atomic<void*>, kFunctionCount> originals{};

}  // namespace

const Interposed* findInterposed(std::string_view name) {
  if (!name.starts_with("SQL")) return nullptr;  // most of them
  const auto found = std::ranges::lower_bound(kInterposed, name, {}, &Interposed::name);
  return found != std::end(kInterposed) && found->name == name ? &*found : nullptr;
}

const Interposed& interposed(Function function) {
  return kInterposed[static_cast<size_t>(function)];
}

Function functionOf(const Interposed& entry) { return static_cast<Function>(&entry - kInterposed); }

void* driverManagerFunction(Function function) {
  return originals[static_cast<size_t>(function)].load(std::memory_order_acquire);
}

void setDriverManagerFunction(Function function, void* address) {
  originals[static_cast<size_t>(function)].store(address, std::memory_order_release);
}

}  // namespace zu
