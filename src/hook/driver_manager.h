#pragma once

#include <atomic>

// The driver manager's own function of this name, for a function of the hook's.
#define ZU_REAL(name) ::zu::realFunction<&::name>(#name)

namespace zu {

// The name under which Debian's driver manager is linked.
inline constexpr const char* kDriverManagerName = "libodbc.so.2";

// The driver manager, once the program has loaded it and the hook has seen it, and null until
// then. The hook never loads it.
void* driverManager();

// Takes over a reference to the driver manager that the hook has found, which stays loaded.
void adoptDriverManager(void* handle);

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
