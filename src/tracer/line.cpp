#include "tracer/line.h"

#include <bit>
#include <limits>

namespace zu {
namespace {

constexpr unsigned kDecimal = 10;
constexpr size_t kBitsPerHexDigit = 4;
constexpr size_t kAddressColumns = 8;
constexpr size_t kMostDigits = std::numeric_limits<uint64_t>::digits10 + 1;

// The digits of every number below 100: two at a time halves the divisions.
constexpr unsigned kPair = kDecimal * kDecimal;
constexpr auto kDecimalPairs = [] {
  std::array<std::array<char, 2>, kPair> pairs{};
  for (unsigned value = 0; value < kPair; ++value) {
    pairs[value] = {static_cast<char>('0' + value / kDecimal),
                    static_cast<char>('0' + value % kDecimal)};
  }
  return pairs;
}();

size_t hexDigitsIn(uint64_t value) {
  return (std::bit_width(value | 1) + kBitsPerHexDigit - 1) / kBitsPerHexDigit;
}

// The eight hexadecimal digits of a number, in the order of memory: each nibble is moved into a
// byte of its own, and all eight bytes are made digits at once.
uint64_t hexDigitsOf(uint32_t value) {
  uint64_t nibbles = value;
  nibbles = (nibbles | nibbles << 16) & 0x0000FFFF0000FFFF;
  nibbles = (nibbles | nibbles << 8) & 0x00FF00FF00FF00FF;
  nibbles = (nibbles | nibbles << 4) & 0x0F0F0F0F0F0F0F0F;
  constexpr uint64_t kEach = 0x0101010101010101;
  const uint64_t letters = ((nibbles + 6 * kEach) >> kBitsPerHexDigit) & kEach;
  const uint64_t digits = nibbles + '0' * kEach + letters * ('a' - '9' - 1);
  // The most significant digit is in the lowest byte, which goes first on little-endian machines.
  if constexpr (std::endian::native == std::endian::little) return __builtin_bswap64(digits);
  return digits;
}

}  // namespace

// Digits are made from the right, in the middle of their buffer, so that the longest number can be
// copied from the first digit however short the number is.
struct Line::Digits {
  static Digits decimal(uint64_t value) {
    Digits digits;
    for (; value >= kPair; value /= kPair) digits.prepend(kDecimalPairs[value % kPair]);
    if (value >= kDecimal) {
      digits.prepend(kDecimalPairs[value]);
    } else {
      digits.buffer[--digits.start] = static_cast<char>('0' + value);
    }
    return digits;
  }

  // With leading zeros up to the given count.
  static Digits hexadecimal(uint64_t value, size_t count) {
    Digits digits;
    constexpr size_t kHalf = 32;
    const uint64_t halves[] = {hexDigitsOf(value >> kHalf),
                               hexDigitsOf(static_cast<uint32_t>(value))};
    std::memcpy(&digits.buffer[kMostDigits - sizeof halves], halves, sizeof halves);
    digits.start = kMostDigits - std::max(count, hexDigitsIn(value));
    return digits;
  }

  const char* first() const { return &buffer[start]; }
  size_t count() const { return kMostDigits - start; }

  void prepend(const std::array<char, 2>& pair) {
    start -= pair.size();
    std::memcpy(&buffer[start], pair.data(), pair.size());
  }

  std::array<char, 2 * kMostDigits> buffer;
  size_t start = kMostDigits;
};

Line& Line::operator<<(Hexadecimal number) {
  return appendAligned(Digits::hexadecimal(number.value, 1), false, number.columns, ' ');
}

Line& Line::operator<<(Address address) {
  const Digits digits = Digits::hexadecimal(address.value, kAddressColumns);
  constexpr size_t kPiece = sizeof(uint64_t);
  if (room() < 2 + 2 * kPiece) [[unlikely]] {
    return *this << "0x" << std::string_view(digits.first(), digits.count());
  }
  // Of eight digits or more: the first eight, and the last eight, which may overlap them.
  char* next = next_;
  const size_t count = digits.count();
  std::memcpy(next, "0x", 2);
  std::memcpy(next + 2, digits.first(), kPiece);
  std::memcpy(next + 2 + count - kPiece, digits.first() + count - kPiece, kPiece);
  next_ = next + 2 + count;
  return *this;
}

Line& Line::appendCut(std::string_view text) {
  next_ = std::copy_n(text.data(), room(), next_);
  return *this;
}

Line& Line::appendDecimal(bool negative, uint64_t magnitude, size_t columns, char filler) {
  return appendAligned(Digits::decimal(magnitude), negative, columns, filler);
}

// Fills up to the columns, then writes the sign and the digits.
Line& Line::appendAligned(const Digits& digits, bool negative, size_t columns, char filler) {
  constexpr size_t kMostFilling = 24;
  const size_t length = digits.count() + negative;
  const size_t filling = columns > length ? columns - length : 0;
  if (filling <= kMostFilling && room() >= kMostFilling + 1 + kMostDigits) [[likely]] {
    char* next = next_;
    std::memset(next, filler, kMostFilling);
    next += filling;
    *next = '-';
    next += negative;
    std::memcpy(next, digits.first(), kMostDigits);
    next_ = next + digits.count();
    return *this;
  }
  fill(filling, filler);
  if (negative) *this << '-';
  return *this << std::string_view(digits.first(), digits.count());
}

}  // namespace zu
