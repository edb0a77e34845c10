/*
 * Converts and edits text in the encoding of the current locale, once UTF-8 and once Shift-JIS,
 * where a byte that looks like ASCII may be the second half of a character.
 */
#include "foundation/text/replace_string.h"
#include "foundation/text/string.h"
#include "support/error_capture.h"
#include "support/locales.h"
#include "support/status_checks.h"

namespace zu {
namespace {

TEST(StringInLocale, Utf8LocaleConvertsCharactersOfEveryLength) {
  const test::ScopedLocale locale("C.UTF-8");
  ZuStringW string;
  // The invalid byte 0xFF becomes U+FFFD, but the character cut off at the end leaves nothing.
  ASSERT_OK(string.initialize("é€\U0001F600\xFFz\xE2\x82", 13, zuCPType::Locale));
  EXPECT_EQ(string.data(), std::u16string_view(u"é€\U0001F600\uFFFDz"));
  EXPECT_EQ(string.capacity(), 27U);
  ASSERT_OK(string.concat(u'\xD800'));
  EXPECT_STREQ(string.asCStr(zuCPType::Locale), "é€\U0001F600\uFFFDz?");
}

TEST(StringInLocale, SecondByteOfAShiftJisCharacterIsNoBrace) {
  const test::GeneratedLocale locale("SHIFT_JIS");
  // The bytes 0x83 0x7D are one character, so the brace that closes stands at 3, not at 2.
  const ZuSubString braced("{\x83}}");
  ZuString value;
  ASSERT_OK(braced.copySpecialStr(&value, '}'));
  EXPECT_EQ(value.view(), "\x83}");
  EXPECT_EQ(braced.findChar('}'), 3U);

  ZuStringW wide;
  ASSERT_OK(wide.initialize(value.data(), value.length(), zuCPType::Locale));
  EXPECT_EQ(wide.view(), u"マ");
  EXPECT_STREQ(wide.asCStr(zuCPType::Locale), "\x83}");

  test::ErrorCapture errors;
  EXPECT_FAILS(ZuReplaceString(&value).addQuotedBytes("\x83}", 1, '\''));
  EXPECT_EQ(errors.take(), std::vector{Message::ConversionFailed});
}

}  // namespace
}  // namespace zu
