#pragma once

// Like ICU's u_strFromUTF8 and u_strToUTF8, for callers that convert in pieces: both cursors move
// past the whole characters that were converted, and `needed` gets the length of the whole source's
// output. A length of -1 means a terminated source, and a null source of length 0 an empty one.
// Ill-formed text is U_INVALID_CHAR_FOUND and leaves the cursors where they were.

#include <unicode/utypes.h>

#include <cstdint>

#include "foundation/core/export.h"

namespace zu {

ZU_API void ConvUTF8ToUTF16(char16_t** target, int32_t capacity, int32_t* needed,
                            const char** source, int32_t length, UErrorCode* code);
ZU_API void ConvUTF16ToUTF8(char** target, int32_t capacity, int32_t* needed,
                            const char16_t** source, int32_t length, UErrorCode* code);

}  // namespace zu
