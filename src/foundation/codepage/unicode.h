#pragma once

// Conversions between code pages, UTF-8 and UTF-16. They post nothing: see checkXOreturn.
//
// A capacity is in the destination's units and includes the terminator, which is written when there
// is room. A source length is in the source's units; -1 and -3 mean a terminated text, and a null
// source of length 0 is an empty one. The output never ends inside a character. The counts may be
// null, and UTF-16 may lie at an odd address.
//
// With `swap`, the UTF-16 side is in the byte order opposite to this machine's. Such a source is
// swapped in place, and stays so.

#include <unicode/ucnv.h>

#include <cstdint>

#include "foundation/codepage/conversion_result.h"
#include "foundation/codepage/icu_converter.h"
#include "foundation/core/encoding.h"
#include "foundation/core/export.h"

namespace zu {

// The forms with two counts fill the destination to its end, and tell how much of the source is in
// it. When the rest of the source is the next text that the converters see, they go on in the shift
// state where they stopped; any other text starts afresh.

ZU_API ZuConvertReturn xoAnsiToUTF8(char* destination, int32_t capacity, const char* source,
                                    int32_t length, int32_t* written, int32_t* consumed,
                                    UConverter* codePage, UConverter* utf8);
ZU_API ZuConvertReturn xoUTF8ToAnsi(char* destination, int32_t capacity, const char* source,
                                    int32_t length, int32_t* written, int32_t* consumed,
                                    UConverter* codePage, UConverter* utf8);
ZU_API ZuConvertReturn xoUCS2ToAnsi(char* destination, int32_t capacity, char16_t* source,
                                    int32_t length, int32_t* written, int32_t* consumed,
                                    UConverter* to, bool swap);
ZU_API ZuConvertReturn xoAnsiToUCS2(char16_t* destination, int32_t capacity, const char* source,
                                    int32_t length, int32_t* written, int32_t* consumed,
                                    UConverter* from, bool swap);

// These terminate with two zero bytes. The second is for secrets: it wipes its working memory.
ZU_API ZuConvertReturn xoCpgToCpg(char* destination, int32_t capacity, const char* source,
                                  int32_t length, int32_t* written, int32_t* consumed,
                                  UConverter* from, UConverter* to);
ZU_API ZuConvertReturn xoCpgToCpg2(char* destination, int32_t capacity, const char* source,
                                   int32_t length, int32_t* written, int32_t* consumed,
                                   UConverter* from, UConverter* to);

// The forms with one count always terminate the output. The count is the length that the whole text
// needs, which after OutputTooSmall is more than was written.

ZU_API ZuConvertReturn xoAnsiToUTF8(char* destination, int32_t capacity, const char* source,
                                    int32_t length, int32_t* needed, UConverter* codePage,
                                    UConverter* utf8);
ZU_API ZuConvertReturn xoUTF8ToAnsi(char* destination, int32_t capacity, const char* source,
                                    int32_t length, int32_t* needed, UConverter* codePage,
                                    UConverter* utf8);
ZU_API ZuConvertReturn xoUCS2ToAnsi(char* destination, int32_t capacity, char16_t* source,
                                    int32_t length, int32_t* needed, UConverter* to, bool swap);
ZU_API ZuConvertReturn xoAnsiToUCS2(char16_t* destination, int32_t capacity, const char* source,
                                    int32_t length, int32_t* needed, UConverter* from, bool swap);
ZU_API ZuConvertReturn xoCpgToCpg(char* destination, int32_t capacity, const char* source,
                                  int32_t length, int32_t* needed, UConverter* from,
                                  UConverter* to);

// Between UTF-8 and UTF-16 no converter is needed, and ill-formed text is Failed. An output that
// leaves no room for its terminator is OutputTooSmall.

ZU_API ZuConvertReturn xoUTF16ToUTF8(char* destination, int32_t capacity, char16_t* source,
                                     int32_t length, int32_t* written, bool swap);
ZU_API ZuConvertReturn xoUTF8ToUTF16(char16_t* destination, int32_t capacity, const char* source,
                                     int32_t length, int32_t* written, bool swap);
ZU_API ZuConvertReturn xoUTF16ToUTF8ReqLen(char* destination, int32_t capacity, char16_t* source,
                                           int32_t length, int32_t* needed, bool swap);
ZU_API ZuConvertReturn xoUTF8ToUTF16ReqLen(char16_t* destination, int32_t capacity,
                                           const char* source, int32_t length, int32_t* needed,
                                           bool swap);

// The destination may be the source.
ZU_API void xoUCS2Swap(char16_t* destination, const char16_t* source, int32_t count);

// A code point's units, or bytes, packed from the most significant end. UTF-16 has none, and gives
// 0, above U+10FFFF.
ZU_API uint32_t UTF16CharFromUTF8Char(uint32_t codePoint);
ZU_API uint32_t UTF8CharFromUTF16Char(uint32_t codePoint);

// Writes up to four bytes and gives the position after them.
ZU_API char* xoAppendUTF8(char* destination, uint32_t codePoint);

// In place. Ill-formed bytes stay as they are, and so does a character whose capital is longer.
// Where capitals are shorter, the bytes that come free at the end are zeroed.
ZU_API void xoUTF8Upper(char* text, int32_t length);
ZU_API void xoUTF8Upper(char* text);

// A copy that ends in two zero bytes, to be released with ramFreeC; null without memory.
[[nodiscard]] ZU_API char* xoUnicodeDup(const char* text);

// Copies the text without its terminator and gives its length; 0 without a destination.
ZU_API uint32_t xoUnicodeCopy(char* destination, const char* source);

// Lengths in units. Null counts as empty.
ZU_API int32_t xoUnicodeLen(const char* text);
ZU_API int32_t xoUCS2Len(const char16_t* text);
ZU_API int32_t xoAsciiLenOfUnicodeStr(const char* text);
ZU_API int32_t xoAsciiLenOfUnicodeStr(const char* text, int32_t length);
ZU_API int32_t xoAsciiLenOfUnicodeStr(CodePage codePage, const char* text);
ZU_API int32_t xoAsciiLenOfUnicodeStr(CodePage codePage, const char* text, int32_t length);

}  // namespace zu
