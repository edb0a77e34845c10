/*
 * Tests the direct conversions between UTF-8 and UTF-16, which need no converter, at two levels.
 * The xo functions fill a buffer and return a result with a count; the cursor functions move the
 * caller's pointers forward and report through an ICU error code, so that a text can be converted
 * in steps. Packing of single characters, upper-casing in place and duplication are checked at the
 * end.
 */
#include "foundation/codepage/unicode.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/codepage/utf_cursors.h"

namespace zu {
namespace {

using enum ZuConvertReturn;
using namespace std::string_literals;

// The characters take 1, 2, 3 and 4 bytes, 10 in all, and 5 units in UTF-16, so there is one of
// each UTF-8 length and one surrogate pair.
constexpr const char* kUtf8 = "aé€😀";
constexpr const char16_t* kUtf16 = u"aé€😀";

TEST(UtfConversion, WritesWholeCharactersAndWantsRoomForTheTerminator) {
  struct Case {
    int32_t capacity;
    ZuConvertReturn result;
    std::string output;
    int32_t written;
  };
  // With 10 bytes the whole text fits, but the missing terminator still makes it OutputTooSmall.
  // With 9, the emoji needs 4 bytes where 3 are left, so the output stops after 6 and is
  // terminated.
  const Case cases[] = {{12, Ok, "aé€😀\0?"s, 10},
                        {10, OutputTooSmall, "aé€😀", 10},
                        {9, OutputTooSmall, "aé€\0??"s, 6},
                        {0, Failed, "", 0}};
  for (const Case& c : cases) {
    std::u16string source = kUtf16;
    std::string output(c.capacity, '?');
    int32_t written = -1;
    EXPECT_EQ(xoUTF16ToUTF8(output.data(), c.capacity, source.data(), -1, &written, false),
              c.result);
    EXPECT_EQ(output, c.output);
    EXPECT_EQ(written, c.written);
  }

  std::u16string output(4, u'?');
  int32_t written = 0;
  // After three units one is left, too little for the surrogate pair, so it takes the terminator.
  EXPECT_EQ(xoUTF8ToUTF16(output.data(), 4, kUtf8, -3, &written, true), OutputTooSmall);
  EXPECT_EQ(output, u"\x6100\xE900\xAC20\0"s);
  EXPECT_EQ(written, 3);
}

TEST(UtfConversion, ReqLenFormsAlwaysTerminateAndTellTheLengthNeeded) {
  std::u16string swapped = u"\xAC20\xAC20";
  char bytes[4];
  int32_t needed = 0;
  // Two euro signs need 6 bytes; a buffer of 4 takes one of them and the terminator.
  EXPECT_EQ(xoUTF16ToUTF8ReqLen(bytes, 4, swapped.data(), 2, &needed, true), OutputTooSmall);
  EXPECT_STREQ(bytes, "€");
  EXPECT_EQ(needed, 6);

  char16_t units[6];
  EXPECT_EQ(xoUTF8ToUTF16ReqLen(units, 1, kUtf8, -1, &needed, false), OutputTooSmall);
  // The first call reported 5 units, so this one passes 6, just the size of the array. The
  // argument is evaluated before the call overwrites needed.
  EXPECT_EQ(xoUTF8ToUTF16ReqLen(units, needed + 1, kUtf8, -1, &needed, false), Ok);
  EXPECT_EQ(std::u16string(units), kUtf16);
}

TEST(UtfConversion, IllFormedTextFailsWhereItStarts) {
  char16_t units[8];
  char bytes[8];
  int32_t written = 0;
  // In turn a stray trail byte, a sequence cut short, an overlong form, an encoded surrogate and a
  // value above U+10FFFF. The "a" before them is still written.
  for (const char* text :
       {"a\x80", "a\xE2\x82", "a\xC0\x80", "a\xED\xA0\x80", "a\xF4\x90\x80\x80"}) {
    EXPECT_EQ(xoUTF8ToUTF16(units, 8, text, -1, &written, false), Failed);
    EXPECT_EQ(written, 1);
  }
  for (std::u16string text : {u"a\xD83D", u"a\xD83Dz", u"a\xDE00\xDE00"}) {
    EXPECT_EQ(xoUTF16ToUTF8(bytes, 8, text.data(), -1, &written, false), Failed);
    EXPECT_EQ(written, 1);
  }
}

TEST(UtfCursors, MovePastWholeCharactersUntilTheTextIsDone) {
  std::u16string units(8, u'?');
  char16_t* target = units.data();
  const char* source = kUtf8;
  int32_t needed = 0;
  // Calls share target and source, so each step goes on where the last one stopped, and the
  // capacity is what remains from there.
  const auto step = [&](int32_t capacity) {
    UErrorCode code = U_ZERO_ERROR;
    ConvUTF8ToUTF16(&target, capacity, &needed, &source, -1, &code);
    return code;
  };
  // Three units are written and the fourth is left alone: unlike the xo functions, the cursors add
  // no terminator at a cut.
  EXPECT_EQ(step(4), U_BUFFER_OVERFLOW_ERROR);
  EXPECT_EQ(needed, 5);
  EXPECT_EQ(units, u"aé€?????");
  // The pair fills both units. The text is complete but unterminated, which is a warning, and the
  // next step writes just the terminator.
  EXPECT_EQ(step(2), U_STRING_NOT_TERMINATED_WARNING);
  EXPECT_EQ(step(1), U_ZERO_ERROR);
  EXPECT_EQ(units, u"aé€😀\0??"s);
  EXPECT_EQ(step(-1), U_ILLEGAL_ARGUMENT_ERROR);
}

TEST(UtfCursors, MeasureWithoutATargetAndStayPutOnErrors) {
  char* target = nullptr;
  const char16_t* source = kUtf16;
  int32_t needed = 0;
  UErrorCode code = U_ZERO_ERROR;
  ConvUTF16ToUTF8(&target, 0, &needed, &source, 5, &code);
  EXPECT_EQ(code, U_BUFFER_OVERFLOW_ERROR);
  EXPECT_EQ(needed, 10);

  char bytes[16];
  target = bytes;
  // An error code that is already set makes the call do nothing, as is usual in ICU, so callers
  // have to reset it first.
  ConvUTF16ToUTF8(&target, 16, &needed, &source, 5, &code);
  EXPECT_EQ(code, U_BUFFER_OVERFLOW_ERROR) << "an earlier error stands";
  code = U_ZERO_ERROR;
  // A length of 4 cuts the surrogate pair in half. Neither pointer moves, even though the first
  // three characters were well formed.
  ConvUTF16ToUTF8(&target, 16, &needed, &source, 4, &code);
  EXPECT_EQ(code, U_INVALID_CHAR_FOUND);
  EXPECT_EQ(source, kUtf16);
  EXPECT_EQ(target, bytes);
}

TEST(UtfCursors, NullSourceOfLengthZeroIsAnEmptyText) {
  char16_t units[2] = {u'?', u'?'};
  char16_t* target = units;
  const char* bytes = nullptr;
  int32_t needed = -1;
  UErrorCode code = U_ZERO_ERROR;
  ConvUTF8ToUTF16(&target, 2, &needed, &bytes, 0, &code);
  EXPECT_EQ(code, U_ZERO_ERROR);
  EXPECT_EQ(needed, 0);
  // The terminator is written but not stepped over, so a further call would overwrite it.
  EXPECT_EQ(target, units);
  EXPECT_EQ(units[0], 0);

  char output[2] = {'?', '?'};
  char* end = output;
  const char16_t* text = nullptr;
  needed = -1;
  ConvUTF16ToUTF8(&end, 2, &needed, &text, 0, &code);
  EXPECT_EQ(code, U_ZERO_ERROR);
  EXPECT_EQ(needed, 0);
  EXPECT_EQ(output[0], 0);
  ConvUTF16ToUTF8(&end, 2, &needed, &text, -1, &code);
  EXPECT_EQ(code, U_ILLEGAL_ARGUMENT_ERROR) << "a terminated text needs its terminator";
}

TEST(Unicode, CodePointsArePackedFromTheMostSignificantEnd) {
  // Unused bytes are zero at the low end: é is C3 A9 in UTF-8 and becomes 0xC3A90000.
  const uint32_t cases[][3] = {{0x41, 0x0041'0000, 0x4100'0000},
                               {0xE9, 0x00E9'0000, 0xC3A9'0000},
                               {0x20AC, 0x20AC'0000, 0xE282'AC00},
                               {0x1F600, 0xD83D'DE00, 0xF09F'9880}};
  for (const auto& [codePoint, utf16, utf8] : cases) {
    EXPECT_EQ(UTF16CharFromUTF8Char(codePoint), utf16);
    EXPECT_EQ(UTF8CharFromUTF16Char(codePoint), utf8);
  }
  EXPECT_EQ(UTF16CharFromUTF8Char(0x110000), 0U);
}

TEST(Unicode, UpperCasingStaysWithinTheText) {
  // The text is changed in place and must not grow. The dotless ı takes 2 bytes and its capital 1,
  // so a zero fills the end; the capital of ɐ would need 3 bytes instead of 2, so the letter
  // stays. Malformed bytes are left as they are.
  const std::pair<std::string, std::string> cases[] = {
      {"déjà ω 𐐨", "DÉJÀ Ω 𐐀"},
      {"ıx", "IX\0"s},  // the capital is shorter
      {"ɐx", "ɐX"},     // the capital is longer
      {"\xE9x\xE2\x82", "\xE9X\xE2\x82"},
  };
  for (auto [text, expected] : cases) {
    xoUTF8Upper(text.data());
    EXPECT_EQ(text, expected);
  }
}

TEST(Unicode, DuplicateEndsInTwoZeroBytes) {
  const RamPtr<char> copy(xoUnicodeDup("abc"));
  EXPECT_EQ(std::string(copy.get(), 5), "abc\0\0"s);
}

}  // namespace
}  // namespace zu
