#include "tracer/line.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace zu {

using namespace digits;

namespace {

// The sixteen hexadecimal digits of a number, the most significant first.
std::array<char, kMostHexDigits> allHexDigitsOf(uint64_t value) {
  constexpr size_t kHalf = 32;
  const uint64_t halves[] = {hexDigitsOf(value >> kHalf),
                             hexDigitsOf(static_cast<uint32_t>(value))};
  std::array<char, kMostHexDigits> digits;
  std::memcpy(digits.data(), halves, sizeof halves);
  return digits;
}

char* fill(char* next, char* end, size_t count, char filler) {
  return std::fill_n(next, std::min<size_t>(count, end - next), filler);
}

}  // namespace

char* writeHexadecimal(char* next, char* end, Hexadecimal number) {
  const size_t count = hexDigitsIn(number.value);
  if (number.columns > count) next = fill(next, end, number.columns - count, ' ');
  const auto digits = allHexDigitsOf(number.value);
  return writeCut(next, end, {digits.end() - count, count});
}

char* writeCutAddress(char* next, char* end, Address address) {
  const size_t count = std::max(hexDigitsIn(address.value), kAddressColumns);
  const auto digits = allHexDigitsOf(address.value);
  next = writeCut(next, end, "0x");
  return writeCut(next, end, {digits.end() - count, count});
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
