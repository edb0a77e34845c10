#pragma once

// The pointers and lengths that the conversions are called with, checked and turned into bytes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>

#include "foundation/core/memory.h"

namespace zu {

struct ConversionBuffers {
  static constexpr int32_t kTerminated = -1;
  static constexpr int32_t kOdbcTerminated = -3;

  // Nothing when the arguments are unusable. A terminated source ends at the first of its code
  // units that is zero; in UTF-16 that is handed over as bytes, these are wider than its type. A
  // null source of length 0 is an empty text, such as an empty buffer has.
  template <typename TargetUnit, typename SourceUnit>
  static std::optional<ConversionBuffers> of(TargetUnit* destination, int32_t capacity,
                                             const SourceUnit* source, int32_t length,
                                             size_t codeUnitSize = sizeof(SourceUnit)) {
    const bool terminated = length == kTerminated || length == kOdbcTerminated;
    const bool isUsable = source || length == 0;
    if (!destination || !isUsable || capacity <= 0 || (length < 0 && !terminated)) return {};
    const auto* bytes = source ? reinterpret_cast<const char*>(source) : "";
    return ConversionBuffers{
        {reinterpret_cast<char*>(destination), bytesIn<TargetUnit>(capacity)},
        {bytes, terminated ? sizeOfTerminated(bytes, codeUnitSize) : bytesIn<SourceUnit>(length)}};
  }

  static size_t sizeOfTerminated(const char* text, size_t codeUnitSize) {
    if (codeUnitSize == 1) return std::strlen(text);
    const char* unit = text;
    while (std::any_of(unit, unit + codeUnitSize, [](char byte) { return byte != 0; })) {
      unit += codeUnitSize;
    }
    return unit - text;
  }

  // The target without its last bytes.
  std::span<char> targetWithout(size_t size) const {
    return target.first(target.size() - std::min(size, target.size()));
  }

  // Both zero as many of the bytes as the target has.
  void zeroAt(size_t offset, size_t size) const {
    std::memset(target.data() + offset, 0, std::min(size, target.size() - offset));
  }
  void zeroLast(size_t size) const { zeroAt(targetWithout(size).size(), size); }

  std::span<char> target;
  std::string_view source;
};

// Stores a size in bytes as a count of units, if the caller wants it.
template <typename Unit = char>
void setCount(int32_t* count, uint64_t size) {
  if (count) *count = static_cast<int32_t>(size / sizeof(Unit));
}

template <typename Unit>
constexpr bool isCountable(uint64_t size) {
  return size / sizeof(Unit) <= INT32_MAX;
}

}  // namespace zu
