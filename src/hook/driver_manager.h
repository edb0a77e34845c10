#pragma once

#include <atomic>

// The driver manager's own function of this name, where the plain name means the hook's.
#define ZU_REAL(name) ::zu::realFunction<::name>(#name)

namespace zu {

// Null when the driver manager lacks the function.
void* findInDriverManager(const char* name);

template <auto kFunction>
decltype(kFunction) realFunction(const char* name) {
  // Threads may race to look it up. A guarded static could be found locked after a fork.
  static constinit std::atomic<void*> address = nullptr;
  if (!address) address = findInDriverManager(name);
  return reinterpret_cast<decltype(kFunction)>(address.load());
}

}  // namespace zu
