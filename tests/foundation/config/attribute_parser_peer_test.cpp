/*
 * Checks that a parser under a Shift-JIS locale steps over whole characters, so that a second byte
 * equal to } or ` neither closes a value nor opens a quote, in reading as in writing.
 */
#include <gtest/gtest.h>

#include "foundation/config/attribute_parser.h"
#include "support/error_capture.h"
#include "support/locales.h"
#include "support/status_checks.h"

namespace zu {
namespace {

// In Shift-JIS, } and ` can be the second byte of a character.
TEST(AttributeParser, SecondBytesAreNeitherBracesNorQuotes) {
  const test::GeneratedLocale locale("SHIFT_JIS");
  test::ErrorCapture errors;
  const ZuSubString text("a=\x83`;b={;\x83}}");
  ZuValueParser parser(&text, ';', nullptr, false);
  ASSERT_OK(parser.initialize());
  EXPECT_EQ(parser.getAttributeValue("a")->view(), "\x83`");
  EXPECT_EQ(parser.getAttributeValue("b")->view(), ";\x83}");

  ZuString out;
  ASSERT_OK(parser.buildString(&out, ';'));
  EXPECT_EQ(out.view(), text.view());
  ASSERT_OK(parser.addAttribute("a", "{\x83", nullptr));
  // A first byte without its second cannot be converted; addAttribute() takes it, and
  // buildString() reports it.
  EXPECT_FAILS(parser.buildString(&out, ';'));
  EXPECT_EQ(errors.take(), std::vector{Message::ConversionFailed});
}

}  // namespace
}  // namespace zu
