#include "tracer/line.h"

#include <bit>
#include <limits>

namespace zu {
namespace {

constexpr unsigned kDecimal = 10;
constexpr unsigned kHexadecimal = 16;
constexpr size_t kBitsPerHexDigit = 4;
constexpr size_t kAddressColumns = 8;

size_t decimalDigitsIn(uint64_t value) {
  constexpr size_t kMostDigits = std::numeric_limits<uint64_t>::digits10 + 1;
  size_t count = 1;
  for (uint64_t power = kDecimal; value >= power && count < kMostDigits; power *= kDecimal) ++count;
  return count;
}

size_t hexDigitsIn(uint64_t value) {
  return (std::bit_width(value | 1) + kBitsPerHexDigit - 1) / kBitsPerHexDigit;
}

}  // namespace

Line& Line::operator<<(Hexadecimal number) {
  const size_t count = hexDigitsIn(number.value);
  if (number.columns > count) fill(number.columns - count, ' ');
  return appendDigits<kHexadecimal>(number.value, count);
}

Line& Line::operator<<(Address address) {
  *this << "0x";
  return appendDigits<kHexadecimal>(address.value,
                                    std::max(hexDigitsIn(address.value), kAddressColumns));
}

Line& Line::appendCut(std::string_view text) {
  next_ = std::copy_n(text.data(), room(), next_);
  return *this;
}

Line& Line::appendDecimal(bool negative, uint64_t magnitude, size_t columns, char filler) {
  const size_t count = decimalDigitsIn(magnitude);
  const size_t length = count + negative;
  if (columns > length) fill(columns - length, filler);
  if (negative) *this << '-';
  return appendDigits<kDecimal>(magnitude, count);
}

template <unsigned kBase>
Line& Line::appendDigits(uint64_t value, size_t count) {
  for (; count > room(); --count) value /= kBase;
  char* const first = next_;
  next_ += count;
  for (char* digit = next_; digit != first; value /= kBase) {
    *--digit = "0123456789abcdef"[value % kBase];
  }
  return *this;
}

}  // namespace zu
