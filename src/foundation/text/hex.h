#pragma once

// Hexadecimal text: written in upper case, read in either, the high half of a byte first.
// UTF-16 text may lie at any alignment.

#include <cstddef>
#include <cstdint>

#include "foundation/core/export.h"
#include "foundation/core/status.h"

namespace zu {

// Pads with zeros on the left, terminates, and gives the number of digits.
ZU_API uint16_t hexify(char* out, uint32_t value, uint16_t minDigits);

// Write no terminator, and give the size of the text in bytes. `out` may be where the bytes are.
ZU_API size_t hexify(char* out, const void* bytes, size_t count);
ZU_API size_t hexifyHuge(char* out, const void* bytes, size_t count);
ZU_API size_t wideHexify(char16_t* out, const void* bytes, size_t count);

// An odd last digit is the high half of a byte. At a character that is no digit these fail, and
// the bytes before it stay written.
ZU_API ZuStatus dehexify(void* out, const char* text, size_t length);
ZU_API ZuStatus dehexifyHuge(void* out, const char* text, size_t length);
ZU_API ZuStatus wideDehexify(void* out, const char16_t* text, size_t length);

// Writes each whole byte that equals the escape twice.
ZU_API ZuStatus dehexify(void* out, const char* text, size_t length, uint8_t escape,
                         uint32_t* written);

ZU_API bool isHexString(const char* text, size_t length);

}  // namespace zu
