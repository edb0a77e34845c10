#pragma once

// For keywords and numbers in file formats, which mean the same in every locale.

#include <algorithm>
#include <string_view>
#include <type_traits>

namespace zu {

inline constexpr char16_t kAsciiCount = 0x80;

// The value of a byte or a UTF-16 unit, whether or not char is signed.
template <typename Unit>
constexpr char16_t codeOf(Unit c) {
  return static_cast<std::make_unsigned_t<Unit>>(c);
}

// In every locale's code page, such a byte at the start of a character is all of it.
template <typename Unit>
constexpr bool isAscii(Unit c) {
  return codeOf(c) < kAsciiCount;
}

template <typename Unit>
constexpr bool isAsciiDigit(Unit c) {
  return c >= '0' && c <= '9';
}

template <typename Unit>
constexpr bool isAsciiLower(Unit c) {
  return c >= 'a' && c <= 'z';
}

template <typename Unit>
constexpr bool isAsciiUpper(Unit c) {
  return c >= 'A' && c <= 'Z';
}

template <typename Unit>
constexpr Unit toAsciiLower(Unit c) {
  return isAsciiUpper(c) ? static_cast<Unit>(c - 'A' + 'a') : c;
}

constexpr bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, {}, toAsciiLower<char>, toAsciiLower<char>);
}

}  // namespace zu
