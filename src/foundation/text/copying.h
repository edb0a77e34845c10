#pragma once

// Copies that always end in a terminator, and give its address so that they can be chained. A size
// counts the destination's units, the terminator included; with a size of 0 nothing is written.

#include <cstddef>

#include "foundation/core/export.h"

namespace zu {

ZU_API size_t strLen(const char16_t* text);

ZU_API char* strCopy(char* destination, const char* source, size_t length);
ZU_API char* strCopy(char* destination, size_t size, const char* source);
ZU_API char* strCopy(char* destination, size_t size, const char* source, size_t length);
ZU_API char* strCat(char* destination, const char* source, size_t length);

// The forms with a size never end on the first half of a surrogate pair.
ZU_API char16_t* strCopy(char16_t* destination, const char16_t* source);
ZU_API char16_t* strCopy(char16_t* destination, const char16_t* source, size_t length);
ZU_API char16_t* strCopy(char16_t* destination, size_t size, const char16_t* source);
ZU_API char16_t* strCopy(char16_t* destination, size_t size, const char16_t* source, size_t length);

// Each byte becomes the unit of the same value: right only for ISO-8859-1 text.
ZU_API char16_t* strCopy(char16_t* destination, const char* source);
ZU_API char16_t* strCopy(char16_t* destination, const char* source, size_t length);
ZU_API char16_t* strCopy(char16_t* destination, size_t size, const char* source);

// Each unit becomes its low byte.
ZU_API char* strCopy(char* destination, const char16_t* source);
ZU_API char* strCopy(char* destination, const char16_t* source, size_t length);
ZU_API char* strCopy(char* destination, size_t size, const char16_t* source, size_t length);

// The units are stored in the other byte order.
ZU_API char16_t* strCopyUTF16Swap(char16_t* destination, const char* source);
ZU_API char16_t* strCopyUTF16Swap(char16_t* destination, const char16_t* source, size_t length);

}  // namespace zu
