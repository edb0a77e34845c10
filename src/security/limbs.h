#pragma once

// Unsigned numbers as words of 32 bits, and as arrays of such limbs, the least significant first.

#include <cstddef>
#include <cstdint>
#include <span>

#include "foundation/core/export.h"

namespace zu {

inline constexpr int32_t kLimbBits = 32;

// The low bits of the value; all of them from 32 up.
ZU_API uint32_t Crop(uint32_t value, uint32_t bits);

// 1 when an odd number of bits is set.
ZU_API uint32_t Parity(uint32_t value);

// How many bytes or bits are significant; none of 0.
ZU_API uint32_t BytePrecision(uint32_t value);
ZU_API uint32_t BitPrecision(uint32_t value);

// Shift in place, losing the bits that leave the array, and give the count of significant limbs.
ZU_API int32_t shiftLeft(uint32_t* words, int32_t capacity, int32_t bits);
ZU_API int32_t shiftRight(uint32_t* words, int32_t count, int32_t bits);

using Limbs = std::span<uint32_t>;
using ConstLimbs = std::span<const uint32_t>;

// Without the leading zero limbs, but one limb stays.
ZU_API ConstLimbs trimmed(ConstLimbs number);

// The product starts as zero, and has as many limbs as both factors together.
ZU_API void multiplyLimbs(ConstLimbs a, ConstLimbs b, Limbs product);

// Both leave the remainder in place of the dividend. A divisor of several limbs has been shifted so
// that its top bit is set, and the dividend has been shifted with it, into one more limb.
ZU_API void divideByLimb(Limbs dividend, uint32_t divisor, Limbs quotient);
ZU_API void divideByLimbs(Limbs dividend, ConstLimbs divisor, Limbs quotient);

}  // namespace zu
