#include "hook/interposed.h"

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

static_assert(std::size(kInterposed) == kFunctionCount);

// Read by the hook's functions on every call, and written while the loader maps or unmaps the
// driver manager.
constinit std::array<std::atomic<void*>, kFunctionCount> originals{};

}  // namespace

const Interposed& interposed(Function function) {
  return kInterposed[static_cast<size_t>(function)];
}

void* driverManagerFunction(Function function) {
  return originals[static_cast<size_t>(function)].load(std::memory_order_acquire);
}

void setDriverManagerFunction(Function function, void* address) {
  originals[static_cast<size_t>(function)].store(address, std::memory_order_release);
}

}  // namespace zu
