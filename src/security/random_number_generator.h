#pragma once

#include <cstdint>

#include "foundation/core/export.h"
#include "foundation/core/object.h"

namespace zu {

// The generator of Park and Miller, seeded with the time in seconds. Its output is PREDICTABLE, and
// the same for all generators made in one second: never use it for a key, a nonce or any secret.
class ZU_API RandomNumberGenerator : public ZuObject {
 public:
  RandomNumberGenerator();

  uint8_t GenerateByte();
  uint32_t GenerateBit();
  void GenerateBlock(uint8_t* out, uint32_t count);

  // From min to max, both included.
  uint32_t GenerateU32(uint32_t min, uint32_t max);

 private:
  uint32_t state_;
};

}  // namespace zu
