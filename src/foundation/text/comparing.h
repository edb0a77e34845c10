#pragma once

// Equality and order of texts. An order is -1, 0 or 1, and a text that ends first sorts first.
// The ...Ci forms compare upper cases: the locale's for single bytes, ICU's for UTF-16.

#include <cstddef>

#include "foundation/core/export.h"

namespace zu {

// By unsigned bytes.
ZU_API int strCompare(const char* a, size_t lengthA, const char* b, size_t lengthB);

// By units, unlike the counted forms: a surrogate pair sorts before U+E000.
ZU_API int strCompare(const char16_t* a, const char16_t* b);

// By code points.
ZU_API int strCompare(const char16_t* a, size_t lengthA, const char16_t* b);
ZU_API int strCompare(const char16_t* a, size_t lengthA, const char16_t* b, size_t lengthB);
ZU_API int strCompareUTF8(const char16_t* a, const char* utf8);

ZU_API int strCompareCi(const char* a, const char* b);
ZU_API int strCompareCi(const char* a, size_t lengthA, const char* b, size_t lengthB);
ZU_API int strCompareCi(const char16_t* a, const char16_t* b);
ZU_API int strCompareCi(const char16_t* a, size_t lengthA, const char16_t* b);
ZU_API int strCompareCi(const char16_t* a, size_t lengthA, const char16_t* b, size_t lengthB);

ZU_API bool strEqual(const char16_t* a, const char16_t* b);
ZU_API bool strEqual(const char16_t* a, size_t lengthA, const char16_t* b);
ZU_API bool strEqual(const char16_t* a, const char16_t* b, size_t lengthB);
ZU_API bool strEqualSameLens(const char16_t* a, const char16_t* b, size_t length);

ZU_API bool strEqualCi(const char* a, const char* b);
ZU_API bool strEqualCi(const char* a, size_t lengthA, const char* b, size_t lengthB);
ZU_API bool strEqualCi(const char16_t* a, const char16_t* b);
ZU_API bool strEqualCi(const char16_t* a, size_t lengthA, const char16_t* b);
ZU_API bool strEqualCi(const char16_t* a, const char16_t* b, size_t lengthB);
ZU_API bool strEqualCi(const char16_t* a, size_t lengthA, const char16_t* b, size_t lengthB);

// Compares one character of each terminated text. Double-byte characters have no case.
ZU_API bool isCharEqual(const char* value, const char* pattern, bool caseSensitive);
ZU_API bool isCharEqual(const char16_t* value, const char16_t* pattern, bool caseSensitive);

}  // namespace zu
