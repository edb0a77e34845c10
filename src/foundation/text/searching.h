#pragma once

// Searches give a pointer into the text, or null. A match starts only where a character does, and
// an empty pattern is never found.

#include <cstddef>
#include <cstdint>

#include "foundation/core/encoding.h"
#include "foundation/core/export.h"
#include "foundation/core/flags.h"

namespace zu {

// A character that starts with the byte, or that is the unit.
ZU_API const char* strFind(const char* text, char wanted, zuCPType kind);
ZU_API const char* strFindAnsi(const char* text, char wanted);
ZU_API const char* strFindReverse(const char* text, char wanted, zuCPType kind);
ZU_API const char16_t* strFind(const char16_t* text, char16_t wanted);
ZU_API const char16_t* strFind(const char16_t* text, size_t length, char16_t wanted);
ZU_API const char16_t* strFindReverse(const char16_t* text, size_t length, char16_t wanted);
ZU_API const char16_t* strFindCi(const char16_t* text, char16_t wanted);
ZU_API const char16_t* strFindCi(const char16_t* text, size_t length, char16_t wanted);
ZU_API const char16_t* strFindAnyChar(const char16_t* text, size_t length, const char16_t* set);
ZU_API const char16_t* strFindAnyChar(const char16_t* text, size_t length, const char* set);

// The same outside quoted sections, each of which ends at the quote that began it.
ZU_API const char* strFind(const char* text, char wanted, char quote1, char quote2, char quote3,
                           zuCPType kind);
ZU_API const char16_t* strFind(const char16_t* text, char16_t wanted, char16_t quote1,
                               char16_t quote2, char16_t quote3);

ZU_API const char* strFind(const char* text, const char* pattern, zuCPType kind);
ZU_API const char* strFind(const char* text, size_t length, const char* pattern,
                           size_t patternLength, zuCPType kind);
ZU_API const char16_t* strFind(const char16_t* text, const char16_t* pattern, size_t patternLength);
ZU_API const char16_t* strFind(const char16_t* text, size_t length, const char16_t* pattern,
                               size_t patternLength);

// The 8-bit forms work on copies: without the memory for them they give null, with the mark.
ZU_API const char* strFindCi(const char* text, const char* pattern, zuCPType kind);
ZU_API const char* strFindCi(const char* text, size_t length, const char* pattern, zuCPType kind);
ZU_API const char* strFindCi(const char* text, size_t length, const char* pattern,
                             size_t patternLength, zuCPType kind);
ZU_API const char16_t* strFindCi(const char16_t* text, const char16_t* pattern,
                                 size_t patternLength);
ZU_API const char16_t* strFindCi(const char16_t* text, size_t length, const char16_t* pattern,
                                 size_t patternLength);

// With the pattern prepared in both cases. A match starts only at a one-byte character, or at any
// byte when the kind is kEveryByte. Here an empty pattern matches.
inline constexpr zuCPType kEveryByte{4};
ZU_API const char* strFindCi(const char* text, size_t length, const char* upperPattern,
                             const char* lowerPattern, size_t patternLength, zuCPType kind);

// The full stop before a file name's extension: the last one that no slash follows.
ZU_API const char* strFindExt(const char* path, zuCPType kind);
ZU_API const char* strFindExt(const char* path, size_t length, zuCPType kind);
ZU_API const char16_t* strFindExt(const char16_t* path);
ZU_API const char16_t* strFindExt(const char16_t* path, size_t length);

enum class AsciiClass : uint16_t { None = 0, Lower = 1, Upper = 2, Digit = 4 };
template <>
inline constexpr bool kIsFlagSet<AsciiClass> = true;

// Whether every character, or none, starts with a byte of the set (which may be null) or of one of
// the classes.
ZU_API bool strContains(const char* text, size_t length, const char* set, AsciiClass classes,
                        zuCPType kind);
ZU_API bool strDoesNotContain(const char* text, size_t length, const char* set, AsciiClass classes,
                              zuCPType kind);

}  // namespace zu
