/*
 * Finds where characters begin and end, in UTF-8, in the locale's encoding with one or two bytes
 * to a character, and in UTF-16. UTF-8 is judged by its bytes alone; for other byte text the C
 * library is asked, so the answers follow the current locale. Forward steps over bytes rest on
 * firstCharacter. Backward steps look for trail bytes in UTF-8, and otherwise use zuIs2ndByte,
 * which may have to look back as far as the start of the text.
 */
#include "foundation/text/characters.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <cwchar>

#include "foundation/core/byte_order.h"
#include "foundation/text/stepping.h"

namespace zu {
namespace {

bool startsDoubleByte(std::string_view text) {
  if (text.size() < 2 || isAscii(text[0])) return false;
  std::mbstate_t state{};
  // Just a complete character of exactly two bytes passes: mbrlen gives 1 for a single byte and
  // huge values for invalid or incomplete ones.
  return std::mbrlen(text.data(), 2, &state) == 2;
}

}  // namespace

std::string_view firstCharacter(std::string_view text, zuCPType kind) {
  if (text.empty()) return text;
  // substr stops at the end of the text, so a character that is cut off comes back shorter than
  // its first byte demands.
  if (kind == zuCPType::Utf8) return text.substr(0, utf8Size(text[0]));
  return text.substr(0, startsDoubleByte(text) ? 2 : 1);
}

std::u16string_view firstCharacter(std::u16string_view text) {
  // A surrogate without its partner counts as a character of one unit.
  const bool pair = text.size() >= 2 && U16_IS_LEAD(text[0]) && U16_IS_TRAIL(text[1]);
  return text.substr(0, pair ? 2 : 1);
}

// The text must not be empty. The pair D83D DE00 gives 1F600; a lone surrogate gives its own
// value.
char32_t firstCodePoint(std::u16string_view text) {
  return firstCharacter(text).size() == 2 ? U16_GET_SUPPLEMENTARY(text[0], text[1]) : text[0];
}

bool isCutOff(std::string_view text, zuCPType kind) {
  if (text.empty()) return false;
  if (kind == zuCPType::Utf8) return text.size() < utf8Size(text[0]);
  // The locale judges only whole characters, so it is shown one. This byte can be the second in
  // Shift-JIS, EUC, GBK, Big5 and UTF-8 alike.
  constexpr char kSecondByte = '\xA1';
  const char completed[] = {text[0], kSecondByte};
  return text.size() == 1 && startsDoubleByte({completed, sizeof completed});
}

size_t zuCharSize(const char* position, zuCPType kind) {
  return firstCharacter(lookAhead(position), kind).size();
}

bool zuIsLeadByte(const char* position) { return startsDoubleByte(lookAhead(position)); }

bool zuIsLeadByte(const char* text, size_t offset) { return zuIsLeadByte(text + offset); }

// A second byte can look like a lead byte. But a character surely starts after a byte that does
// not, and from there on they alternate.
bool zuIs2ndByte(const char* text, const char* position) {
  // Goes back while the byte before start and the one at start form a character. In Shift-JIS, for
  // 61 82 82 82 and the last byte, start moves back two places to the first 82; the distance is
  // even, so a character starts at the last byte. For the byte before it the distance is 1, so
  // that one is a second byte.
  const char* start = position;
  while (start > text && startsDoubleByte({start - 1, 2})) --start;
  return (position - start) % 2 == 1;
}

bool zuStrSBCSChar(const char* text, const char* position, char byte) {
  // The second byte of a character can equal an ASCII one, as 5C, the backslash, does in
  // Shift-JIS. The cheap comparison comes first, to spare most calls the walk back.
  return *position == byte && !zuIs2ndByte(text, position);
}

const char* zuCharNext(const char* position, zuCPType kind) {
  return position + zuCharSize(position, kind);
}

size_t zuCharNext(const char* text, size_t offset, zuCPType kind) {
  return offset + zuCharSize(text + offset, kind);
}

const char16_t* zuCharNext(const char16_t* position) {
  return position + lookAhead(position).size();
}

size_t zuCharNext(const char16_t* text, size_t offset) {
  return offset + lookAhead(text + offset).size();
}

const char* zuCharPrev(const char* text, const char* position, zuCPType kind) {
  return text + zuCharPrev(text, static_cast<size_t>(position - text), kind);
}

size_t zuCharPrev(const char* text, size_t offset, zuCPType kind) {
  if (offset == 0) return 0;
  size_t start = offset - 1;
  // start - 1 cannot wrap, because the first byte of the text is at distance 0 from itself and so
  // no second byte.
  if (kind != zuCPType::Utf8) return zuIs2ndByte(text, text + start) ? start - 1 : start;
  // Limits the way back to the longest character, so a long run of stray trail bytes is not
  // crossed in one step.
  const size_t earliest = offset - std::min(offset, kLongestCharacter);
  while (start > earliest && U8_IS_TRAIL(text[start])) --start;
  return start;
}

const char16_t* zuCharPrev(const char16_t* text, const char16_t* position) {
  return text + zuCharPrev(text, static_cast<size_t>(position - text));
}

size_t zuCharPrev(const char16_t* text, size_t offset) {
  if (offset < 2) return 0;
  // A trail unit is taken to have its lead before it; this is not checked.
  return offset - (U16_IS_TRAIL(text[offset - 1]) ? 2 : 1);
}

const char* zuCharLast(const char* text, zuCPType kind) {
  return text + zuCharLast(text, std::strlen(text), kind);
}

size_t zuCharLast(const char* text, size_t length, zuCPType kind) {
  size_t lastSize = 0;
  // Walks from the start, so that every character is found by its first byte. With length 5 and a
  // last character of 2 bytes the result is 3; an empty text gives 0.
  for (const auto character : CharacterWalk<char>({text, length}, kind)) {
    lastSize = character.size();
  }
  return length - lastSize;
}

size_t zuCharLast(const char16_t* text, size_t length) { return zuCharPrev(text, length); }

bool zuCharEqual(const char* a, const char* b, zuCPType kind) {
  return firstCharacter(lookAhead(a), kind) == firstCharacter(lookAhead(b), kind);
}

bool zuCharEqual(const char* a, size_t offsetA, const char* b, size_t offsetB, zuCPType kind) {
  return zuCharEqual(a + offsetA, b + offsetB, kind);
}

size_t zuCharLen(const char* text, zuCPType kind) {
  // For UTF-16 the bytes are read in pairs up to a null unit, because strlen would stop at the
  // first zero byte, which ASCII characters have in every unit.
  if (kind != zuCPType::Utf16) return zuCharLen(text, std::strlen(text), kind);
  size_t units = 0;
  while (loadNative<char16_t>(text + units * sizeof(char16_t)) != 0) ++units;
  return units;
}

size_t zuCharLen(const char* text, size_t length, zuCPType kind) {
  // Counts units, so a surrogate pair makes two, and an odd last byte is dropped: 7 bytes give 3.
  if (kind == zuCPType::Utf16) return length / sizeof(char16_t);
  size_t count = 0;
  for (CharacterWalk<char> walk({text, length}, kind); !walk.atEnd(); ++walk) ++count;
  return count;
}

size_t zuCharLen(const char16_t* text) {
  size_t count = 0;
  for (; *text != 0; text = zuCharNext(text)) ++count;
  return count;
}

size_t zuUTF8CharLen(const char* text, size_t length) {
  size_t count = 0;
  for (size_t offset = 0; offset < length;) {
    offset += U8_IS_TRAIL(text[offset]) ? 2 : utf8Size(text[offset]);
    // A character that runs past the end is not counted: two of 3 bytes each within a length of 4
    // give 1.
    if (offset <= length) ++count;
  }
  return count;
}

}  // namespace zu
