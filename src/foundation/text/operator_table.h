#pragma once

// The scanner's operators. Each pair follows the single character that begins it; the last entry
// is the zero character, whose type is None.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "foundation/text/scanned_character.h"
#include "foundation/text/token.h"

namespace zu {

inline constexpr auto kOperatorSpellings = std::to_array<std::string_view>({
    "?",  ",",  "(",  ")", ".",  "=", "==", "=*", "=<", "=>", "+",  "++", "&",  "&&", "|",
    "||", "-",  "--", "/", "//", "*", "**", "*=", ">",  ">=", "<",  "<=", "<>", "!",  "!=",
    "!<", "!>", ";",  ":", "{",  "}", "$",  "#",  "%",  "@",  "\"", "'",  "`",  "",
});

inline constexpr auto kOperators = [] {
  std::array<TokenType, kOperatorSpellings.size()> types{};
  std::ranges::transform(kOperatorSpellings, types.begin(), operatorType);
  return types;
}();

// Where each ASCII character stands among the operators; past the end, if it is none.
inline constexpr auto kOperatorIndex = [] {
  std::array<uint8_t, kAsciiCount> index{};
  for (char16_t code = 0; code < kAsciiCount; ++code) {
    index[code] = std::ranges::find(kOperators, TokenType{code}) - kOperators.begin();
  }
  return index;
}();

}  // namespace zu
