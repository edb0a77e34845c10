#pragma once

// SQL's LIKE. In the pattern, `many` stands for any run of characters, `one` for exactly one, and
// `escape` makes the next character stand for itself. White space at the end of the value and of
// the pattern counts only with keepTrailing.

#include <cstddef>

#include "foundation/core/encoding.h"
#include "foundation/core/export.h"

namespace zu {

ZU_API bool strLike(const char* value, const char* pattern, char many, char one, char escape,
                    bool caseSensitive, bool keepTrailing, zuCPType kind);
ZU_API bool strLike(const char* value, size_t valueLength, const char* pattern,
                    size_t patternLength, char many, char one, char escape, bool caseSensitive,
                    bool keepTrailing, zuCPType kind);
ZU_API bool strLike(const char16_t* value, size_t valueLength, const char16_t* pattern,
                    size_t patternLength, char16_t many, char16_t one, char16_t escape,
                    bool caseSensitive, bool keepTrailing);

}  // namespace zu
