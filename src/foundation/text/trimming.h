#pragma once

// Each gives the length of the text without the white space, or only the blanks, at its end. The
// forms without a length also write a terminator there.

#include <cstddef>

#include "foundation/core/encoding.h"
#include "foundation/core/export.h"

namespace zu {

ZU_API size_t strRightTrim(char* text, zuCPType kind);
ZU_API size_t strRightTrim(const char* text, size_t length, zuCPType kind);
ZU_API size_t strRightTrim(char16_t* text);
ZU_API size_t strRightTrim(const char16_t* text, size_t length);
ZU_API size_t strRightTrimUTF16Swap(const char16_t* text, size_t length);

ZU_API size_t strRightTrimBlanks(char* text, zuCPType kind);
ZU_API size_t strRightTrimBlanks(const char* text, size_t length, zuCPType kind);

}  // namespace zu
