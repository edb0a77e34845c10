#pragma once

// The streams' interfaces pass a pointer and a 32-bit length; inside, they work on spans.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "foundation/core/export.h"
#include "foundation/core/status.h"

namespace zu {

inline std::span<uint8_t> bytesAt(void* data, uint32_t length) {
  return {static_cast<uint8_t*>(data), length};
}

inline std::span<const uint8_t> bytesAt(const void* data, uint32_t length) {
  return {static_cast<const uint8_t*>(data), length};
}

inline uint32_t lengthOf(std::span<const uint8_t> bytes) {
  return static_cast<uint32_t>(bytes.size());
}

template <typename Byte>
std::span<Byte> upTo(std::span<Byte> bytes, size_t limit) {
  return bytes.first(std::min(bytes.size(), limit));
}

// Copies as many bytes as there is room for, moves both spans past them, and gives their number.
// The two may overlap.
inline uint32_t pour(std::span<const uint8_t>& bytes, std::span<uint8_t>& room) {
  const uint32_t count = std::min(lengthOf(bytes), lengthOf(room));
  if (count > 0) std::memmove(room.data(), bytes.data(), count);
  bytes = bytes.subspan(count);
  room = room.subspan(count);
  return count;
}

ZU_API ZuStatus failTooLong(uint64_t total);

// Fails, with an error, when a value would grow too long for a 32-bit length.
inline ZuStatus checkTotal(uint64_t total) {
  return total <= UINT32_MAX ? ZuStatus::Success : failTooLong(total);
}

}  // namespace zu
