#include "hook/system.h"

#include <atomic>
#include <string_view>

#include "hook/elf_object.h"

namespace zu {
namespace {

constexpr std::string_view kSystemLibrary = "libc.so.6";

constinit std::atomic<const link_map*> library = nullptr;
constinit std::atomic<bool> bound = false;
constinit System functions{};

template <typename Function>
void take(const ElfObject& object, Function& function, std::string_view name) {
  const ElfW(Sym)* symbol = object.find(name);
  function = symbol ? reinterpret_cast<Function>(object.addressOf(*symbol)) : nullptr;
}

// Threads that come at once find the same functions.
void bind(const link_map& system) {
  const ElfObject object(system);
  take(object, functions.errnoLocation, "__errno_location");
  take(object, functions.dlmopen, "dlmopen");
  take(object, functions.dlsym, "dlsym");
  take(object, functions.dlerror, "dlerror");
  take(object, functions.dladdr, "dladdr");
  take(object, functions.setCancelState, "pthread_setcancelstate");
}

}  // namespace

void noteSystemLibrary(const link_map& object) {
  if (library.load(std::memory_order_acquire) || ElfObject(object).soname() != kSystemLibrary) {
    return;
  }
  library.store(&object, std::memory_order_release);
}

const System& systemFunctions() {
  if (!bound.load(std::memory_order_acquire)) {
    if (const link_map* system = library.load(std::memory_order_acquire)) bind(*system);
    bound.store(true, std::memory_order_release);
  }
  return functions;
}

KeepingErrno::KeepingErrno()
    : errno_(systemFunctions().errnoLocation ? systemFunctions().errnoLocation() : nullptr),
      saved_(errno_ ? *errno_ : 0) {}

KeepingErrno::~KeepingErrno() {
  if (errno_) *errno_ = saved_;
}

}  // namespace zu
