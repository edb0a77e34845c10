/*
 * Checks the conversion between integers and text in each direction. For parsing, parsed() turns
 * any outcome into a string, the value or the error number, so that one expected text can be held
 * against the terminated, counted, 8-bit and UTF-16 forms. For formatting, the tests look at the
 * returned count as well as at the buffer, including what lies behind the text written.
 */
#include "foundation/text/numbers.h"

#include <gmock/gmock.h>

#include <limits>
#include <string>

#include "support/error_capture.h"
#include "support/status_checks.h"

namespace zu {
namespace {

using testing::HasSubstr;

// The value, or "error" and its number. A failure must leave the target alone.
template <typename Integer, typename... Text>
std::string parsed(Text... text) {
  // Small enough for every integer type tested, int8_t included.
  constexpr Integer kUntouched = 77;
  test::ErrorCapture errors;
  Integer value = kUntouched;
  if (succeeded(convert(text..., &value))) return std::to_string(value);
  EXPECT_EQ(value, kUntouched);
  return "error " + std::to_string(toNumber(errors.numbers().at(0)));
}

const std::string kOutOfRange = "error 2701";
const std::string kNotANumber = "error 2702";

template <typename Integer>
void expectInEveryForm(const std::string& text, const std::string& expected) {
  SCOPED_TRACE(text);
  // The digit behind the count would change the value if a counted form read too far.
  const std::string longer = text + '1';
  const std::u16string units(longer.begin(), longer.end());
  EXPECT_EQ(parsed<Integer>(text.c_str()), expected);
  // Forms that are not tested for a type must not even be compiled for it, hence the constexpr
  // conditions.
  if constexpr (sizeof(Integer) > 1) {
    EXPECT_EQ(parsed<Integer>(longer.data(), text.size()), expected);
  }
  if constexpr (sizeof(Integer) > 2 || std::is_same_v<Integer, uint16_t>) {
    EXPECT_EQ(parsed<Integer>(units.data(), text.size()), expected);
    EXPECT_EQ(parsed<Integer>(units.substr(0, text.size()).c_str()), expected);
  }
}

template <typename Integer>
void expectExactRange() {
  for (const Integer limit :
       {std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max()}) {
    std::string text = std::to_string(limit);
    expectInEveryForm<Integer>(" " + text + "\t", text);
    // This goes one past the limit on either side, as 127 becomes 128 and -128 becomes -129.
    ++text.back();  // no limit ends in a 9
    // The unsigned minimum is left out, since 0 becomes 1, which is in range.
    if (limit != 0) expectInEveryForm<Integer>(text, kOutOfRange);
  }
  // For unsigned targets a minus sign is a syntax error, not a range error.
  expectInEveryForm<Integer>("-5", std::is_signed_v<Integer> ? "-5" : kNotANumber);
  expectInEveryForm<Integer>("1 2", kNotANumber);
  expectInEveryForm<Integer>("12x", kNotANumber);
}

TEST(NumberParsing, EveryTargetTakesExactlyItsRange) {
  expectExactRange<uint64_t>();
  expectExactRange<int64_t>();
  expectExactRange<uint32_t>();
  expectExactRange<int32_t>();
  expectExactRange<uint16_t>();
  expectExactRange<int16_t>();
  expectExactRange<uint8_t>();
  expectExactRange<int8_t>();
}

TEST(NumberParsing, EightBitTextIsLenientAboutWhatLeads) {
  EXPECT_EQ(parsed<uint32_t>(" + +12 "), "12");
  // Blank text is zero here, whereas the UTF-16 form below refuses it.
  EXPECT_EQ(parsed<uint32_t>("  "), "0");
  EXPECT_EQ(parsed<int32_t>(" - +5"), "-5");
  // Without a target the text is still accepted.
  EXPECT_OK(convert("12", static_cast<uint32_t*>(nullptr)));
}

TEST(NumberParsing, Utf16NeedsAsciiDigitsAndItsPlusFirst) {
  EXPECT_EQ(parsed<uint32_t>(u" "), kNotANumber);
  // The unsigned form takes a plus only at the very start, with blanks allowed after it; the
  // signed form also takes it after a blank.
  EXPECT_EQ(parsed<uint32_t>(u" +5"), kNotANumber);
  EXPECT_EQ(parsed<uint32_t>(u"+\u30005"), "5");
  EXPECT_EQ(parsed<int32_t>(u" +5"), "5");
  // Other scripts' digits are refused, here the Arabic three.
  EXPECT_EQ(parsed<uint32_t>(u"1\u0663"), kNotANumber);
}

TEST(NumberParsing, ErrorQuotesTheTextAndNothingBeyondItsCount) {
  test::ErrorCapture errors;
  uint32_t value = 0;
  EXPECT_FAILS(convert(" +12x", &value));
  // The terminated form quotes from the first digit on, the counted form quotes all of its five
  // characters and leaves out "yz".
  EXPECT_THAT(errors.lastText(), HasSubstr("\"12x\""));
  EXPECT_FAILS(convert(" +12xyz", 5, &value));
  EXPECT_THAT(errors.lastText(), HasSubstr("\" +12x\""));
}

TEST(NumberFormatting, SizedFormWritesAllDigitsOrNone) {
  char text[] = "....";
  // The result 0 means that the number did not fit.
  EXPECT_EQ(convert(text, 3, uint32_t{1000}), 0);
  EXPECT_EQ(convert(text, 1, int32_t{-1}), 0);
  EXPECT_STREQ(text, "....");
  // The 64-bit form has stored the sign by the time it finds too little room for the digits.
  EXPECT_EQ(convert(text, 3, int64_t{-123}), 0);
  EXPECT_STREQ(text, "-...");
  // An exact fit succeeds because no terminator is added.
  EXPECT_EQ(convert(text, 3, int32_t{-12}), 3);
  EXPECT_STREQ(text, "-12.");

  char16_t units[] = u"...";
  EXPECT_EQ(convertUTF16Swap(units, 2, int32_t{-7}), 2);
  // The units are 0x002D and 0x0037 with their bytes swapped.
  EXPECT_EQ(std::u16string(units), u"\u2D00\u3700.");
}

TEST(NumberFormatting, UnsizedFormHoldsTheExtremes) {
  // Twenty characters and a terminator: the largest unsigned value has 20 digits, the smallest
  // signed one a sign and 19.
  char text[21];
  EXPECT_EQ(convert(text, std::numeric_limits<uint64_t>::max()), 20);
  EXPECT_STREQ(text, "18446744073709551615");
  char16_t units[21];
  EXPECT_EQ(convert(units, std::numeric_limits<int64_t>::min()), 20);
  EXPECT_EQ(std::u16string(units), u"-9223372036854775808");
  EXPECT_EQ(convert(units, uint32_t{0}), 1);
  EXPECT_EQ(std::u16string(units), u"0");
}

TEST(NumberFormatting, ColumnIsPaddedBlankForZeroAndStarredWhenTooNarrow) {
  // The digits returned leave out the sign and are 0 for a blank or starred column. Stars replace
  // the digits but keep the sign. Ten digits are the most that get printed, so 10'000'000'000 is
  // starred even in a column of twelve.
  const struct {
    int64_t value;
    std::string right, left;
    uint16_t digits;
  } cases[] = {
      {42, "   42", "42   ", 2},
      {-42, "  -42", "-42  ", 2},
      {100, "100", "100", 3},
      {0, "   ", "   ", 0},
      {1000, "***", "***", 0},
      {-100, "-**", "-**", 0},
      {-1, "", "", 0},
      {9'999'999'999, "  9999999999", "9999999999  ", 10},
      {10'000'000'000, "  **********", "**********  ", 0},
  };
  for (const auto& [value, right, left, digits] : cases) {
    const auto width = static_cast<uint16_t>(right.size());
    // There is room for just the column and its terminator; the 'x' filling shows if the latter is
    // missing.
    std::vector<char> column(width + 1, 'x');
    EXPECT_EQ(convert(column.data(), width, value, false), digits);
    EXPECT_EQ(column.data(), right);
    EXPECT_EQ(convert(column.data(), width, value, true), digits);
    EXPECT_EQ(column.data(), left);
  }
}

}  // namespace
}  // namespace zu
