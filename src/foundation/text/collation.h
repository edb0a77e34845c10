#pragma once

// Orders for sorting keys. Each gives -1, 0 or 1.

#include <cstddef>

#include "foundation/core/export.h"

namespace zu {

// By unsigned bytes; texts that differ only by blanks at the end are equal.
ZU_API int strComparePad(const char* a, const char* b);

// By unsigned bytes, up to a terminator or the limit.
ZU_API int strCompareWithMaxLength(const char* a, const char* b, size_t limit);

// By the locale's collation, which alone decides what case means. Long counted texts are copied:
// without the memory for that the result is 0, with the mark.
ZU_API int strCompareIntl(const char* a, const char* b);
ZU_API int strCompareIntl(const char* a, size_t lengthA, const char* b, size_t lengthB);
ZU_API int strCompareCiIntl(const char* a, const char* b);
ZU_API int strCompareCiIntl(const char* a, size_t lengthA, const char* b, size_t lengthB);

// By code points.
ZU_API int strCompareIntl(const char16_t* a, const char16_t* b);

}  // namespace zu
