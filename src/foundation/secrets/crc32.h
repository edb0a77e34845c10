#pragma once

#include <cstdint>

#include "foundation/core/export.h"

namespace zu {

// The CRC-32 of IEEE 802.3 after more bytes. For the usual checksum the caller starts with all
// bits set and complements the last result.
ZU_API uint32_t updateCRC32(uint32_t crc, const void* bytes, uint32_t count);

}  // namespace zu
