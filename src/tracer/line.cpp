#include "tracer/line.h"

#include <bit>
#include <limits>

namespace zu {
namespace {

constexpr unsigned kDecimal = 10;
constexpr unsigned kHexadecimal = 16;
constexpr size_t kBitsPerHexDigit = 4;
constexpr size_t kAddressColumns = 8;
constexpr size_t kMostDigits = std::numeric_limits<uint64_t>::digits10 + 1;

// Numbers are written straight into the line, where there is room for the longest: digits that
// were put together elsewhere would have to be read back from memory just written, which stalls.
constexpr size_t kMostFilling = 24;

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

constexpr auto kPowersOfTen = [] {
  std::array<uint64_t, kMostDigits> powers{};
  uint64_t power = 1;
  for (uint64_t& entry : powers) {
    entry = power;
    power *= kDecimal;
  }
  return powers;
}();

size_t decimalDigitsIn(uint64_t value) {
  if (value < kDecimal) return 1;
  // 1233 / 4096 is just below log10(2), which gives the count or one too many.
  constexpr size_t kLog10Of2 = 1233;
  constexpr size_t kScale = 12;
  const uint64_t odd = value | 1;
  const size_t guess = (std::bit_width(odd) * kLog10Of2) >> kScale;
  return guess + 1 - (odd < kPowersOfTen[guess]);
}

size_t hexDigitsIn(uint64_t value) {
  return (std::bit_width(value | 1) + kBitsPerHexDigit - 1) / kBitsPerHexDigit;
}

// Writes the digits so that the last one ends just before `end`.
void writeDecimalDigits(char* end, uint64_t value) {
  for (; value >= kPair; value /= kPair) {
    end -= 2;
    std::memcpy(end, kDecimalPairs[value % kPair].data(), 2);
  }
  if (value >= kDecimal) {
    std::memcpy(end - 2, kDecimalPairs[value].data(), 2);
  } else {
    end[-1] = static_cast<char>('0' + value);
  }
}

void writeHexDigits(char* end, uint64_t value, size_t count) {
  for (; count != 0; --count, value >>= kBitsPerHexDigit) {
    *--end = "0123456789abcdef"[value % kHexadecimal];
  }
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

// The eight bytes that begin so many bytes into the sixteen of `first` and `second`.
uint64_t bytesFrom(uint64_t first, uint64_t second, size_t offset) {
  constexpr unsigned kBitsPerByte = 8;
  if (offset == 0) return first;
  if (offset >= sizeof first) return second;
  const unsigned skipped = offset * kBitsPerByte;
  if constexpr (std::endian::native == std::endian::little) {
    return first >> skipped | second << (sizeof first * kBitsPerByte - skipped);
  }
  return first << skipped | second >> (sizeof first * kBitsPerByte - skipped);
}

char* fill(char* next, char* end, size_t count, char filler) {
  return std::fill_n(next, std::min<size_t>(count, end - next), filler);
}

}  // namespace

char* writeHexadecimal(char* next, char* end, Hexadecimal number) {
  const size_t count = hexDigitsIn(number.value);
  if (number.columns > count) next = fill(next, end, number.columns - count, ' ');
  if (static_cast<size_t>(end - next) < count) [[unlikely]] {
    char digits[kHexadecimal];
    writeHexDigits(std::end(digits), number.value, count);
    return writeCut(next, end, {std::end(digits) - count, count});
  }
  writeHexDigits(next + count, number.value, count);
  return next + count;
}

char* writeAddress(char* next, char* end, Address address) {
  constexpr size_t kPiece = sizeof(uint64_t);
  constexpr size_t kHalf = 32;
  const uint64_t high = hexDigitsOf(address.value >> kHalf);
  const uint64_t low = hexDigitsOf(static_cast<uint32_t>(address.value));
  const size_t count = std::max(hexDigitsIn(address.value), kAddressColumns);
  if (static_cast<size_t>(end - next) < 2 + 2 * kPiece) [[unlikely]] {
    char digits[2 * kPiece];
    std::memcpy(digits, &high, kPiece);
    std::memcpy(digits + kPiece, &low, kPiece);
    next = writeCut(next, end, "0x");
    return writeCut(next, end, {std::end(digits) - count, count});
  }
  // The first eight of eight digits or more, and the last eight, which may overlap them.
  next[0] = '0';
  next[1] = 'x';
  const uint64_t first = bytesFrom(high, low, 2 * kPiece - count);
  std::memcpy(next + 2, &first, kPiece);
  std::memcpy(next + 2 + count - kPiece, &low, kPiece);
  return next + 2 + count;
}

char* writeCut(char* next, char* end, std::string_view text) {
  return std::copy_n(text.data(), std::min<size_t>(text.size(), end - next), next);
}

// Fills up to the columns, then writes the sign and the digits.
char* writeDecimal(char* next, char* end, bool negative, uint64_t magnitude, size_t columns,
                   char filler) {
  const size_t count = decimalDigitsIn(magnitude);
  const size_t length = count + negative;
  const size_t filling = columns > length ? columns - length : 0;
  if (filling > kMostFilling || static_cast<size_t>(end - next) < kMostFilling + length)
      [[unlikely]] {
    char digits[kMostDigits];
    writeDecimalDigits(std::end(digits), magnitude);
    next = fill(next, end, filling, filler);
    if (negative) next = writeCut(next, end, "-");
    return writeCut(next, end, {std::end(digits) - count, count});
  }
  std::memset(next, filler, kMostFilling);
  next += filling;
  *next = '-';
  next += negative;
  writeDecimalDigits(next + count, magnitude);
  return next + count;
}

}  // namespace zu
