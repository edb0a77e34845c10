#pragma once

// Formatting without printf, which alone would cost more than all the rest of a traced call:
//
//   line << ' ' << Address{pointer} << " [" << Decimal{length, 8} << "] ";

#include <algorithm>
#include <array>
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <utility>

#include "foundation/core/export.h"

namespace zu {

// A number, right-aligned in at least so many columns.
template <std::integral Number>
struct Decimal {
  Number value;
  size_t columns = 0;
  char filler = ' ';
};

template <typename Number, typename... Layout>
Decimal(Number, Layout...) -> Decimal<Number>;

struct Hexadecimal {
  uint64_t value;
  size_t columns = 0;
};

// "0x" and at least eight digits.
struct Address {
  uint64_t value;
};

// A text that is copied often. Copying all of its room takes fewer steps than copying its length.
struct ShortText {
  static constexpr size_t kCapacity = 32;

  void assign(const auto&... pieces);

  std::array<char, kCapacity> characters{};
  size_t length = 0;
};

// The writers behind Line. Each writes from `next`, no further than `end`, and gives the new next:
// as they are handed the position rather than the line, the position of a line that is a local
// variable can stay in a register. Those that are inline check for room once, and leave a line
// that is nearly full to the cutting forms.
ZU_API char* writeCut(char* next, char* end, std::string_view text);
ZU_API char* writeCutDecimal(char* next, char* end, bool negative, uint64_t magnitude,
                             size_t columns, char filler);
ZU_API char* writeHexadecimal(char* next, char* end, Hexadecimal number);
ZU_API char* writeCutAddress(char* next, char* end, Address address);

namespace digits {

inline constexpr unsigned kDecimal = 10;
inline constexpr unsigned kPair = kDecimal * kDecimal;
inline constexpr size_t kBitsPerHexDigit = 4;
inline constexpr size_t kAddressColumns = 8;
inline constexpr size_t kMostDecimalDigits = 20;
inline constexpr size_t kMostHexDigits = 16;

// Numbers are written straight into the line, where there is room for the longest: digits that were
// put together elsewhere would have to be read back from memory just written, which stalls. The
// filling up to the columns is written in one piece of this length.
inline constexpr size_t kMostFilling = 24;

// The digits of every number below 100: two at a time halves the divisions.
inline constexpr auto kDecimalPairs = [] {
  std::array<std::array<char, 2>, kPair> pairs{};
  for (unsigned value = 0; value < kPair; ++value) {
    pairs[value] = {static_cast<char>('0' + value / kDecimal),
                    static_cast<char>('0' + value % kDecimal)};
  }
  return pairs;
}();

inline constexpr auto kPowersOfTen = [] {
  std::array<uint64_t, kMostDecimalDigits> powers{};
  uint64_t power = 1;
  for (uint64_t& entry : powers) {
    entry = power;
    power *= kDecimal;
  }
  return powers;
}();

inline size_t decimalDigitsIn(uint64_t value) {
  // 1233 / 4096 is just below log10(2), which gives the count or one too many.
  constexpr size_t kLog10Of2 = 1233;
  constexpr size_t kScale = 12;
  const uint64_t odd = value | 1;
  const size_t guess = (std::bit_width(odd) * kLog10Of2) >> kScale;
  return guess + 1 - (odd < kPowersOfTen[guess]);
}

inline size_t hexDigitsIn(uint64_t value) {
  return (std::bit_width(value | 1) + kBitsPerHexDigit - 1) / kBitsPerHexDigit;
}

// Writes the digits so that the last one ends just before `end`.
inline void writeDecimalDigits(char* end, uint64_t value) {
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

// The eight hexadecimal digits of a number, in the order of memory: each nibble is moved into a
// byte of its own, and all eight bytes are made digits at once.
inline uint64_t hexDigitsOf(uint32_t value) {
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
inline uint64_t bytesFrom(uint64_t first, uint64_t second, size_t offset) {
  constexpr unsigned kBitsPerByte = 8;
  if (offset == 0) return first;
  if (offset >= sizeof first) return second;
  const unsigned skipped = offset * kBitsPerByte;
  if constexpr (std::endian::native == std::endian::little) {
    return first >> skipped | second << (sizeof first * kBitsPerByte - skipped);
  }
  return first << skipped | second >> (sizeof first * kBitsPerByte - skipped);
}

}  // namespace digits

// Fills up to the columns, then writes the sign and the digits.
inline char* writeDecimal(char* next, char* end, bool negative, uint64_t magnitude, size_t columns,
                          char filler) {
  using namespace digits;
  const size_t count = decimalDigitsIn(magnitude);
  const size_t length = count + negative;
  const size_t filling = columns > length ? columns - length : 0;
  if (filling > kMostFilling || static_cast<size_t>(end - next) < kMostFilling + length)
      [[unlikely]] {
    return writeCutDecimal(next, end, negative, magnitude, columns, filler);
  }
  std::memset(next, filler, kMostFilling);
  next += filling;
  *next = '-';
  next += negative;
  writeDecimalDigits(next + count, magnitude);
  return next + count;
}

inline char* writeAddress(char* next, char* end, Address address) {
  using namespace digits;
  constexpr size_t kPiece = sizeof(uint64_t);
  if (static_cast<size_t>(end - next) < 2 + kMostHexDigits) [[unlikely]] {
    return writeCutAddress(next, end, address);
  }
  constexpr size_t kHalf = 32;
  const uint64_t high = hexDigitsOf(address.value >> kHalf);
  const uint64_t low = hexDigitsOf(static_cast<uint32_t>(address.value));
  const size_t count = std::max(hexDigitsIn(address.value), kAddressColumns);
  // The first eight of eight digits or more, and the last eight, which may overlap them.
  next[0] = '0';
  next[1] = 'x';
  const uint64_t first = bytesFrom(high, low, kMostHexDigits - count);
  std::memcpy(next + 2, &first, kPiece);
  std::memcpy(next + 2 + count - kPiece, &low, kPiece);
  return next + 2 + count;
}

// Text in a buffer that is borrowed. What does not fit is cut off; no terminator is written.
class ZU_API Line {
 public:
  explicit Line(std::span<char> buffer)
      : begin_(buffer.data()), end_(begin_ + buffer.size()), next_(begin_) {}
  Line(const Line&) = delete;

  size_t length() const { return next_ - begin_; }
  size_t room() const { return end_ - next_; }
  std::string_view view() const { return {begin_, length()}; }
  void clear() { next_ = begin_; }

  // For those who write in place: up to `limit` of the free bytes, and how many they have used.
  std::span<char> spare(size_t limit = SIZE_MAX) { return {next_, std::min(limit, room())}; }
  void advance(size_t count) { next_ += count; }

  // Fills with blanks, or cuts, to exactly this length.
  void alignTo(size_t column) {
    if (column > length()) fill(column - length(), ' ');
    next_ = begin_ + std::min(column, length());
  }

  Line& operator<<(char character) {
    if (next_ != end_) *next_++ = character;
    return *this;
  }

  // Inlined so that the copy of a literal, whose length is known, becomes a few stores.
  [[gnu::always_inline]] Line& operator<<(std::string_view text) {
    if (text.size() > room()) [[unlikely]] {
      next_ = writeCut(next_, end_, text);
      return *this;
    }
    next_ = std::copy_n(text.data(), text.size(), next_);
    return *this;
  }

  Line& operator<<(const ShortText& text) {
    return appendFrom<ShortText::kCapacity>(text.characters.data(), text.length);
  }

  template <typename Number>
  Line& operator<<(Decimal<Number> number) {
    const bool negative = std::cmp_less(number.value, 0);
    const auto bits = static_cast<uint64_t>(number.value);
    next_ = writeDecimal(next_, end_, negative, negative ? 0 - bits : bits, number.columns,
                         number.filler);
    return *this;
  }

  Line& operator<<(Hexadecimal number) {
    next_ = writeHexadecimal(next_, end_, number);
    return *this;
  }

  Line& operator<<(Address address) {
    next_ = writeAddress(next_, end_, address);
    return *this;
  }

  // Copies the first `length` bytes from `source`, where `kReadable` may be read. With room for
  // them, all of those are copied, in fewer steps than a copy of the exact length would take.
  template <size_t kReadable>
  Line& appendFrom(const char* source, size_t length) {
    if (room() < kReadable) [[unlikely]] {
      return *this << std::string_view(source, length);
    }
    std::memcpy(next_, source, kReadable);
    next_ += length;
    return *this;
  }

 private:
  void fill(size_t count, char filler) {
    next_ = std::fill_n(next_, std::min(count, room()), filler);
  }

  char* begin_;
  char* end_;
  char* next_;
};

// Runs `print` on a line of its own over the free part of `line`, and adds what it wrote. A local
// line whose address is not taken stays in registers, where each piece written would otherwise
// wait for the position that the piece before it left in memory.
template <typename Print>
[[gnu::always_inline]] inline void printRun(Line& line, Print print) {
  Line run(line.spare());
  print(run);
  line.advance(run.length());
}

void ShortText::assign(const auto&... pieces) {
  Line line(characters);
  length = (line << ... << pieces).length();
}

// A line with a buffer of its own.
template <size_t kCapacity>
class FixedLine : public Line {
 public:
  FixedLine() : Line(buffer_) {}

 private:
  char buffer_[kCapacity];
};

}  // namespace zu
