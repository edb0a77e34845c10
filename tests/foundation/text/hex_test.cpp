/*
 * Checks the conversion of numbers and bytes to hexadecimal text and back, for 8-bit and UTF-16
 * digits. Bytes are encoded in place and decoded again to show that the two directions match, and
 * decoding is stopped by bad digits.
 */
#include "foundation/text/hex.h"

#include <gmock/gmock.h>

#include <string>

#include "support/error_capture.h"
#include "support/status_checks.h"

namespace zu {
namespace {

using testing::ElementsAre;

TEST(Hex, NumberIsPaddedButNeverCut) {
  const std::tuple<uint32_t, uint16_t, std::string> cases[] = {
      {0, 0, "0"}, {0x1A, 4, "001A"}, {0x100, 2, "100"}, {0xFEDCBA98, 10, "00FEDCBA98"}};
  for (const auto& [value, minDigits, expected] : cases) {
    char text[24];
    EXPECT_EQ(hexify(text, value, minDigits), expected.size());
    EXPECT_EQ(text, expected);
  }
}

TEST(Hex, BytesBecomeTextInPlaceAndComeBack) {
  char text[] = "\x01\xAB\xF0....";
  // Source and target overlap, so no byte may be overwritten before it is read. The dot after the
  // six digits shows that no terminator is written.
  EXPECT_EQ(hexify(text, text, 3), 6U);
  EXPECT_STREQ(text, "01ABF0.");

  char16_t units[6];
  ASSERT_OK(dehexify(units, text, 6));
  // The result counts bytes, two for each of the six units.
  EXPECT_EQ(wideHexify(units, units, 3), 12U);
  EXPECT_EQ(std::u16string(units, 6), u"01ABF0");
  uint8_t bytes[3];
  ASSERT_OK(wideDehexify(bytes, units, 6));
  EXPECT_THAT(bytes, ElementsAre(0x01, 0xAB, 0xF0));
}

TEST(Hex, EscapeIsDoubledExceptFromAnOddLastDigit) {
  uint8_t bytes[4];
  uint32_t written = 0;
  // f0 is the escape and is written twice. The odd F at the end becomes 0xF0 as well but stays
  // single, giving four bytes.
  ASSERT_OK(dehexify(bytes, "41f0F", 5, 0xF0, &written));
  EXPECT_EQ(written, 4U);
  EXPECT_THAT(bytes, ElementsAre(0x41, 0xF0, 0xF0, 0xF0));
}

TEST(Hex, DecodingStopsAtWhatIsNoDigit) {
  test::ErrorCapture errors;
  uint8_t bytes[2] = {};
  EXPECT_FAILS(dehexify(bytes, "aB3G", 4));
  EXPECT_FAILS(wideDehexify(bytes, u"\u0141", 1));  // its low byte is a digit
  // The pair before the bad digit is already stored; the second byte is untouched.
  EXPECT_THAT(bytes, ElementsAre(0xAB, 0));
  EXPECT_THAT(errors.numbers(), ElementsAre(Message::InvalidHexDigit, Message::InvalidHexDigit));
  EXPECT_TRUE(isHexString("09afAFg", 6));
  EXPECT_FALSE(isHexString("09afAFg", 7));
}

}  // namespace
}  // namespace zu
