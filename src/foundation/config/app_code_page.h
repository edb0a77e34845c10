#pragma once

// The code page in which the application hands 8-bit text to a driver. It comes from the connection
// string, else from the load-time copies of the initialisation files, else it is ISO-8859-1.
//
// The length of a connection string counts units; a negative one means that it is terminated. The
// pointer for the data source's name must be null on entry. Where the string names a data source
// before it settles the code page, it receives a block that the caller releases with ucnv_free.

#include <cstdint>

#include "foundation/core/encoding.h"
#include "foundation/core/export.h"

namespace zu {

inline constexpr int32_t kNumberNotGiven = INT32_MIN;
inline constexpr CodePage kCodePageNotGiven{kNumberNotGiven};

ZU_API CodePage ucnvGetAppCodePage(const char* connection, int32_t length, char** dataSource);
ZU_API CodePage ucnvGetAppCodePageW(const char16_t* connection, int32_t length,
                                    char16_t** dataSource);

// From the files alone: the data source's section, if one is named, and then the ODBC sections.
ZU_API CodePage ucnvGetAppCodePageFromDSN(const char* dataSource);

// From the connection string alone, or kCodePageNotGiven.
ZU_API CodePage ucnvAnsiIANAAppCodePage(const char* connection, int32_t length, char** dataSource);
ZU_API CodePage ucnvUnicodeIANAAppCodePage(const char16_t* connection, int32_t length,
                                           char16_t** dataSource);

// Whether the text begins with a keyword, which is given in both cases.
ZU_API bool ucnvEquals(const char16_t* text, const char16_t* end, const char* upper,
                       const char* lower);

// Reads "= number" and moves past it. kNumberNotGiven when the '=' or all after it is missing, or
// the number is out of range; 0 when there are no digits.
ZU_API int32_t ucnvGetNumericValue(const char16_t** position, const char16_t* end);

ZU_API void ucnv_free(void* block);

}  // namespace zu
