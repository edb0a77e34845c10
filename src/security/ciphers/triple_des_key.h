#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/secrets/des.h"

namespace zu {

// The strengths of triple DES. With two keys, the first also serves as the third; every other
// strength means three.
inline constexpr uint32_t kTwoKeyStrength = 112;
inline constexpr uint32_t kThreeKeyStrength = 168;

constexpr size_t tripleDesKeySize(uint32_t strength) {
  return (strength == kTwoKeyStrength ? 2 : 3) * kDesKeySize;
}

}  // namespace zu
