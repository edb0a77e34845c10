#pragma once

// Formatting without printf, which alone would cost more than all the rest of a traced call:
//
//   line << ' ' << Address{pointer} << " [" << Decimal{length, 8} << "] ";

#include <algorithm>
#include <array>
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
// variable can stay in a register.
ZU_API char* writeCut(char* next, char* end, std::string_view text);
ZU_API char* writeDecimal(char* next, char* end, bool negative, uint64_t magnitude, size_t columns,
                          char filler);
ZU_API char* writeHexadecimal(char* next, char* end, Hexadecimal number);
ZU_API char* writeAddress(char* next, char* end, Address address);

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
