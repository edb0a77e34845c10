#pragma once

// UTF-8 to UTF-16 and back. Unlike ICU's functions these tell how much of the source fitted, and
// take UTF-16 at any address and in either byte order. All sizes are in bytes.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "foundation/codepage/conversion_result.h"

namespace zu {

inline constexpr size_t kLongestUtfCharacter = 4;

// The whole characters that fitted, and the size of the whole output. Both end at the first
// sequence that is ill-formed.
struct Recoded {
  // As a conversion's result, which is only Ok when the terminator fits too.
  ZuConvertReturn resultIn(size_t capacity) const {
    if (!wellFormed) return ZuConvertReturn::Failed;
    return needed < capacity ? ZuConvertReturn::Ok : ZuConvertReturn::OutputTooSmall;
  }

  bool wellFormed = true;
  size_t written = 0;
  size_t consumed = 0;
  uint64_t needed = 0;
};

Recoded recodeToUtf16(std::string_view utf8, std::span<char> target);
Recoded recodeToUtf8(std::string_view utf16, std::span<char> target,
                     std::endian order = std::endian::native);

void swapUtf16(void* text, size_t size);

}  // namespace zu
