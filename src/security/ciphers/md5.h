#pragma once

#include <cstdint>

#include "foundation/core/export.h"

namespace zu {

// Writes the 16 bytes of the MD5 digest (RFC 1321), without the crypto library. Of a partial last
// byte, the most significant bits count. Neither address need be aligned.
ZU_API void MD5(const void* message, uint32_t bitLength, void* digest);

// By the count modulo 32.
ZU_API uint32_t leftRotate(uint32_t value, uint8_t count);

}  // namespace zu
