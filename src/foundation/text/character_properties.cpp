// The classes and cases of characters: the part of characters.h that asks the locale and ICU.

#include <unicode/uchar.h>

#include <algorithm>
#include <climits>
#include <cwchar>
#include <cwctype>

#include "foundation/core/byte_order.h"
#include "foundation/text/characters.h"
#include "foundation/text/stepping.h"

namespace zu {
namespace {

constexpr uint32_t kLastOfLatin1 = 0xFF;  // y with diaeresis, whose upper case lies outside
constexpr uint32_t kCaseDistance = 'a' - 'A';

// The multiplication sign U+00D7 lies among the capitals, and the division sign U+00F7 just 32
// above it. Leaving out the first keeps javaToUpper and javaToLower from turning one into the
// other.
constexpr bool isLatin1Capital(uint32_t codePoint) {
  return isAsciiUpper(codePoint) || (codePoint >= U'À' && codePoint <= U'Þ' && codePoint != U'×');
}

struct LocaleCharacter {
  wint_t value;  // WEOF for a byte that starts no whole character
  size_t size;
};

// Uses the encoding of the current C locale, with a fresh state for each call. Callers can step by
// the size: it is 0 only for an empty text, and a bad byte counts as 1.
LocaleCharacter decodeFirst(std::string_view text) {
  if (text.empty()) return {WEOF, 0};
  if (isAscii(text[0])) return {static_cast<uint8_t>(text[0]), 1};
  wchar_t value = 0;
  std::mbstate_t state{};
  const size_t size = std::mbrtowc(&value, text.data(), text.size(), &state);
  // mbrtowc reports an invalid or incomplete character as a huge size_t, which the comparison with
  // the text's size catches.
  if (size == 0 || size > text.size()) return {WEOF, 1};
  return {static_cast<wint_t>(value), size};
}

// The check for an empty text comes first because firstCodePoint reads the first unit.
bool startsWith(UBool (*isOfClass)(UChar32), std::u16string_view text) {
  return !text.empty() && isOfClass(static_cast<UChar32>(firstCodePoint(text))) != 0;
}

template <typename Unit>
TextView<Unit> skipWhiteSpace(TextView<Unit> text, zuCPType kind) {
  // The kind decides how far a step goes, but for bytes the locale decides what is white space. An
  // empty rest is not white space, which ends the loop.
  CharacterWalk<Unit> walk(text, kind);
  while (zuIsWhiteSpace(walk.rest())) ++walk;
  return walk.rest();
}

// Works in place and stops at a null byte, even before the length is reached.
void mapCase(char* text, size_t length, uint32_t (*map)(uint32_t)) {
  for (size_t offset = 0; offset < length && text[offset] != 0;) {
    const auto [value, size] = decodeFirst({text + offset, length - offset});
    if (value != WEOF && map(value) != value) {
      char encoded[MB_LEN_MAX];
      std::mbstate_t state{};
      if (std::wcrtomb(encoded, static_cast<wchar_t>(map(value)), &state) == size) {
        std::copy_n(encoded, size, text + offset);
      }
    }
    offset += size;
  }
}

// No simple case mapping leaves its plane, so a character keeps its length.
void mapCase(char16_t* text, size_t length, UChar32 (*map)(UChar32)) {
  for (size_t offset = 0; offset < length;) {
    const UChar32 mapped =
        map(static_cast<UChar32>(firstCodePoint({text + offset, length - offset})));
    // The macro writes one or two units and advances the offset itself. An unpaired surrogate is
    // written back as one unit.
    U16_APPEND_UNSAFE(text, offset, mapped);
  }
}

}  // namespace

// The wide classification functions accept WEOF and answer no, so empty or undecodable text
// belongs to no class.
bool zuIsWhiteSpace(std::string_view text) { return std::iswspace(decodeFirst(text).value) != 0; }
bool zuIsWhiteSpace(const char* position) { return zuIsWhiteSpace(lookAhead(position)); }
bool zuIsWhiteSpace(const char* text, size_t offset) { return zuIsWhiteSpace(text + offset); }
bool zuIsWhiteSpace(std::u16string_view text) { return startsWith(u_isWhitespace, text); }
bool zuIsWhiteSpace(const char16_t* position) { return zuIsWhiteSpace(lookAhead(position)); }

// All white space lies in the basic plane, so the first unit decides.
bool zuIsWhiteSpaceUTF16Swap(const char16_t* position) {
  return u_isWhitespace(swapBytes(*position)) != 0;
}

bool zuIsAlpha(std::string_view text) { return std::iswalpha(decodeFirst(text).value) != 0; }
// The kind is ignored: the locale's encoding applies.
bool zuIsAlpha(const char* position, zuCPType) { return zuIsAlpha(lookAhead(position)); }
bool zuIsAlpha(const char* text, size_t offset, zuCPType kind) {
  return zuIsAlpha(text + offset, kind);
}
bool zuIsAlpha(std::u16string_view text) { return startsWith(u_isalpha, text); }
bool zuIsAlpha(const char16_t* position) { return zuIsAlpha(lookAhead(position)); }

bool zuIsAlphaNumeric(std::string_view text) { return std::iswalnum(decodeFirst(text).value) != 0; }
bool zuIsAlphaNumeric(const char* position, zuCPType) {
  return zuIsAlphaNumeric(lookAhead(position));
}
bool zuIsAlphaNumeric(const char* text, size_t offset, zuCPType kind) {
  return zuIsAlphaNumeric(text + offset, kind);
}
bool zuIsAlphaNumeric(std::u16string_view text) { return startsWith(u_isalnum, text); }
bool zuIsAlphaNumeric(const char16_t* position) { return zuIsAlphaNumeric(lookAhead(position)); }

std::string_view zuSkipBlanks(std::string_view text, zuCPType kind) {
  return skipWhiteSpace(text, kind);
}

std::u16string_view zuSkipBlanks(std::u16string_view text) {
  return skipWhiteSpace(text, zuCPType::Utf16);
}

// A null pointer is returned as it is, and the terminator, not being white space, ends the loop.
const char* zuSkipBlanks(const char* text, zuCPType kind) {
  while (text && zuIsWhiteSpace(text)) text = zuCharNext(text, kind);
  return text;
}

const char16_t* zuSkipBlanks(const char16_t* text) {
  while (text && zuIsWhiteSpace(text)) text = zuCharNext(text);
  return text;
}

uint32_t javaToUpper(uint32_t codePoint) {
  if (codePoint >= kLastOfLatin1) return u_toupper(static_cast<UChar32>(codePoint));
  // 0xE9 - 0x20 is 0xC9, a capital, so it is taken; sharp s, 0xDF, would give 0xBF, which is none,
  // and stays. Below 0x20 the subtraction wraps to a huge value, which is no capital either.
  return isLatin1Capital(codePoint - kCaseDistance) ? codePoint - kCaseDistance : codePoint;
}

uint32_t javaToLower(uint32_t codePoint) {
  if (codePoint >= kLastOfLatin1) return u_tolower(static_cast<UChar32>(codePoint));
  return isLatin1Capital(codePoint) ? codePoint + kCaseDistance : codePoint;
}

char upperByte(char byte) {
  if (isAscii(byte)) return static_cast<char>(javaToUpper(static_cast<uint8_t>(byte)));
  // Treated as a text of one byte, so a byte that is no whole character in the locale comes back
  // unchanged.
  strUpper(&byte, 1);
  return byte;
}

void strUpper(char* text) { strUpper(text, std::strlen(text)); }
void strUpper(char* text, size_t length) { mapCase(text, length, javaToUpper); }
void strUpper(char16_t* text) { strUpper(text, std::u16string_view(text).size()); }
// ICU maps every character here, while the byte form keeps to javaToUpper. The micro sign U+00B5
// therefore becomes U+039C in UTF-16 but stays in bytes. Null units within the length do not stop
// this form.
void strUpper(char16_t* text, size_t length) { mapCase(text, length, u_toupper); }

void strLower(char* text) { strLower(text, std::strlen(text)); }
void strLower(char* text, size_t length) { mapCase(text, length, javaToLower); }
void strLower(char16_t* text) { mapCase(text, std::u16string_view(text).size(), u_tolower); }

}  // namespace zu
