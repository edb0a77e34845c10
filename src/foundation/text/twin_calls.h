#pragma once

// The primitives whose 8-bit form takes a kind and whose UTF-16 form does not, under one signature
// for code that is written once for both.

#include <string_view>

#include "foundation/core/encoding.h"
#include "foundation/text/quoting.h"
#include "foundation/text/searching.h"

namespace zu::twin {

inline const char* find(std::string_view text, std::string_view pattern, zuCPType kind) {
  return strFind(text.data(), text.size(), pattern.data(), pattern.size(), kind);
}

inline const char16_t* find(std::u16string_view text, std::u16string_view pattern, zuCPType) {
  return strFind(text.data(), text.size(), pattern.data(), pattern.size());
}

inline char* copyQuoted(char* destination, std::string_view text, zuCPType kind, char quote) {
  return strCopyQuoted(destination, text.data(), text.size(), kind, quote);
}

inline char16_t* copyQuoted(char16_t* destination, std::u16string_view text, zuCPType,
                            char16_t quote) {
  return strCopyQuoted(destination, text.data(), text.size(), quote);
}

}  // namespace zu::twin
