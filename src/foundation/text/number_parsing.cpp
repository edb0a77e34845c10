// The half of numbers.h that reads decimal text.

#include <limits>
#include <type_traits>

#include "foundation/core/posting.h"
#include "foundation/text/numbers.h"
#include "foundation/text/stepping.h"

namespace zu {
namespace {

using std::string_view;
using std::u16string_view;

constexpr unsigned kBase = 10;

string_view skipSpace(string_view text) { return zuSkipBlanks(text, zuCPType::Locale); }
u16string_view skipSpace(u16string_view text) { return zuSkipBlanks(text); }

// Loops over plus signs and white space in any mix, so + + 5 is read as 5.
string_view skipToDigits(string_view text) {
  for (text = skipSpace(text); text.starts_with('+');) text = skipSpace(text.substr(1));
  return text;
}

// Takes a single plus sign, and only as the first unit it is given. parseThrough() skips white
// space before this for signed values alone, so a blank followed by +5 is 5 for an int32_t but not
// a number for a uint32_t.
u16string_view skipToDigits(u16string_view text) {
  return skipSpace(text.substr(text.starts_with(u'+') ? 1 : 0));
}

// Gives what is wrong with the digits and the white space after them, or Message::None.
template <typename Magnitude, typename Unit>
Message readDigits(TextView<Unit> text, Magnitude& magnitude) {
  // Leading white space is gone by now, so empty means there is no digit. 8-bit text goes on from
  // here and ends up as 0.
  if (std::is_same_v<Unit, char16_t> && text.empty()) return Message::NotANumber;
  for (; !text.empty() && isAsciiDigit(text[0]); text.remove_prefix(1)) {
    const auto digit = static_cast<unsigned>(text[0] - '0');
    // Tests before multiplying, because the product could wrap. With 32 bits, 429496729 may be
    // followed by a 5, but a 6 lowers the limit to 429496728 and is out of range.
    if (magnitude > (std::numeric_limits<Magnitude>::max() - digit) / kBase) {
      // The rest is not looked at, so a number that is too large takes precedence over stray
      // characters after it.
      return Message::NumberOutOfRange;
    }
    magnitude = magnitude * kBase + digit;
  }
  return skipSpace(text).empty() ? Message::None : Message::NotANumber;
}

// What the error quotes when the digits are at fault.
enum class Quoted { WholeText, FromDigits };

// Collects the digits without their sign, then fits the result to Integer. Magnitude must be
// unsigned and at least as wide as Integer, or the limits below would not hold.
template <typename Magnitude, typename Unit, typename Integer>
ZuStatus parseThrough(TextView<Unit> text, Quoted quoted, Integer* value) {
  TextView<Unit> rest = std::is_signed_v<Integer> ? skipSpace(text) : text;
  // For an unsigned Integer the minus sign stays in the text, and readDigits() rejects it as not a
  // number.
  const bool negative = std::is_signed_v<Integer> && rest.starts_with('-');
  rest = skipToDigits(rest.substr(negative ? 1 : 0));

  Magnitude magnitude = 0;
  const Message fault = readDigits(rest, magnitude);
  // readDigits() consumes its own copy, so `rest` still begins where the digits should.
  if (fault != Message::None) return fail(fault, quoted == Quoted::FromDigits ? rest : text);

  const Magnitude largest = std::numeric_limits<Integer>::max();
  // Negative numbers reach one further: an int8_t takes -128 but not 128. This error quotes the
  // whole text, whatever `quoted` says.
  if (magnitude > (negative ? largest + 1 : largest)) return fail(Message::NumberOutOfRange, text);
  // The only write to the value, after every check has passed. The negation wraps in the unsigned
  // type, so the lowest value needs no special case.
  if (value) *value = static_cast<Integer>(negative ? 0 - magnitude : magnitude);
  return ZuStatus::Success;
}

// Integers of less than 64 bits are collected in 32. So 5000000000x is out of range for an int32_t
// here, while parseTerminated() collects in 64 bits, gets as far as the x and reports that it is
// not a number.
template <typename Unit, typename Integer>
ZuStatus parse(TextView<Unit> text, Integer* value) {
  using Magnitude = std::conditional_t<sizeof(Integer) == sizeof(uint64_t), uint64_t, uint32_t>;
  return parseThrough<Magnitude>(text, Quoted::WholeText, value);
}

template <typename Integer>
ZuStatus parseTerminated(string_view text, Integer* value) {
  return parseThrough<uint64_t>(text, Quoted::FromDigits, value);
}

}  // namespace

// The view is built by measuring the text, so the text must not be null, though the value may be.
ZuStatus convert(const char* text, uint64_t* value) { return parseTerminated(text, value); }
ZuStatus convert(const char* text, int64_t* value) { return parseTerminated(text, value); }
ZuStatus convert(const char* text, uint32_t* value) { return parseTerminated(text, value); }
ZuStatus convert(const char* text, int32_t* value) { return parseTerminated(text, value); }
ZuStatus convert(const char* text, uint16_t* value) { return parseTerminated(text, value); }
ZuStatus convert(const char* text, int16_t* value) { return parseTerminated(text, value); }
ZuStatus convert(const char* text, uint8_t* value) { return parseTerminated(text, value); }
ZuStatus convert(const char* text, int8_t* value) { return parseTerminated(text, value); }

ZuStatus convert(const char* text, size_t length, uint64_t* value) {
  return parse<char>({text, length}, value);
}

ZuStatus convert(const char* text, size_t length, int64_t* value) {
  return parse<char>({text, length}, value);
}

ZuStatus convert(const char* text, size_t length, uint32_t* value) {
  return parse<char>({text, length}, value);
}

ZuStatus convert(const char* text, size_t length, int32_t* value) {
  return parse<char>({text, length}, value);
}

ZuStatus convert(const char* text, size_t length, uint16_t* value) {
  return parse<char>({text, length}, value);
}

ZuStatus convert(const char* text, size_t length, int16_t* value) {
  return parse<char>({text, length}, value);
}

// Terminated UTF-16 text takes the same route as counted text, so its errors quote the whole text
// and not just the part from the digits.
ZuStatus convert(const char16_t* text, uint64_t* value) { return parse<char16_t>(text, value); }
ZuStatus convert(const char16_t* text, int64_t* value) { return parse<char16_t>(text, value); }
ZuStatus convert(const char16_t* text, uint32_t* value) { return parse<char16_t>(text, value); }
ZuStatus convert(const char16_t* text, int32_t* value) { return parse<char16_t>(text, value); }
ZuStatus convert(const char16_t* text, uint16_t* value) { return parse<char16_t>(text, value); }

ZuStatus convert(const char16_t* text, size_t length, uint64_t* value) {
  return parse<char16_t>({text, length}, value);
}

ZuStatus convert(const char16_t* text, size_t length, int64_t* value) {
  return parse<char16_t>({text, length}, value);
}

ZuStatus convert(const char16_t* text, size_t length, uint32_t* value) {
  return parse<char16_t>({text, length}, value);
}

ZuStatus convert(const char16_t* text, size_t length, int32_t* value) {
  return parse<char16_t>({text, length}, value);
}

ZuStatus convert(const char16_t* text, size_t length, uint16_t* value) {
  return parse<char16_t>({text, length}, value);
}

}  // namespace zu
