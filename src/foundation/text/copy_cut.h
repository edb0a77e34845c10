#pragma once

// Handing texts back in the buffers of callers, who may give null for a text that they lack.

#include <algorithm>
#include <string_view>
#include <type_traits>

namespace zu {

template <typename Unit>
const Unit* orEmpty(const Unit* text) {
  static constexpr Unit kEmpty[1] = {};
  return text ? text : kEmpty;
}

// Copies as much as fits with a terminator, and gives the length copied. The text may lie in the
// buffer, as when a buffer is its own default.
template <typename Unit>
size_t copyCut(std::type_identity_t<std::basic_string_view<Unit>> text, Unit* buffer, size_t size) {
  if (!buffer || size == 0) return 0;
  const size_t length = std::min(text.size(), size - 1);
  std::char_traits<Unit>::move(buffer, text.data(), length);
  buffer[length] = Unit{};
  return length;
}

}  // namespace zu
