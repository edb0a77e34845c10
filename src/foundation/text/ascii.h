#pragma once

// For keywords and numbers in file formats, which mean the same in every locale.

#include <algorithm>
#include <string_view>

namespace zu {

template <typename Unit>
constexpr bool isAsciiDigit(Unit c) {
  return c >= '0' && c <= '9';
}

template <typename Unit>
constexpr Unit toAsciiLower(Unit c) {
  return c >= 'A' && c <= 'Z' ? static_cast<Unit>(c - 'A' + 'a') : c;
}

constexpr bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, {}, toAsciiLower<char>, toAsciiLower<char>);
}

}  // namespace zu
