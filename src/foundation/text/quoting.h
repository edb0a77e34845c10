#pragma once

// Quoting as SQL does it: a quote inside the quotes is written twice.

#include <cstddef>

#include "foundation/core/encoding.h"
#include "foundation/core/export.h"

namespace zu {

// The destination needs room for twice the source and three units more. A last character that is
// cut off is left out. The result is the terminator.
ZU_API char* strCopyQuoted(char* destination, const char* source, zuCPType kind, char quote);
ZU_API char* strCopyQuoted(char* destination, const char* source, size_t length, zuCPType kind,
                           char quote);
ZU_API char* strCatQuoted(char* destination, const char* source, zuCPType kind, char quote);
ZU_API char16_t* strCopyQuoted(char16_t* destination, const char16_t* source, size_t length,
                               char16_t quote);

// Copies what lies between the source's first unit, which is taken as the quote, and its last. A
// quote that is not doubled is dropped. The destination may be the source. The result is the
// terminator.
ZU_API char* strCopyUnquoted(char* destination, const char* source);
ZU_API char* strCopyUnquoted(char* destination, const char* source, size_t length);
ZU_API char16_t* strCopyUnquoted(char16_t* destination, const char16_t* source, size_t length);

// The same for [a]]b], but without a terminator. A source that is not in brackets is copied as it
// is, with one. The result is the length of the copy.
ZU_API size_t strCopyUnBracket(char16_t* destination, const char16_t* source, size_t length);

// Unquote in place, and give the new length. A text that is not properly quoted stays as it is;
// only the terminated UTF-16 form does without the closing quote. The counted 8-bit form writes no
// terminator.
ZU_API size_t strRemoveQuotes(char* text, char quote, zuCPType kind);
ZU_API size_t strRemoveQuotes(char* text, size_t length, char quote, zuCPType kind);
ZU_API size_t strRemoveQuotes(char16_t* text, char16_t quote);
ZU_API size_t strRemoveQuotes(char16_t* text, size_t length, char16_t quote);

}  // namespace zu
