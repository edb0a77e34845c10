#include "tracer/line.h"

#include <algorithm>

namespace zu {

using namespace digits;

namespace {

// Writes the last `count` digits so that they end just before `end`.
void writeHexDigits(char* end, uint64_t value, size_t count) {
  constexpr unsigned kHexadecimal = 16;
  for (; count != 0; --count, value >>= kBitsPerHexDigit) {
    *--end = "0123456789abcdef"[value % kHexadecimal];
  }
}

char* fill(char* next, char* end, size_t count, char filler) {
  return std::fill_n(next, std::min<size_t>(count, end - next), filler);
}

}  // namespace

char* writeHexadecimal(char* next, char* end, Hexadecimal number) {
  const size_t count = hexDigitsIn(number.value);
  if (number.columns > count) next = fill(next, end, number.columns - count, ' ');
  if (static_cast<size_t>(end - next) < count) [[unlikely]] {
    char digits[kMostHexDigits];
    writeHexDigits(std::end(digits), number.value, count);
    return writeCut(next, end, {std::end(digits) - count, count});
  }
  writeHexDigits(next + count, number.value, count);
  return next + count;
}

char* writeCutAddress(char* next, char* end, Address address) {
  const size_t count = std::max(hexDigitsIn(address.value), kAddressColumns);
  char digits[kMostHexDigits];
  writeHexDigits(std::end(digits), address.value, count);
  next = writeCut(next, end, "0x");
  return writeCut(next, end, {std::end(digits) - count, count});
}

char* writeCut(char* next, char* end, std::string_view text) {
  return std::copy_n(text.data(), std::min<size_t>(text.size(), end - next), next);
}

char* writeCutDecimal(char* next, char* end, bool negative, uint64_t magnitude, size_t columns,
                      char filler) {
  const size_t count = decimalDigitsIn(magnitude);
  const size_t length = count + negative;
  char digits[kMostDecimalDigits];
  writeDecimalDigits(std::end(digits), magnitude);
  next = fill(next, end, columns > length ? columns - length : 0, filler);
  if (negative) next = writeCut(next, end, "-");
  return writeCut(next, end, {std::end(digits) - count, count});
}

}  // namespace zu
