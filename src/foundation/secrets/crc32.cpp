#include "foundation/secrets/crc32.h"

#include <array>
#include <climits>
#include <span>

namespace zu {
namespace {

constexpr uint32_t kReflectedPolynomial = 0xEDB88320;

constexpr auto kByteRemainders = [] {
  std::array<uint32_t, UINT8_MAX + 1> table{};
  for (uint32_t byte = 0; byte < table.size(); ++byte) {
    uint32_t remainder = byte;
    for (int bit = 0; bit < CHAR_BIT; ++bit) {
      remainder = remainder >> 1 ^ (remainder & 1 ? kReflectedPolynomial : 0);
    }
    table[byte] = remainder;
  }
  return table;
}();

}  // namespace

uint32_t updateCRC32(uint32_t crc, const void* bytes, uint32_t count) {
  for (const uint8_t byte : std::span(static_cast<const uint8_t*>(bytes), count)) {
    crc = kByteRemainders[static_cast<uint8_t>(crc ^ byte)] ^ crc >> CHAR_BIT;
  }
  return crc;
}

}  // namespace zu
