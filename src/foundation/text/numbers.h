#pragma once

// Integers to and from decimal text.

#include <cstddef>
#include <cstdint>

#include "foundation/core/export.h"
#include "foundation/core/status.h"

namespace zu {

// Parsing fails with NumberOutOfRange or NotANumber, and then leaves the value alone. With a null
// value it only checks the text. White space may surround the number.
//
// In 8-bit text any mix of white space and plus signs may lead, and no digits at all mean 0.
ZU_API ZuStatus convert(const char* text, uint64_t* value);
ZU_API ZuStatus convert(const char* text, int64_t* value);
ZU_API ZuStatus convert(const char* text, uint32_t* value);
ZU_API ZuStatus convert(const char* text, int32_t* value);
ZU_API ZuStatus convert(const char* text, uint16_t* value);
ZU_API ZuStatus convert(const char* text, int16_t* value);
ZU_API ZuStatus convert(const char* text, uint8_t* value);
ZU_API ZuStatus convert(const char* text, int8_t* value);
ZU_API ZuStatus convert(const char* text, size_t length, uint64_t* value);
ZU_API ZuStatus convert(const char* text, size_t length, int64_t* value);
ZU_API ZuStatus convert(const char* text, size_t length, uint32_t* value);
ZU_API ZuStatus convert(const char* text, size_t length, int32_t* value);
ZU_API ZuStatus convert(const char* text, size_t length, uint16_t* value);
ZU_API ZuStatus convert(const char* text, size_t length, int16_t* value);

// UTF-16 text needs a digit. For an unsigned value, a plus sign must be the very first unit.
ZU_API ZuStatus convert(const char16_t* text, uint64_t* value);
ZU_API ZuStatus convert(const char16_t* text, int64_t* value);
ZU_API ZuStatus convert(const char16_t* text, uint32_t* value);
ZU_API ZuStatus convert(const char16_t* text, int32_t* value);
ZU_API ZuStatus convert(const char16_t* text, uint16_t* value);
ZU_API ZuStatus convert(const char16_t* text, size_t length, uint64_t* value);
ZU_API ZuStatus convert(const char16_t* text, size_t length, int64_t* value);
ZU_API ZuStatus convert(const char16_t* text, size_t length, uint32_t* value);
ZU_API ZuStatus convert(const char16_t* text, size_t length, int32_t* value);
ZU_API ZuStatus convert(const char16_t* text, size_t length, uint16_t* value);

// Formatting into `size` units, without a terminator. The result is the length, or 0 when the
// number does not fit; then at most its sign has been written.
ZU_API uint16_t convert(char* out, size_t size, uint64_t value);
ZU_API uint16_t convert(char* out, size_t size, int64_t value);
ZU_API uint16_t convert(char* out, size_t size, uint32_t value);
ZU_API uint16_t convert(char* out, size_t size, int32_t value);
ZU_API uint16_t convert(char16_t* out, size_t size, uint64_t value);
ZU_API uint16_t convert(char16_t* out, size_t size, int64_t value);
ZU_API uint16_t convert(char16_t* out, size_t size, uint32_t value);
ZU_API uint16_t convert(char16_t* out, size_t size, int32_t value);

// The same in the other byte order.
ZU_API uint16_t convertUTF16Swap(char16_t* out, size_t size, uint64_t value);
ZU_API uint16_t convertUTF16Swap(char16_t* out, size_t size, int64_t value);
ZU_API uint16_t convertUTF16Swap(char16_t* out, size_t size, uint32_t value);
ZU_API uint16_t convertUTF16Swap(char16_t* out, size_t size, int32_t value);

// Formatting with a terminator, which the result does not count. 21 units hold any number.
ZU_API uint16_t convert(char* out, uint64_t value);
ZU_API uint16_t convert(char* out, int64_t value);
ZU_API uint16_t convert(char16_t* out, uint64_t value);
ZU_API uint16_t convert(char16_t* out, int64_t value);
ZU_API uint16_t convert(char16_t* out, uint32_t value);
ZU_API uint16_t convert(char16_t* out, int32_t value);

// Formatting into a column of `width` bytes, padded with blanks and followed by a terminator. The
// result is the number of digits. Zero has none, and leaves the column blank. A number that is too
// wide, or has more than ten digits, shows as asterisks and gives 0.
ZU_API uint16_t convert(char* out, uint16_t width, uint64_t value, bool leftAlign);
ZU_API uint16_t convert(char* out, uint16_t width, int64_t value, bool leftAlign);

}  // namespace zu
