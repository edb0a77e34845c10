#include "hook/system.h"

#include "hook/elf_object.h"

namespace zu {
namespace {

constexpr std::string_view kSystemLibrary = "libc.so.6";

constinit System functions{};

template <typename Function>
void take(const ElfObject& library, Function& function, std::string_view name) {
  function = reinterpret_cast<Function>(library.find(name));
}

}  // namespace

const System& systemFunctions() { return functions; }

bool isSystemLibrary(const link_map& object) {
  return ElfObject(object).soname() == kSystemLibrary;
}

void bindSystem(const link_map& object) {
  const ElfObject library(object);
  take(library, functions.syscall, "syscall");
  take(library, functions.errnoLocation, "__errno_location");
  take(library, functions.pageSize, "getpagesize");
  take(library, functions.malloc, "malloc");
  take(library, functions.free, "free");
  take(library, functions.dlmopen, "dlmopen");
  take(library, functions.dlsym, "dlsym");
  take(library, functions.dlerror, "dlerror");
  take(library, functions.dladdr, "dladdr");
  take(library, functions.setCancelState, "pthread_setcancelstate");
}

KeepingErrno::KeepingErrno()
    : errno_(functions.errnoLocation ? functions.errnoLocation() : nullptr),
      saved_(errno_ ? *errno_ : 0) {}

KeepingErrno::~KeepingErrno() {
  if (errno_) *errno_ = saved_;
}

}  // namespace zu
