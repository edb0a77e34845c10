#pragma once

// What the text primitives share, so that each is written once for both kinds of unit. Internal.

#include <unicode/utf16.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>

#include "foundation/core/encoding.h"
#include "foundation/text/ascii.h"
#include "foundation/text/characters.h"

namespace zu {

template <typename Unit>
using TextView = std::basic_string_view<Unit>;

inline constexpr size_t kLongestCharacter = 4;

// The length that the first byte of a UTF-8 character announces.
constexpr size_t utf8Size(char first) {
  const auto byte = static_cast<uint8_t>(first);
  if (byte < 0xC0) return 1;
  if (byte < 0xE0) return 2;
  return byte < 0xF0 ? 3 : 4;
}

// Enough of a terminated text to hold its first character, which may be the terminator.
inline std::string_view lookAhead(const char* position) {
  return {position, isAscii(*position) ? 1 : strnlen(position, kLongestCharacter)};
}

inline std::u16string_view lookAhead(const char16_t* position) {
  return {position, U16_IS_LEAD(position[0]) && position[1] != 0 ? 2U : 1U};
}

inline std::u16string_view firstCharacter(std::u16string_view text, zuCPType) {
  return firstCharacter(text);
}

// Whether the text is only the beginning of one character.
bool isCutOff(std::string_view text, zuCPType kind);
inline bool isCutOff(std::u16string_view text, zuCPType) {
  return text.size() == 1 && U16_IS_LEAD(text[0]);
}

// The locale's upper case of a byte that is a character by itself; any other byte as it is.
char upperByte(char byte);

// Compares two whole characters. 8-bit ones have a case only when they are a single byte.
bool sameCharacter(std::string_view a, std::string_view b, bool caseSensitive);
bool sameCharacter(std::u16string_view a, std::u16string_view b, bool caseSensitive);

// A walk over a text, one character at a time: by hand, or in a range-based for.
template <typename Unit>
class CharacterWalk {
 public:
  explicit CharacterWalk(TextView<Unit> text, zuCPType kind = zuCPType::Utf16)
      : rest_(text), current_(firstCharacter(text, kind)), kind_(kind) {}

  bool atEnd() const { return rest_.empty(); }
  bool isAt(Unit unit) const { return current_.size() == 1 && current_[0] == unit; }

  // The text from the current character on.
  TextView<Unit> rest() const { return rest_; }

  TextView<Unit> operator*() const { return current_; }
  CharacterWalk& operator++() {
    rest_.remove_prefix(current_.size());
    current_ = firstCharacter(rest_, kind_);
    return *this;
  }

  CharacterWalk begin() const { return *this; }
  std::default_sentinel_t end() const { return {}; }
  bool operator==(std::default_sentinel_t) const { return atEnd(); }

 private:
  TextView<Unit> rest_;
  TextView<Unit> current_;
  zuCPType kind_;
};

}  // namespace zu
