#include <gtest/gtest.h>

#include "foundation/config/attribute_parser.h"
#include "foundation/config/attribute_writer.h"
#include "support/error_capture.h"
#include "support/locales.h"
#include "support/status_checks.h"

namespace zu {
namespace {

// In Shift-JIS, } and ` can be the second byte of a character.
TEST(AttributeParser, SecondBytesAreNeitherBracesNorQuotes) {
  const test::GeneratedLocale locale("SHIFT_JIS");
  test::ErrorCapture errors;
  ZuString text;
  ASSERT_OK(appendAttribute(&text, "a", "\x83`"));
  ASSERT_OK(appendAttribute(&text, "b", ";\x83}"));
  EXPECT_FAILS(appendAttribute(&text, "c", ";\x83"));
  EXPECT_EQ(errors.take(), std::vector{Message::ConversionFailed});
  EXPECT_EQ(text.view(), "a=\x83`;b={;\x83}}");

  ZuValueParser parser(&text, ';', nullptr, false);
  ASSERT_OK(parser.initialize());
  EXPECT_EQ(parser.getAttributeValue("a")->view(), "\x83`");
  EXPECT_EQ(parser.getAttributeValue("b")->view(), ";\x83}");
}

}  // namespace
}  // namespace zu
