#pragma once

// Stepping through text by whole characters, and their classes and cases.
//
// A character of 8-bit text has one to four bytes in UTF-8, as its first byte says; in any other
// kind it has two where the process's locale says so, else one. A surrogate pair is one character.
//
// A function that takes a bare position may look ahead as far as the terminator, which is never
// part of a longer character. For text without a terminator, use the forms that take a length or a
// view.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "foundation/core/encoding.h"
#include "foundation/core/export.h"

namespace zu {

// As much of the first character as the text holds: empty only when the text is.
ZU_API std::string_view firstCharacter(std::string_view text, zuCPType kind);
ZU_API std::u16string_view firstCharacter(std::u16string_view text);

// The code point of the first character of a text that is not empty. A surrogate without its
// partner stands for itself.
ZU_API char32_t firstCodePoint(std::u16string_view text);

// In bytes, and at least 1.
ZU_API size_t zuCharSize(const char* position, zuCPType kind);

// Whether a double-byte character of the locale starts here, or has its second byte here.
ZU_API bool zuIsLeadByte(const char* position);
ZU_API bool zuIsLeadByte(const char* text, size_t offset);
ZU_API bool zuIs2ndByte(const char* text, const char* position);

// Whether the position holds the byte, other than as the second of a double-byte character.
ZU_API bool zuStrSBCSChar(const char* text, const char* position, char byte);

ZU_API const char* zuCharNext(const char* position, zuCPType kind);
ZU_API size_t zuCharNext(const char* text, size_t offset, zuCPType kind);
ZU_API const char16_t* zuCharNext(const char16_t* position);
ZU_API size_t zuCharNext(const char16_t* text, size_t offset);

// The start of the character that ends just before the position; never before the text.
ZU_API const char* zuCharPrev(const char* text, const char* position, zuCPType kind);
ZU_API size_t zuCharPrev(const char* text, size_t offset, zuCPType kind);
ZU_API const char16_t* zuCharPrev(const char16_t* text, const char16_t* position);
ZU_API size_t zuCharPrev(const char16_t* text, size_t offset);

// The start of the last character, or of the text when it is empty.
ZU_API const char* zuCharLast(const char* text, zuCPType kind);
ZU_API size_t zuCharLast(const char* text, size_t length, zuCPType kind);
ZU_API size_t zuCharLast(const char16_t* text, size_t length);

ZU_API bool zuCharEqual(const char* a, const char* b, zuCPType kind);
ZU_API bool zuCharEqual(const char* a, size_t offsetA, const char* b, size_t offsetB,
                        zuCPType kind);

// The number of characters, one that is cut off included. For the kind Utf16 it is that of units.
ZU_API size_t zuCharLen(const char* text, zuCPType kind);
ZU_API size_t zuCharLen(const char* text, size_t length, zuCPType kind);
ZU_API size_t zuCharLen(const char16_t* text);

// The number of whole characters. Here a stray continuation byte starts one of two bytes.
ZU_API size_t zuUTF8CharLen(const char* text, size_t length);

// The class of the first character. The locale judges 8-bit text, whatever its kind; ICU judges
// UTF-16.
ZU_API bool zuIsWhiteSpace(std::string_view text);
ZU_API bool zuIsWhiteSpace(const char* position);
ZU_API bool zuIsWhiteSpace(const char* text, size_t offset);
ZU_API bool zuIsWhiteSpace(std::u16string_view text);
ZU_API bool zuIsWhiteSpace(const char16_t* position);
ZU_API bool zuIsWhiteSpaceUTF16Swap(const char16_t* position);

ZU_API bool zuIsAlpha(std::string_view text);
ZU_API bool zuIsAlpha(const char* position, zuCPType kind);
ZU_API bool zuIsAlpha(const char* text, size_t offset, zuCPType kind);
ZU_API bool zuIsAlpha(std::u16string_view text);
ZU_API bool zuIsAlpha(const char16_t* position);

ZU_API bool zuIsAlphaNumeric(std::string_view text);
ZU_API bool zuIsAlphaNumeric(const char* position, zuCPType kind);
ZU_API bool zuIsAlphaNumeric(const char* text, size_t offset, zuCPType kind);
ZU_API bool zuIsAlphaNumeric(std::u16string_view text);
ZU_API bool zuIsAlphaNumeric(const char16_t* position);

// From the first character that is not white space. Null stays null.
ZU_API std::string_view zuSkipBlanks(std::string_view text, zuCPType kind);
ZU_API const char* zuSkipBlanks(const char* text, zuCPType kind);
ZU_API std::u16string_view zuSkipBlanks(std::u16string_view text);
ZU_API const char16_t* zuSkipBlanks(const char16_t* text);

// Unicode's simple case mappings, except that nothing below U+00FF is mapped out of Latin-1.
ZU_API uint32_t javaToUpper(uint32_t codePoint);
ZU_API uint32_t javaToLower(uint32_t codePoint);

// In place. 8-bit text is in the locale's code page, and ends at a terminator even when counted;
// a character stays as it is unless its other case has as many bytes.
ZU_API void strUpper(char* text);
ZU_API void strUpper(char* text, size_t length);
ZU_API void strUpper(char16_t* text);
ZU_API void strUpper(char16_t* text, size_t length);
ZU_API void strLower(char* text);
ZU_API void strLower(char* text, size_t length);
ZU_API void strLower(char16_t* text);

}  // namespace zu
