/*
 * Checks how text is stepped through, counted, classified and case-mapped, in UTF-8, in UTF-16 and
 * in the bytes of the current locale. Forward and backward steps are held against the same
 * character boundaries, and malformed or cut-off text shows where each function stops. Tests whose
 * results depend on the C locale set it for their own duration.
 */
#include "foundation/text/characters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/locales.h"

namespace zu {
namespace {

constexpr zuCPType kUtf8 = zuCPType::Utf8;

TEST(Characters, Utf8IsSteppedAlikeInBothDirections) {
  const char* text = "aé€😀z";
  // The characters take 1, 2, 3, 4 and 1 bytes; the last entry is the terminator.
  const std::vector<size_t> starts{0, 1, 3, 6, 10, 11};
  for (size_t i = 0; i + 1 < starts.size(); ++i) {
    EXPECT_EQ(zuCharNext(text, starts[i], kUtf8), starts[i + 1]);
    EXPECT_EQ(zuCharPrev(text, text + starts[i + 1], kUtf8), text + starts[i]);
    EXPECT_EQ(zuCharLast(text, starts[i + 1], kUtf8), starts[i]);
  }
  EXPECT_EQ(zuCharPrev(text, text, kUtf8), text);
  EXPECT_EQ(zuCharLen(text, kUtf8), 5U);
  EXPECT_TRUE(zuCharEqual(text, 6, "😀", 0, kUtf8));
  EXPECT_FALSE(zuCharEqual("😀", "😁", kUtf8));
}

TEST(Characters, SurrogatePairIsOneCharacter) {
  const char16_t* text = u"a😀z";
  EXPECT_EQ(zuCharNext(text + 1), text + 3);
  EXPECT_EQ(zuCharPrev(text, text + 3), text + 1);
  EXPECT_EQ(zuCharPrev(text, text), text);
  EXPECT_EQ(zuCharLast(text, 3), 1U);
  // Seen from here the text begins with the second half of the pair, and the first half before it
  // must not be looked at.
  EXPECT_EQ(zuCharLast(text + 2, 1), 0U);
  EXPECT_EQ(zuCharLen(text), 3U);
  EXPECT_EQ(firstCodePoint(text + 1), U'😀');
  // Through this interface UTF-16 is counted in units, so the pair counts twice.
  EXPECT_EQ(zuCharLen(reinterpret_cast<const char*>(text), zuCPType::Utf16), 4U);
}

TEST(Characters, CutOffCharacterEndsAtTheTerminatorOrTheCount) {
  const char* cut = "a\xF0\x9F";
  // The lead byte promises four bytes, but the step ends at the terminator after two.
  EXPECT_EQ(zuCharNext(cut + 1, kUtf8), cut + 3);
  EXPECT_EQ(zuCharLast(cut, kUtf8), cut + 1);
  EXPECT_EQ(zuCharLen(cut, kUtf8), 2U);
  // zuCharLen counts the character cut off by the count, while zuUTF8CharLen leaves it out.
  EXPECT_EQ(zuCharLen("a😀", 3, kUtf8), 2U);
  EXPECT_EQ(zuUTF8CharLen("a😀", 3), 1U);

  const char16_t high[] = {0xD83D, 0};
  // The terminator must not be taken for the missing second half.
  EXPECT_EQ(zuCharNext(high, 0), 1U);
  EXPECT_EQ(zuCharLen(high), 1U);
  EXPECT_FALSE(zuIsAlpha(high));
}

TEST(Characters, StrayContinuationByteIsSteppedAloneButCountedAsAPair) {
  EXPECT_EQ(zuCharSize("\x80x", kUtf8), 1U);
  EXPECT_EQ(zuUTF8CharLen("\x80x", 2), 1U);
  // A step back covers at most four bytes, here from 6 to 2, and does not search on for the 'a'.
  EXPECT_EQ(zuCharPrev("a\x80\x80\x80\x80\x80", 6, kUtf8), 2U);
}

TEST(Characters, LocaleClassifiesBytesAndIcuClassifiesUnits) {
  const test::ScopedLocale locale("C.UTF-8");
  EXPECT_TRUE(zuIsAlpha("é", kUtf8));
  // The first byte of é alone is no letter.
  EXPECT_FALSE(zuIsAlpha(std::string_view("é", 1)));
  EXPECT_FALSE(zuIsAlpha("7", kUtf8));
  EXPECT_TRUE(zuIsAlphaNumeric("-7", 1, kUtf8));
  EXPECT_STREQ(zuSkipBlanks(" \t\u3000x ", kUtf8), "x ");
  EXPECT_EQ(zuSkipBlanks(static_cast<const char*>(nullptr), kUtf8), nullptr);

  EXPECT_TRUE(zuIsAlpha(u"\U00010400"));
  EXPECT_TRUE(zuIsAlphaNumeric(u"\u0663"));
  // The no-break space does not count as a blank.
  EXPECT_EQ(std::u16string(zuSkipBlanks(u" \u3000\u00A0")), u"\u00A0");
  // Swapped, 0x0900 is the tab 0x0009, and the tab in turn is no white space.
  EXPECT_TRUE(zuIsWhiteSpaceUTF16Swap(u"\u0900"));
  EXPECT_FALSE(zuIsWhiteSpaceUTF16Swap(u"\t"));
}

TEST(Characters, CaseMappingKeepsLatin1InsideLatin1) {
  // The upper case of 0xFF is 0x178, outside Latin-1 and not 0x20 away like its neighbours.
  const std::pair<uint32_t, uint32_t> pairs[] = {{'a', 'A'},   {'z', 'Z'},    {0xE0, 0xC0},
                                                 {0xFE, 0xDE}, {0xFF, 0x178}, {0x3C9, 0x3A9}};
  for (const auto& [lower, upper] : pairs) {
    EXPECT_EQ(javaToUpper(lower), upper);
    EXPECT_EQ(javaToLower(upper), lower);
  }
  // Among these are the neighbours of the ASCII letters, and 0xD7 and 0xF7, which lie amid the
  // accented ones. 0xB5 stays although Unicode has an upper case for it at 0x39C.
  for (const uint32_t caseless : {0x00, 0x40, 0x5B, 0x60, 0x7B, 0xB5, 0xD7, 0xDF, 0xF7}) {
    EXPECT_EQ(javaToUpper(caseless), caseless);
    EXPECT_EQ(javaToLower(caseless), caseless);
  }
}

TEST(Characters, CaseMappingInPlaceNeverChangesTheLength) {
  const test::ScopedLocale locale("C.UTF-8");
  char text[] = "aé\xFFıⓐz";  // the upper case of the dotless i is shorter
  strUpper(text);
  EXPECT_STREQ(text, "AÉ\xFFıⒶZ");
  // Two bytes cover the 'A' and half of the É, which therefore stays.
  strLower(text, 2);
  EXPECT_STREQ(text, "aÉ\xFFıⒶZ");

  std::u16string units = u"ä\U00010428\xD801z";
  // The count ends inside the pair, so only the first letter changes.
  strUpper(units.data(), 2);
  EXPECT_EQ(units, u"Ä\U00010428\xD801z");
  strUpper(units.data());
  EXPECT_EQ(units, u"Ä\U00010400\xD801Z");
  strLower(units.data());
  EXPECT_EQ(units, u"ä\U00010428\xD801z");
}

}  // namespace
}  // namespace zu
