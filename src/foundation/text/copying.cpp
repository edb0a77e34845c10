#include "foundation/text/copying.h"

#include <algorithm>
#include <type_traits>

#include "foundation/core/byte_order.h"
#include "foundation/core/bytes.h"
#include "foundation/text/stepping.h"

namespace zu {
namespace {

template <typename To, typename From>
To* copyText(To* destination, const From* source, size_t length) {
  if constexpr (std::is_same_v<To, From>) {
    BUTMMCPD(destination, source, length * sizeof(To));
  } else {
    std::transform(source, source + length, destination,
                   [](From unit) { return static_cast<To>(codeOf(unit)); });
  }
  destination[length] = 0;
  return destination + length;
}

template <typename To, typename From>
To* copyWhatFits(To* destination, size_t size, const From* source, size_t length) {
  if (size == 0) return destination;
  size_t count = std::min(length, size - 1);
  if constexpr (std::is_same_v<To, char16_t> && std::is_same_v<From, char16_t>) {
    if (count > 0 && U16_IS_LEAD(source[count - 1])) --count;
  }
  return copyText(destination, source, count);
}

// Reads no more of a terminated source than can be copied.
template <typename To, typename From>
To* copyWhatFits(To* destination, size_t size, const From* source) {
  size_t length = 0;
  while (length + 1 < size && source[length] != 0) ++length;
  return copyWhatFits(destination, size, source, length);
}

char16_t* swapUnits(char16_t* begin, char16_t* end) {
  return std::transform(begin, end, begin, swapBytes<char16_t>);
}

}  // namespace

size_t strLen(const char16_t* text) { return std::u16string_view(text).size(); }

char* strCopy(char* destination, const char* source, size_t length) {
  return copyText(destination, source, length);
}

char* strCopy(char* destination, size_t size, const char* source) {
  return copyWhatFits(destination, size, source);
}

char* strCopy(char* destination, size_t size, const char* source, size_t length) {
  return copyWhatFits(destination, size, source, length);
}

char* strCat(char* destination, const char* source, size_t length) {
  return copyText(destination + std::strlen(destination), source, length);
}

char16_t* strCopy(char16_t* destination, const char16_t* source) {
  return copyText(destination, source, strLen(source));
}

char16_t* strCopy(char16_t* destination, const char16_t* source, size_t length) {
  return copyText(destination, source, length);
}

char16_t* strCopy(char16_t* destination, size_t size, const char16_t* source) {
  return copyWhatFits(destination, size, source);
}

char16_t* strCopy(char16_t* destination, size_t size, const char16_t* source, size_t length) {
  return copyWhatFits(destination, size, source, length);
}

char16_t* strCopy(char16_t* destination, const char* source) {
  return copyText(destination, source, std::strlen(source));
}

char16_t* strCopy(char16_t* destination, const char* source, size_t length) {
  return copyText(destination, source, length);
}

char16_t* strCopy(char16_t* destination, size_t size, const char* source) {
  return copyWhatFits(destination, size, source);
}

char* strCopy(char* destination, const char16_t* source) {
  return copyText(destination, source, strLen(source));
}

char* strCopy(char* destination, const char16_t* source, size_t length) {
  return copyText(destination, source, length);
}

char* strCopy(char* destination, size_t size, const char16_t* source, size_t length) {
  return copyWhatFits(destination, size, source, length);
}

char16_t* strCopyUTF16Swap(char16_t* destination, const char* source) {
  return swapUnits(destination, strCopy(destination, source));
}

char16_t* strCopyUTF16Swap(char16_t* destination, const char16_t* source, size_t length) {
  return swapUnits(destination, strCopy(destination, source, length));
}

}  // namespace zu
