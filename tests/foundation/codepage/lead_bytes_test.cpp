/*
 * Tests how a byte length is cut back to whole characters, so that a buffer never ends in the
 * middle of one. A map of possible lead bytes is built for a code page through the converter pool
 * and kept in a cache, which the counting functions then consult. Without a converter they step by
 * the map alone; with one they also handle characters of more than two bytes. ICU's own stepping
 * provides the reference.
 */
#include "foundation/codepage/lead_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/codepage/icu_converter.h"
#include "support/code_pages.h"
#include "support/status_checks.h"
#include "support/stream_values.h"

namespace zu {
namespace {

using test::kGb18030;
using test::kShiftJis;

// Where ICU itself, stepping through the whole text, finds the characters to end.
std::vector<uint32_t> icuBoundaries(UConverter* converter, const std::string& text) {
  // The leading 0 stands for an empty prefix, so a search for the last boundary always finds one.
  std::vector<uint32_t> ends{0};
  // Clears what an earlier use may have left in the converter, which would shift the first
  // boundary.
  ucnv_resetToUnicode(converter);
  for (const char* next = text.data(); next != text.data() + text.size();) {
    UErrorCode code = U_ZERO_ERROR;
    ucnv_getNextUChar(converter, &next, text.data() + text.size(), &code);
    EXPECT_TRUE(U_SUCCESS(code)) << u_errorName(code);
    ends.push_back(static_cast<uint32_t>(next - text.data()));
  }
  return ends;
}

class LeadBytes : public testing::Test {
 protected:
  ~LeadBytes() override { pool_.clearCache(); }

  // Has to run before the lookups for a code page: isPossibleLeadByte fails as long as the cache
  // has no map for it.
  const uint8_t* mapOf(CodePage codePage) {
    const uint8_t* map = nullptr;
    EXPECT_OK(getPossibleLeadByteMap(&cache_, &pool_, codePage, &map));
    return map;
  }

  ZuICUHandleCache pool_;
  ZuPCU8Cache cache_;
  uint32_t bytes_ = 0;
};

TEST_F(LeadBytes, MapMarksOnlyBytesThatStartALongerCharacter) {
  bool isLead = false;
  EXPECT_FAILS(isPossibleLeadByte(&cache_, kShiftJis, 0x81, &isLead));

  const uint8_t* map = mapOf(kShiftJis);
  for (int byte = 0; byte < 256; ++byte) {
    const bool expected = (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    ASSERT_OK(isPossibleLeadByte(&cache_, kShiftJis, static_cast<uint8_t>(byte), &isLead));
    EXPECT_EQ(isLead, expected) << byte;
  }
  const uint8_t* ascii = mapOf(CodePage::UsAscii);
  EXPECT_EQ(std::count(ascii, ascii + 256, 0), 256);
  // Asking again after another map was added returns the same pointer, so maps already handed out
  // stay valid.
  EXPECT_EQ(mapOf(kShiftJis), map);
}

TEST_F(LeadBytes, CharacterThatIsCutOffCountsButItsBytesDoNot) {
  mapOf(kShiftJis);
  const char* text = "\x93\x81\x96\x7B";  // each trail byte could be a lead byte too
  // Each row holds the length, the characters and the whole bytes. At length 3 the text is 93 81 |
  // 96: the cut character counts as the second, but only 2 bytes are whole.
  const uint32_t cases[][3] = {{0, 0, 0}, {1, 1, 0}, {2, 1, 2}, {3, 2, 2}, {4, 2, 4}};
  for (const auto& [length, characters, wholeBytes] : cases) {
    uint32_t counted = 0;
    ASSERT_OK(getCounts(&cache_, kShiftJis, text, length, &bytes_, &counted));
    EXPECT_EQ(counted, characters);
    EXPECT_EQ(bytes_, wholeBytes);
    ASSERT_OK(getCountOfBytes(&cache_, kShiftJis, text, length, &bytes_));
    EXPECT_EQ(bytes_, wholeBytes) << length;
  }
}

TEST_F(LeadBytes, ConverterStepsOverCharactersOfFourBytes) {
  mapOf(kGb18030);
  const IcuConverter gb18030 = openConverter(kGb18030);
  const char* text = "a\xD6\xD0\x90\x30\x81\x30z";  // a, U+4E2D, U+10000, z
  uint32_t length = 0;
  // The characters end at 1, 3, 7 and 8. Lengths 3 to 6 all give 3, because the four-byte
  // character is not complete before 7.
  for (const uint32_t expected : {0U, 1U, 1U, 3U, 3U, 3U, 3U, 7U, 8U}) {
    ASSERT_OK(getCountOfBytes(&cache_, gb18030.get(), kGb18030, text, length++, &bytes_));
    EXPECT_EQ(bytes_, expected) << length - 1;
  }
}

TEST_F(LeadBytes, ConverterFindsALongerCharacterThatIsCutOff) {
  mapOf(CodePage::Utf8);
  const IcuConverter utf8 = openConverter(CodePage::Utf8);
  const char* text = "é€a";
  uint32_t length = 0;
  // The characters take 2, 3 and 1 bytes and end at 2, 5 and 6, so a length of 4 is cut back to 2.
  for (const uint32_t expected : {0U, 0U, 2U, 2U, 2U, 5U, 6U}) {
    ASSERT_OK(getCountOfBytes(&cache_, utf8.get(), CodePage::Utf8, text, length, &bytes_));
    EXPECT_EQ(bytes_, expected) << length;
    EXPECT_EQ(getCountOfUTF8Bytes(text, length++), expected);
  }
}

TEST_F(LeadBytes, ConverterCutsTextWhereverAsICUWould) {
  test::Dice dice(22);
  for (const test::SampleText& sample : test::sampleTexts()) {
    if (sample.codePage != kShiftJis && sample.codePage != kGb18030 &&
        sample.codePage != CodePage::Utf16BE && sample.codePage != CodePage::Utf16LE) {
      continue;
    }
    mapOf(sample.codePage);
    const IcuConverter converter = openConverter(sample.codePage);
    const std::string text = test::icuEncode(sample.codePage, sample.repeated(200));
    const std::vector<uint32_t> ends = icuBoundaries(converter.get(), text);
    for (int i = 0; i < 2000; ++i) {
      const uint32_t length = dice.between(0, text.size());
      ASSERT_OK(
          getCountOfBytes(&cache_, converter.get(), sample.codePage, text.data(), length, &bytes_));
      // upper_bound finds the first boundary beyond the length, and the one before it is the
      // answer: with ends 0, 2, 4 and a length of 3, it finds 4 and steps back to 2.
      const uint32_t expected = *std::prev(std::ranges::upper_bound(ends, length));
      ASSERT_EQ(bytes_, expected) << sample.label << " cut at " << length;
    }
  }
}

}  // namespace
}  // namespace zu
