#pragma once

// The primitives whose 8-bit form takes a kind and whose UTF-16 form does not, under one signature
// for code that is written once for both.

#include <concepts>
#include <memory>
#include <string_view>

#include "foundation/core/encoding.h"
#include "foundation/text/quoting.h"
#include "foundation/text/searching.h"
#include "foundation/text/string.h"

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

inline ZuSubString withKind(std::string_view text, zuCPType kind) { return {text, kind}; }
inline ZuSubStringW withKind(std::u16string_view text, zuCPType) { return text; }

inline ZuStatus initialize(ZuString* string, std::string_view text, zuCPType kind) {
  return string->initialize(text, kind);
}

inline ZuStatus initialize(ZuStringW* string, std::u16string_view text, zuCPType) {
  return string->initialize(text);
}

template <typename String>
String emptyString(zuCPType kind) {
  if constexpr (std::derived_from<String, ZuString>) {
    return String(kind);
  } else {
    return String();
  }
}

// A terminated copy of the same kind, or null.
template <typename String, typename Unit>
std::unique_ptr<String> newCopy(const BasicSubString<Unit>& text) {
  auto copy = std::make_unique<String>();
  if (copy && failed(initialize(copy.get(), text, text.kind()))) copy.reset();
  return copy;
}

}  // namespace zu::twin
