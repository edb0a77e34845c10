#pragma once

#include <atomic>

// The driver manager's own function of this name, for a function of the hook's.
#define ZU_REAL(name) ::zu::realFunction<&::name>(#name)

namespace zu {

// Debian's driver manager, once the program has loaded it, and null until then. The hook never
// loads it.
void* driverManager();

// Null while the driver manager is not loaded, and for a function that it lacks.
void* findInDriverManager(const char* name);

// Whether the handle is that of the driver manager, or of a library that it was linked with, such
// as the one with which it loads drivers. Their bindings are the driver manager's own.
bool isPartOfDriverManager(void* handle);

template <auto kFunction>
decltype(kFunction) realFunction(const char* name) {
  // Threads may race to look it up. A guarded static could be found locked after a fork.
  static constinit std::atomic<void*> address = nullptr;
  if (!address) address = findInDriverManager(name);
  return reinterpret_cast<decltype(kFunction)>(address.load());
}

}  // namespace zu
