/*
 * Checks views on narrow and wide text: hashing, comparing, searching, trimming, unwrapping, and
 * copying into strings, buffers or lists. Searches give the length of the text when nothing is
 * found, and match where a whole character starts. The last test covers the upper-casing variant,
 * which treats short and long sources differently.
 */
#include "foundation/text/sub_string.h"

#include <string>
#include <vector>

#include "foundation/containers/array.h"
#include "foundation/text/string.h"
#include "foundation/text/sub_string_upper.h"
#include "support/status_checks.h"

namespace zu {
namespace {

TEST(SubString, HashAndOrderIgnoreCase) {
  // The upper-case codes are added up: 65 + 66 + 67 is 198. In narrow text f and g no longer
  // change the hash, while in wide text a sixth character does.
  EXPECT_EQ(ZuSubString("abc").hash(), 198U);
  EXPECT_EQ(ZuSubString("abcdefg").hash(), ZuSubString("ABCDE").hash());
  EXPECT_EQ(ZuSubString().hash(), 0U);
  EXPECT_EQ(ZuSubStringW(u"ab").hash(), 593U);
  EXPECT_NE(ZuSubStringW(u"abcdef").hash(), ZuSubStringW(u"abcde").hash());
  EXPECT_EQ(ZuSubStringW(u"abcdeég").hash(), ZuSubStringW(u"ABCDEÉ").hash());

  const ZuSubString upper("ABC");
  EXPECT_EQ(ZuSubString("abcd", 3).compare(&upper), 0);
  EXPECT_EQ(ZuSubString("ab").compare(&upper), -1);

  const char* const words[] = {"ab", "ABC", "abc"};
  EXPECT_EQ(ZuSubString("abcd", 3).indexInSet(words, 3), 2);
  EXPECT_EQ(ZuSubString("abcd", 3).indexInSetCi(words, 3), 1);
  EXPECT_EQ(ZuSubString("a").indexInSetCi(words, 3), 3);
}

TEST(SubString, SearchesMatchOnlyWhereACharacterStarts) {
  // The first 0xA9 is the second byte of é, so the match is the one at 3. A start behind the end
  // gives the length, 5.
  const ZuSubString text("\xC3\xA9-\xA9-", zuCPType::Utf8);
  EXPECT_EQ(text.findChar('\xA9'), 3U);
  EXPECT_EQ(text.findChar('-', 3), 4U);
  EXPECT_EQ(text.findChar('-', 9), 5U);
  EXPECT_EQ(text.findSubString("\xA9-"), 3U);
  EXPECT_EQ(text.findSubString("-x"), 5U);
  EXPECT_EQ(text.countChar('\xA9'), 1);
  EXPECT_EQ(ZuSubString("a\0a", 3).countChar('a'), 1);
  EXPECT_EQ(ZuSubStringW(u"\U0001F600\xDE00").findChar(u'\xDE00'), 2U);
}

TEST(SubString, CharacterThatIsCutOffIsNotReadBeyondTheLength) {
  // 0xF0 announces four bytes but only two are there. The vector ends with them, so reading the
  // whole character would leave the block.
  const std::vector<char> bytes = {'{', '\xF0', '\x9F'};
  const ZuSubString text(bytes.data(), 3, zuCPType::Utf8);
  EXPECT_EQ(text.findChar(';'), 3U);
  EXPECT_EQ(text.findSubString("x"), 3U);
  ZuString out;
  ASSERT_OK(text.copySpecialStr(&out, '}'));
  EXPECT_EQ(out.view(), "\xF0\x9F");
}

TEST(SubString, BracedValuesAreUnwrapped) {
  // copySpecialStr() drops the first character whatever it is, turns "}}" into "}" and stops at a
  // single one. removeEnclosingBracesStr() acts when a '{' comes first and leaves an inner "}}" as
  // it is.
  const struct {
    const char *text, *unescaped, *inner;
    bool special;
  } cases[] = {
      {"{a}}b}", "a}b", "a}}b", true},
      {"{}", "", "", true},
      {"{", "", "", true},
      {"{a}}", "a}", "a}", true},
      {"a;b", ";b", "", true},
      {"a}", "", "", false},
      {"", "", "", false},
  };
  ZuString out;
  for (const auto& [text, unescaped, inner, special] : cases) {
    SCOPED_TRACE(text);
    ASSERT_OK(ZuSubString(text).copySpecialStr(&out, '}'));
    EXPECT_EQ(out.view(), unescaped);
    ASSERT_OK(ZuSubString(text).removeEnclosingBracesStr(&out));
    EXPECT_EQ(out.view(), inner);
    EXPECT_EQ(ZuSubString(text).hasSpecialChars(), special);
  }
}

TEST(SubString, CopiesAreQuotedWithApostrophesAndTrimmingStopsAtText) {
  char copy[16];
  EXPECT_STREQ(ZuSubString("it's").getCopyQuoted(copy, '"'), "'it''s'");
  EXPECT_STREQ(ZuSubString("\"a\"\"b\"").getCopyUnquoted(copy), "a\"b");

  // U+2020 has the low byte of a blank, so trimming must compare whole units.
  ZuSubStringW text(u" a\u2020 \t\r\n");
  text.rightBlankTrim();
  EXPECT_EQ(text.view(), u" a\u2020");
  EXPECT_EQ(text.initialLength(), 7U);
}

TEST(SubString, LinesAreCopiedWithTheirKindAndEmptyOnesSkipped) {
  for (const char* text : {"a\n\nbc", "\na\nbc\n"}) {
    ZuArray lines(Ownership::Owned);
    ASSERT_OK(ZuSubString(text, zuCPType::Utf8).getLines(&lines));
    ASSERT_EQ(lines.count(), 2U);
    EXPECT_EQ(static_cast<ZuString*>(lines.at(0))->view(), "a");
    EXPECT_STREQ(static_cast<ZuString*>(lines.at(1))->data(), "bc");
    EXPECT_EQ(static_cast<ZuString*>(lines.at(1))->kind(), zuCPType::Utf8);
  }
}

TEST(SubStringUpper, UpperCasesOnlyAShortSourceButBothSidesOfALongOne) {
  ZuSubStringUpper word(ZuSubString("abc"));
  // A short source matches in its own spelling or in upper case. "Abc" is neither, so callers
  // should pass the other side in upper case.
  EXPECT_TRUE(word.isEqualUpper("ABC", 3));
  EXPECT_TRUE(word.isEqualUpper("abc", 3));
  EXPECT_FALSE(word.isEqualUpper("Abc", 3));
  EXPECT_FALSE(word.isEqualUpper("AB", 2));

  ZuSubStringUpperW wide(ZuSubStringW(u"ébc"));
  EXPECT_EQ(wide.compareUpper(u"ÉBC", 3), 0);
  EXPECT_EQ(wide.compareUpper(u"ébc", 3), -1);
  EXPECT_EQ(wide.getFirstChar(), u'É');
  EXPECT_EQ(ZuSubStringUpperW(ZuSubStringW()).getFirstChar(), 0);

  // With thirty units both sides are raised while comparing, so mixed case matches. Against 29
  // units the source is one longer and sorts after.
  const std::u16string source = u"a" + std::u16string(29, u'B');
  const std::u16string other = u"A" + std::u16string(29, u'b');
  ZuSubStringUpperW sentence(ZuSubStringW(source.c_str()));
  EXPECT_TRUE(sentence.isEqualUpper(other.data(), 30));
  EXPECT_EQ(sentence.compareUpper(other.data(), 29), 1);
  EXPECT_EQ(sentence.getFirstChar(), u'A');
}

}  // namespace
}  // namespace zu
