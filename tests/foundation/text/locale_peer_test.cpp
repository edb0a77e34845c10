// The text primitives in locales that only localedef can provide.

#include <gtest/gtest.h>

#include <string>

#include "foundation/text/characters.h"
#include "foundation/text/collation.h"
#include "foundation/text/primitives.h"
#include "support/locales.h"

namespace zu {
namespace {

// With this kind the current C locale decides where characters begin.
constexpr zuCPType kLocale = zuCPType::Locale;

// Katakana whose second bytes look like 'A', 'a', a backslash and a lead byte.
const std::string kA = "\x83\x41";
const std::string kDi = "\x83\x61";
const std::string kSo = "\x83\x5C";
const std::string kYa = "\x83\x83";

TEST(ShiftJis, SecondByteIsNeverTakenForACharacter) {
  const test::GeneratedLocale locale("SHIFT_JIS");
  // The bytes are 83 83, 'a' at 2, 83 5C, 83 61 and the real backslash at 7.
  std::string text = kYa + "a" + kSo + kDi + "\\";
  const char* start = text.c_str();

  EXPECT_EQ(zuCharLen(start, kLocale), 5U);
  EXPECT_EQ(zuCharPrev(start, 3, kLocale), 2U);
  // The byte before offset 2 looks like a lead byte, so the step back cannot be decided by that
  // byte alone.
  EXPECT_EQ(zuCharPrev(start, 2, kLocale), 0U);
  EXPECT_TRUE(zuIs2ndByte(start, start + 1));
  EXPECT_TRUE(zuStrSBCSChar(start, start + 2, 'a'));
  EXPECT_FALSE(zuStrSBCSChar(start, start + 6, 'a'));
  // Nothing follows it that could be the second byte.
  EXPECT_FALSE(zuIsLeadByte("\x83"));

  EXPECT_EQ(strFindAnsi(start, '\\'), start + 7);
  EXPECT_EQ(strFindReverse(start, 'a', kLocale), start + 2);
  // Bytes 6 and 7 read "a\", but 6 is the second half of a character. The search that goes by
  // every byte does find them.
  EXPECT_EQ(strFind(start, "a\\", kLocale), nullptr);
  EXPECT_EQ(strFindCi(start, text.size(), "A\\", "a\\", 2, kLocale), nullptr);
  EXPECT_EQ(strFindCi(start, text.size(), "A\\", "a\\", 2, kEveryByte), start + 6);

  // Folding the case of the second bytes, 'A' and 'a', would make these equal.
  EXPECT_EQ(strCompareCi(kA.c_str(), kDi.c_str()), -1);
  EXPECT_FALSE(isCharEqual(kA.c_str(), kDi.c_str(), false));
  // If the second byte of the first character were taken for the escape, the wildcard after it
  // would be literal.
  EXPECT_TRUE(
      strLike((kSo + "xy").c_str(), (kSo + "%").c_str(), '%', '_', '\\', true, true, kLocale));

  char quoted[16];
  // Four bytes split the last character, and its first half is dropped. The three backslashes at
  // the end are the doubled one and the closing quote.
  strCopyQuoted(quoted, (kSo + "\\" + kA).c_str(), 4, kLocale, '\\');
  EXPECT_EQ(quoted, "\\" + kSo + "\\\\\\");
  strCopyUnquoted(quoted, quoted);
  EXPECT_EQ(quoted, kSo + "\\");

  strUpper(text.data());
  EXPECT_EQ(text, kYa + "A" + kSo + kDi + "\\");
}

TEST(Latin1Locale, DecidesCaseAndCollation) {
  const test::GeneratedLocale locale("ISO-8859-1", "en_US");
  char text[] = "\xE9\xFF";  // the upper case of the second is not in this code page
  strUpper(text);
  EXPECT_STREQ(text, "\xC9\xFF");
  EXPECT_TRUE(strEqualCi("caf\xE9", "CAF\xC9"));
  // By byte value 'a' comes after 'B', and é after 'f'; the locale puts both first.
  EXPECT_EQ(strCompareIntl("a", "B"), -1);
  EXPECT_EQ(strCompareCiIntl("\xE9z", 1, "fa", 1), -1);
}

}  // namespace
}  // namespace zu
