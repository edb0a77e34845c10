/*
 * Finds the size and class of characters beyond ASCII, for ScannedCharacter: byte texts are read
 * in their code page, and UTF-16 is put to ICU as a code point.
 */
#include "foundation/text/scanned_character.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>

#include "foundation/text/characters.h"

namespace zu {
namespace {

CharacterClass classOf(bool space, bool letter, bool digit, bool alphanumeric) {
  using enum CharacterClass;
  return (space ? Space : None) | (letter ? Letter : None) | (digit ? Digit : None) |
         (alphanumeric ? Alphanumeric : None);
}

}  // namespace

uint32_t sizeBeyondAscii(std::string_view text, zuCPType kind) {
  const std::string_view character = firstCharacter(text, kind);
  if (kind != zuCPType::Utf8) return static_cast<uint32_t>(character.size());
  // The first byte counts in any case, the others only while they are trail bytes. If the
  // character spans E2 82 27, the size is 2, and the quote 27 is scanned by itself.
  const auto* end = std::find_if_not(character.begin() + 1, character.end(),
                                     [](char byte) { return U8_IS_TRAIL(byte); });
  return static_cast<uint32_t>(end - character.begin());
}

uint32_t sizeBeyondAscii(std::u16string_view text, zuCPType) {
  return static_cast<uint32_t>(firstCharacter(text).size());
}

CharacterClass classBeyondAscii(std::string_view character) {
  // In byte texts only ASCII digits are digits; in UTF-16 ICU may accept others.
  return classOf(zuIsWhiteSpace(character), zuIsAlpha(character), false,
                 zuIsAlphaNumeric(character));
}

CharacterClass classBeyondAscii(std::u16string_view character) {
  const auto code = static_cast<UChar32>(firstCodePoint(character));
  return classOf(u_isWhitespace(code), u_isalpha(code), u_isdigit(code), u_isalnum(code));
}

}  // namespace zu
