#include "foundation/codepage/lead_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/codepage/icu_converter.h"
#include "support/code_pages.h"
#include "support/status_checks.h"

namespace zu {
namespace {

using test::kGb18030;
using test::kShiftJis;

class LeadBytes : public testing::Test {
 protected:
  ~LeadBytes() override { pool_.clearCache(); }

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
  EXPECT_EQ(mapOf(kShiftJis), map);
}

TEST_F(LeadBytes, CharacterThatIsCutOffCountsButItsBytesDoNot) {
  mapOf(kShiftJis);
  const char* text = "\x93\x81\x96\x7B";  // each trail byte could be a lead byte too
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
  for (const uint32_t expected : {0U, 0U, 2U, 2U, 2U, 5U, 6U}) {
    ASSERT_OK(getCountOfBytes(&cache_, utf8.get(), CodePage::Utf8, text, length, &bytes_));
    EXPECT_EQ(bytes_, expected) << length;
    EXPECT_EQ(getCountOfUTF8Bytes(text, length++), expected);
  }
}

}  // namespace
}  // namespace zu
