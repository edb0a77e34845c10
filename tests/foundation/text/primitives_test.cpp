/*
 * Checks the comparing, copying, quoting, searching, trimming and pattern matching of 8-bit and
 * UTF-16 text. Where several forms exist, terminated or counted, they are given like texts to show
 * where they agree and where they differ. Fixed cases pin down the edges, such as a count that
 * splits a character; random texts then compare strLike with fnmatch and drive malformed input
 * through the counted forms.
 */
#include "foundation/text/primitives.h"

#include <fnmatch.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "foundation/text/characters.h"
#include "foundation/text/collation.h"
#include "support/error_capture.h"
#include "support/faults.h"
#include "support/locales.h"

namespace zu {
namespace {

using std::u16string;
constexpr zuCPType kUtf8 = zuCPType::Utf8;

TEST(Comparing, EveryFormAgreesOnCodePointOrder) {
  // Ａ is U+FF21 and so precedes the emoji, although its unit is greater than their first
  // surrogate, 0xD83D. An order by units would swap them.
  const std::vector<std::pair<u16string, std::string>> rising{
      {u"", ""},   {u"A", "A"},   {u"AB", "AB"}, {u"B", "B"},
      {u"É", "É"}, {u"Ａ", "Ａ"}, {u"😀", "😀"},   {u"😁", "😁"}};
  for (size_t i = 0; i < rising.size(); ++i) {
    for (size_t j = 0; j < rising.size(); ++j) {
      const auto& [a, a8] = rising[i];
      const auto& [b, b8] = rising[j];
      SCOPED_TRACE(testing::Message() << a8 << " and " << b8);
      // The position in the list gives the expected sign: -1, 0 or 1.
      const int order = (i > j) - (i < j);
      EXPECT_EQ(strCompare(a8.data(), a8.size(), b8.data(), b8.size()), order);
      EXPECT_EQ(strCompare(a.data(), a.size(), b.data(), b.size()), order);
      EXPECT_EQ(strCompare(a.data(), a.size(), b.c_str()), order);
      EXPECT_EQ(strCompareCi(a.c_str(), b.c_str()), order);
      EXPECT_EQ(strCompareUTF8(a.c_str(), b8.c_str()), order);
      EXPECT_EQ(strCompareIntl(a.c_str(), b.c_str()), order);
      EXPECT_EQ(strEqual(a.data(), a.size(), b.c_str()), order == 0);
      EXPECT_EQ(strEqualCi(a.c_str(), b.data(), b.size()), order == 0);
    }
  }
  EXPECT_EQ(strCompare(u"Ａ", u"😀"), 1);  // the one form that goes by units
}

TEST(Comparing, CaseIsIgnoredByComparingUpperCases) {
  EXPECT_TRUE(strEqualCi("Driver", "dRIVER"));
  // 'Z' is 0x5A and precedes '_' at 0x5F; comparing lower cases would give the opposite.
  EXPECT_EQ(strCompareCi("z", "_"), -1);
  EXPECT_EQ(strCompareCi("abX", 2, "ABC", 3), -1);
  // A zero byte inside the count does not end the comparison.
  EXPECT_FALSE(strEqualCi("a\0b", 3, "a\0c", 3));
  EXPECT_TRUE(strEqualCi(u"é\U00010428", u"É\U00010400"));
  // Only the first character is looked at, here a whole pair.
  EXPECT_TRUE(isCharEqual(u"\U00010428a", u"\U00010400b", false));
  EXPECT_FALSE(isCharEqual(u"\U00010428", u"\U00010400", true));
  EXPECT_TRUE(isCharEqual("ax", "Ay", false));
}

TEST(Comparing, CutOffCharactersHaveTheirPlace) {
  // Half a pair comes after U+FFFD, as if it were beyond all single units, yet before the complete
  // pair.
  EXPECT_EQ(strCompare(u"😀", 1, u"\uFFFD", 1), 1);
  EXPECT_EQ(strCompare(u"😀", 1, u"😀", 2), -1);
  // In the mixed comparison a cut-off character of either side comes before 'a'.
  EXPECT_EQ(strCompareUTF8(u"a", "\xE2\x82"), 1);
  EXPECT_EQ(strCompareUTF8(u"\xD83D", "a"), -1);
}

TEST(Collation, OnlyTrailingBlanksAreIgnoredByThePaddedOrder) {
  EXPECT_EQ(strComparePad("abc", "abc  "), 0);
  EXPECT_EQ(strComparePad("abc", "abcd"), -1);
  // The tab is not ignored, and it makes the blank in front of it count too.
  EXPECT_EQ(strComparePad("abc \t", "abc"), 1);
  // Bytes are compared as unsigned; as a signed char 0xE9 would be negative.
  EXPECT_EQ(strComparePad("\xE9", "z "), 1);
  EXPECT_EQ(strCompareWithMaxLength("abx", "abz", 2), 0);
}

TEST(Collation, OnlyLongCountedTextsNeedMemory) {
  test::ErrorCapture errors;
  const std::string text = std::string(513, 'a') + 'b';
  // The second text is shifted by one and so ends in the 'b'. Neither is terminated at its count.
  EXPECT_EQ(strCompareIntl(text.data(), 513, text.data() + 1, 513), -1);
  const test::FailingAllocation failure;
  // Up to 512 characters need no memory, so the failure in force has no effect.
  EXPECT_EQ(strCompareIntl(text.data(), 512, text.data() + 2, 512), -1);
  EXPECT_FALSE(errors.outOfMemory());
  // Out of memory the result is 0, the same as for equal texts; the error alone tells them apart.
  EXPECT_EQ(strCompareIntl(text.data(), 513, "b", 1), 0);
  EXPECT_TRUE(errors.outOfMemory());
}

TEST(Copying, SizedCopyTerminatesAndSplitsNoPair) {
  char bytes[] = "xxxx";
  // With no room at all even the terminator is left out.
  EXPECT_EQ(strCopy(bytes, 0, "abc"), bytes);
  EXPECT_STREQ(bytes, "xxxx");
  // The size includes the terminator, and the result points to it.
  EXPECT_EQ(strCopy(bytes, 3, "abc"), bytes + 2);
  EXPECT_EQ(strCat(bytes, "yz", 1), bytes + 3);
  EXPECT_STREQ(bytes, "aby");
  // The counted form copies the zero byte like any other and fills the buffer up to the terminator
  // at 4.
  EXPECT_EQ(strCopy(bytes, sizeof bytes, "a\0bcdef", 7), bytes + 4);

  // Size 3 has room for two units after the terminator is set aside: 'a' and half a pair. The pair
  // is left out whole, so the text stays at "a" until size 4.
  const u16string expected[] = {u"", u"a", u"a", u"a😀", u"a😀"};
  for (size_t size = 1; size <= std::size(expected); ++size) {
    std::vector<char16_t> units(size, u'x');
    const char16_t* end = strCopy(units.data(), size, u"a😀");
    EXPECT_EQ(units.data(), expected[size - 1]);
    EXPECT_EQ(end, units.data() + expected[size - 1].size());
  }
}

TEST(Copying, WidthAndByteOrderChangeWithoutConversion) {
  char16_t units[4];
  // Each byte becomes one unit of the same value, whatever the code page.
  strCopy(units, "a\xE9");
  EXPECT_EQ(u16string(units), u"aé");
  EXPECT_EQ(strCopyUTF16Swap(units, "a\xE9"), units + 2);
  EXPECT_EQ(u16string(units), u"\u6100\uE900");
  char bytes[3];
  // Only the low byte is kept, so U+0141 becomes 0x41, an 'A'. The 'z' finds no room beside the
  // terminator.
  strCopy(bytes, sizeof bytes, u"\u0141éz", 3);
  EXPECT_STREQ(bytes, "A\xE9");
}

TEST(Quoting, QuotesAreDoubledAndComeBackSingle) {
  char text[32] = "x=";
  // The last quote of the source is doubled and followed by the closing one. The end is at 14
  // because é takes two bytes.
  const char* end = strCatQuoted(text, "it's é'", kUtf8, '\'');
  EXPECT_STREQ(text, "x='it''s é'''");
  EXPECT_EQ(end, text + 14);
  strCopyUnquoted(text, text + 2);
  EXPECT_STREQ(text, "it's é'");

  char16_t units[16];
  // Four units end in the middle of the second emoji, and that half is dropped.
  strCopyQuoted(units, u"\"😀😀", 4, u'"');
  EXPECT_EQ(u16string(units), u"\"\"\"😀\"");
  // The doubled bracket becomes one; the single one before 'c' vanishes.
  EXPECT_EQ(u16string(units, strCopyUnBracket(units, u"[a]]b]c]", 8)), u"a]bc");
  // Without a closing bracket the text is copied unchanged.
  EXPECT_EQ(strCopyUnBracket(units, u"[ab", 3), 3U);
  EXPECT_EQ(u16string(units), u"[ab");
}

TEST(Quoting, MalformedUtf8HidesNoQuote) {
  char text[32];
  // 0xC3 announces a second byte, but the quote behind it must still be seen and doubled, or it
  // would end the quoted text early. The cut-off character at the end is dropped.
  strCopyQuoted(text, "\xC3' OR 1\xE2\x82", kUtf8, '\'');
  EXPECT_STREQ(text, "'\xC3'' OR 1'");
}

TEST(Quoting, OnlyAProperlyQuotedTextLosesItsQuotes) {
  // In "'a''" the last two quotes form a pair, so the closing one is missing and nothing changes.
  // "'a'b'" stays because its inner quote is single.
  const std::pair<std::string, std::string> cases[] = {
      {"''", ""},   {"'a''b'", "a'b"},  {"''''", "'"},    {"", ""},    {"'", "'"},
      {"a'", "a'"}, {"'a'b'", "'a'b'"}, {"'a''", "'a''"}, {"'a", "'a"}};
  for (const auto& [text, expected] : cases) {
    std::string bytes = text;
    strRemoveQuotes(bytes.data(), '\'', kUtf8);
    EXPECT_EQ(bytes.c_str(), expected);
    u16string units(text.begin(), text.end());
    units.resize(strRemoveQuotes(units.data(), units.size(), u'\''));
    EXPECT_EQ(units, u16string(expected.begin(), expected.end()));
  }
}

TEST(Quoting, TerminatedUtf16NeedsNoClosingQuote) {
  const std::pair<u16string, u16string> cases[] = {
      {u"'a''b'", u"a'b"}, {u"'ab", u"ab"}, {u"'", u""}, {u"a'", u"a'"}, {u"'a'b", u"'a'b"}};
  // The pairs are copied because the quotes are removed in place.
  for (auto [text, expected] : cases) {
    strRemoveQuotes(text.data(), u'\'');
    EXPECT_EQ(text.c_str(), expected);
  }
}

TEST(Searching, MatchesStartOnlyAtCharactersAndEndInsideTheCount) {
  const char* bytes = "é=Ab=ab";
  // 0xA9 occurs only as the second byte of é.
  EXPECT_EQ(strFind(bytes, '\xA9', kUtf8), nullptr);
  EXPECT_EQ(strFindReverse(bytes, '=', kUtf8), bytes + 5);
  EXPECT_EQ(strFind(bytes, "ab", kUtf8), bytes + 6);
  // The match at 6 would end at 8, one past the count.
  EXPECT_EQ(strFind(bytes, 7, "ab", 2, kUtf8), nullptr);
  EXPECT_EQ(strFind(bytes, "", kUtf8), nullptr);
  EXPECT_EQ(strFindCi(bytes, "aB", kUtf8), bytes + 3);
  // The caller supplies the pattern in both cases, so nothing has to be converted.
  EXPECT_EQ(strFindCi(bytes, 5, "AB", "ab", 2, kUtf8), bytes + 3);

  const char16_t* units = u"😀Éb éb";
  // Half of a pair is not found inside the whole one, neither as a unit nor as a text.
  EXPECT_EQ(strFind(units, units[1]), nullptr);
  EXPECT_EQ(strFind(units, units, 1), nullptr);
  EXPECT_EQ(strFind(units, u"ébx", 2), units + 5);
  EXPECT_EQ(strFind(units, 6, u"éb", 2), nullptr);
  EXPECT_EQ(strFindReverse(units, 6, u'b'), units + 3);
  EXPECT_EQ(strFindCi(units, u'é'), units + 2);
  EXPECT_EQ(strFindCi(units, u"éB", 2), units + 2);
  // The 8-bit set is read as Latin-1, so 0xE9 finds the é at 5.
  EXPECT_EQ(strFindAnyChar(units, 7, "=\xE9"), units + 5);
  // The pair in the set does not match the emoji at 0; the blank at 4 is the first hit.
  EXPECT_EQ(strFindAnyChar(units, 7, u"😀 "), units + 4);
}

TEST(Searching, SectionEndsOnlyAtTheQuoteThatBeganIt) {
  // The first section runs from 0 to 5 and hides the double quote at 3; the second, from 6 to 8,
  // hides the semicolon at 7.
  const char* bytes = R"('a;";'";";)";
  EXPECT_EQ(strFind(bytes, ';', '\'', '"', '`', kUtf8), bytes + 9);
  // The quote at 6 is found although it opens a section itself.
  EXPECT_EQ(strFind(bytes, '"', '\'', '"', '`', kUtf8), bytes + 6);
  // A section that is never closed hides everything after it.
  EXPECT_EQ(strFind(u"`;", u';', u'\'', u'"', u'`'), nullptr);
}

TEST(Searching, ExtensionBelongsToTheLastName) {
  EXPECT_EQ(strFindExt("dir.x/name", kUtf8), nullptr);
  EXPECT_STREQ(strFindExt("a/b.c.d", kUtf8), ".d");
  // The count ends before the slash, so the last name is "a.b".
  EXPECT_EQ(u16string(strFindExt(u"a.b/c.d", 3)), u".b/c.d");
}

TEST(Searching, SetAndClassesTogetherDecideMembership) {
  const AsciiClass classes = AsciiClass::Lower | AsciiClass::Digit;
  EXPECT_TRUE(strContains("abc123", 6, nullptr, classes, kUtf8));
  EXPECT_FALSE(strContains("abC", 3, "_", classes, kUtf8));
  EXPECT_TRUE(strContains("a_é", 4, "_é", classes, kUtf8));
  // The count leaves out the underscore, which is in the set.
  EXPECT_TRUE(strDoesNotContain("AB_", 2, "_", classes, kUtf8));
  EXPECT_FALSE(strDoesNotContain("AB_", 3, "_", classes, kUtf8));
}

TEST(Searching, IgnoringCaseFindsNothingWithoutMemory) {
  // The search allocates twice, and either failure must be reported, since a null result also
  // stands for "not found".
  for (const size_t successes : {0, 1}) {
    test::ErrorCapture errors;
    const test::FailingAllocation failure(successes);
    EXPECT_EQ(strFindCi("abc", "B", kUtf8), nullptr);
    EXPECT_TRUE(errors.outOfMemory());
  }
}

TEST(Trimming, DropsWhiteSpaceOrOnlyBlanksAtTheEnd) {
  char bytes[] = " a é\t  ";
  strRightTrimBlanks(bytes, kUtf8);
  // The tab stops the trimming of blanks.
  EXPECT_STREQ(bytes, " a é\t");
  strRightTrim(bytes, kUtf8);
  EXPECT_STREQ(bytes, " a é");
  EXPECT_EQ(strRightTrim("  ", 2, kUtf8), 0U);
  char16_t units[] = u" 😀\u3000\n";
  strRightTrim(units);
  EXPECT_EQ(u16string(units), u" 😀");
  // With their bytes swapped the units are 0x0900, a blank and a line feed; the first is no white
  // space.
  EXPECT_EQ(strRightTrimUTF16Swap(u"\t\u2000\u0A00", 3), 1U);
}

TEST(Like, EscapesCaseAndTrailingSpace) {
  // An escape at the end of the pattern, with nothing to escape, matches nothing, not even a
  // backslash. The "é" and "è" share their first byte and must still differ.
  const struct {
    const char* value;
    const char* pattern;
    bool caseSensitive, keepTrailing, matches;
  } cases[] = {
      {"a%c", "a\\%c", true, true, true},  {"abc", "a\\%c", true, true, false},
      {"a\\", "a\\", true, true, false},   {"a\\", "a\\\\", true, true, true},
      {"abc  ", "abc", true, false, true}, {"abc  ", "abc", true, true, false},
      {"ABC", "a%", false, true, true},    {"ABC", "a%", true, true, false},
      {"€", "_", true, true, true},        {"é", "è", true, true, false},
  };
  for (const auto& [value, pattern, caseSensitive, keepTrailing, matches] : cases) {
    EXPECT_EQ(strLike(value, pattern, '%', '_', '\\', caseSensitive, keepTrailing, kUtf8), matches)
        << value << " LIKE " << pattern;
  }
  EXPECT_TRUE(strLike(u"😀É ", 4, u"_é", 2, u'%', u'_', u'\\', false, false));
}

template <typename Unit>
std::vector<Unit> randomText(std::mt19937& random, std::basic_string_view<Unit> alphabet) {
  // Zero to six units without a terminator; callers that need one append it.
  std::vector<Unit> text(random() % 7);
  for (Unit& unit : text) unit = alphabet[random() % alphabet.size()];
  return text;
}

TEST(Like, AgreesWithTheSystemsWildcardMatching) {
  std::mt19937 random(1);
  for (int round = 0; round < 20000; ++round) {
    auto value = randomText<char>(random, "ab*");
    // Brackets are kept out of the alphabet because fnmatch gives them a meaning that strLike
    // lacks.
    auto pattern = randomText<char>(random, "ab*?\\");
    value.push_back(0);
    pattern.push_back(0);
    ASSERT_EQ(strLike(value.data(), pattern.data(), '*', '?', '\\', true, true, kUtf8),
              fnmatch(pattern.data(), value.data(), 0) == 0)
        << value.data() << " LIKE " << pattern.data();
  }
}

// The texts fill their blocks exactly, so that a sanitizer sees any step past the count.
TEST(Primitives, MalformedCountedTextIsNeverReadPastItsEnd) {
  // Every other round reads the bytes by the rules of this locale.
  const test::ScopedLocale locale("C.UTF-8");
  std::mt19937 random(2);
  for (int round = 0; round < 2000; ++round) {
    const zuCPType kind = round % 2 == 0 ? kUtf8 : zuCPType::Locale;
    // Lead bytes for two, three and four bytes and a lone continuation byte yield mostly broken
    // characters.
    auto bytes = randomText<char>(random, "a '\xC3\xE2\xF0\x82");
    const char* text = bytes.data();
    const size_t length = bytes.size();
    // Enough for every byte doubled, two quotes and the terminator.
    std::vector<char> quoted(2 * length + 3);
    strCopyQuoted(quoted.data(), text, length, kind, '\'');
    ASSERT_TRUE(strEqualCi(text, length, text, length));
    // The alphabet has no wildcard or escape, so a text used as its own pattern matches itself.
    ASSERT_TRUE(strLike(text, length, text, length, '%', '_', '\\', false, false, kind));
    // No text contains a 'z', so the search has to go on to the end of the count.
    ASSERT_EQ(strFindCi(text, length, "az", kind), nullptr);
    ASSERT_LE(zuCharLen(text, length, kind), length);
    // This changes the bytes in place and therefore comes last.
    ASSERT_LE(strRemoveQuotes(bytes.data(), length, '\'', kind), length);

    // Drawn singly, the two surrogates form pairs as well as stray halves.
    auto units = randomText<char16_t>(random, u"a '\xD801\xDC28");
    ASSERT_EQ(strCompareCi(units.data(), units.size(), units.data(), units.size()), 0);
    ASSERT_EQ(strFindCi(units.data(), units.size(), u"az", 2), nullptr);
    strUpper(units.data(), units.size());
    ASSERT_LE(strRemoveQuotes(units.data(), units.size(), u'\''), units.size());
  }
}

}  // namespace
}  // namespace zu
