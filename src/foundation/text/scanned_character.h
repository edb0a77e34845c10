#pragma once

// One character of a counted text, and its class. ASCII is answered from a table; only the rest
// asks the locale or ICU, and never reads beyond the character.

#include <array>
#include <concepts>
#include <cstdint>
#include <string_view>

#include "foundation/core/encoding.h"
#include "foundation/core/flags.h"
#include "foundation/text/ascii.h"

namespace zu {

enum class CharacterClass : uint8_t {
  None = 0,
  Space = 1,
  Letter = 2,
  Digit = 4,
  Alphanumeric = 8
};

template <>
inline constexpr bool kIsFlagSet<CharacterClass> = true;

template <typename Unit>
inline constexpr auto kAsciiClasses = [] {
  using enum CharacterClass;
  std::array<CharacterClass, kAsciiCount> classes{};
  const auto mark = [&classes](size_t first, size_t last, CharacterClass value) {
    for (size_t code = first; code <= last; ++code) classes[code] = value;
  };
  mark('A', 'Z', Letter | Alphanumeric);
  mark('a', 'z', Letter | Alphanumeric);
  mark('0', '9', Digit | Alphanumeric);
  mark('\t', '\r', Space);
  mark(' ', ' ', Space);
  // To ICU the four information separators are white space too.
  if (std::same_as<Unit, char16_t>) mark('\x1C', '\x1F', Space);
  return classes;
}();

// The size of the first character of a text that does not start with ASCII. A malformed character
// ends where it goes wrong, so that it cannot swallow a quote or a separator.
uint32_t sizeBeyondAscii(std::string_view text, zuCPType kind);
uint32_t sizeBeyondAscii(std::u16string_view text, zuCPType kind);

CharacterClass classBeyondAscii(std::string_view character);
CharacterClass classBeyondAscii(std::u16string_view character);

template <typename Unit>
class ScannedCharacter {
 public:
  using View = std::basic_string_view<Unit>;

  // The first character of the text. That of an empty text converts to false, and has the code 0.
  ScannedCharacter(View text, zuCPType kind) : units_(text.data()) {
    if (text.empty()) return;
    code_ = codeOf(text.front());
    size_ = isAscii() ? 1 : static_cast<uint8_t>(sizeBeyondAscii(text, kind));
  }

  explicit operator bool() const { return size_ != 0; }
  uint32_t size() const { return size_; }
  View units() const { return {units_, size_}; }

  // The first unit.
  char16_t code() const { return code_; }
  bool is(char16_t code) const { return code_ == code && size_ != 0; }

  bool isAscii() const { return code_ < kAsciiCount; }
  bool isSpace() const { return belongsTo(CharacterClass::Space); }
  bool isLetter() const { return belongsTo(CharacterClass::Letter); }
  bool isDigit() const { return belongsTo(CharacterClass::Digit); }
  bool isAlphanumeric() const { return belongsTo(CharacterClass::Alphanumeric); }

  bool isIn(View set, zuCPType kind) const {
    while (!set.empty()) {
      const ScannedCharacter member(set, kind);
      if (member.units() == units()) return true;
      set.remove_prefix(member.size());
    }
    return false;
  }

 private:
  bool belongsTo(CharacterClass wanted) const {
    return has(isAscii() ? kAsciiClasses<Unit>[code_] : classBeyondAscii(units()), wanted);
  }

  const Unit* units_;
  char16_t code_ = 0;
  uint8_t size_ = 0;
};

}  // namespace zu
