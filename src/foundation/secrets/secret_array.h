#pragma once

#include <array>
#include <cstddef>

#include "foundation/core/memory.h"

namespace zu {

// A std::array for keys and the like: it starts as zeros and is wiped when it goes.
template <typename T, size_t kSize>
struct SecretArray : std::array<T, kSize> {
  SecretArray() : std::array<T, kSize>{} {}
  SecretArray(const SecretArray&) = default;
  SecretArray& operator=(const SecretArray&) = default;
  ~SecretArray() { wipe(); }

  void wipe() { memWipe(this->data(), sizeof(T) * kSize); }
};

}  // namespace zu
