#include "security/random_number_generator.h"

#include <algorithm>
#include <climits>
#include <ctime>

#include "security/limbs.h"

namespace zu {
namespace {

constexpr uint32_t kModulus = 2147483647;
constexpr uint32_t kMultiplier = 48271;

// Schrage's decomposition, which keeps the step within 32 bits.
constexpr uint32_t kQuotient = kModulus / kMultiplier;
constexpr uint32_t kRemainder = kModulus % kMultiplier;

}  // namespace

RandomNumberGenerator::RandomNumberGenerator()
    : state_(static_cast<uint32_t>(std::time(nullptr))) {}

uint8_t RandomNumberGenerator::GenerateByte() {
  state_ = kMultiplier * (state_ % kQuotient) - kRemainder * (state_ / kQuotient);
  if (static_cast<int32_t>(state_) <= 0) state_ += kModulus;
  const uint32_t halves = state_ ^ (state_ >> 2 * CHAR_BIT);
  return static_cast<uint8_t>(halves ^ (halves >> CHAR_BIT));
}

uint32_t RandomNumberGenerator::GenerateBit() { return Parity(GenerateByte()); }

void RandomNumberGenerator::GenerateBlock(uint8_t* out, uint32_t count) {
  std::generate_n(out, count, [this] { return GenerateByte(); });
}

uint32_t RandomNumberGenerator::GenerateU32(uint32_t min, uint32_t max) {
  const uint32_t range = max - min;
  for (;;) {
    uint32_t value = 0;
    for (uint32_t i = 0; i < BytePrecision(range); ++i) value = value << CHAR_BIT | GenerateByte();
    value = Crop(value, BitPrecision(range));
    if (value <= range) return min + value;
  }
}

}  // namespace zu
