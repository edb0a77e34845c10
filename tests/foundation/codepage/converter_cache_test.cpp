/*
 * Exercises a pool that lends converters by code page and takes them back for reuse. A converter
 * travels with a record of what happened during its conversions, and both have to be returned
 * together. The pool here keeps two code pages, so the tests can easily go beyond its limit.
 */
#include "foundation/codepage/converter_cache.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "foundation/codepage/unicode.h"
#include "support/code_pages.h"
#include "support/error_capture.h"
#include "support/faults.h"

namespace zu {
namespace {

using Handle = ZuICUHandleCache::Handle;

class ConverterPool : public testing::Test {
 protected:
  ~ConverterPool() override { pool_.clearCache(); }

  Handle take(CodePage codePage) {
    Handle handle{};
    handle.converter = pool_.getHandleForKey(codePage, &handle.record);
    return handle;
  }

  void giveBack(CodePage codePage, Handle handle) {
    EXPECT_OK(pool_.addAssoc(codePage, handle.converter, handle.record));
  }

  std::pair<int, int> sizesOf(CodePage codePage) {
    uint32_t max = 0;
    uint32_t min = 0;
    pool_.getCharSizes(codePage, &max, &min);
    return {max, min};
  }

  test::ErrorCapture errors_;
  ZuICUHandleCache pool_{.capacity = 2, .substitutionMode = ReportCodePageErrors::Warning};
};

// Of the four converters returned, the fourth is not kept. The next request gets handles[2], the
// last one kept, so idle converters are reused from the most recent.
TEST_F(ConverterPool, KeepsThreeIdleConvertersWithTheirRecords) {
  std::array<Handle, 4> handles{};
  for (Handle& handle : handles) handle = take(CodePage::Latin1);
  for (const Handle& handle : handles) giveBack(CodePage::Latin1, handle);
  EXPECT_EQ(pool_.entries[0].idleCount, 3U);
  // Set while the converters are idle, so the setting has to reach those already in the pool.
  pool_.setEnableFallbackMapping(true);

  const Handle again = take(CodePage::Latin1);
  EXPECT_EQ(again.converter, handles[2].converter);
  EXPECT_TRUE(ucnv_usesFallback(again.converter));
  char16_t euro[] = u"€";
  char output[2];
  // Latin-1 has no euro sign; the substitution has to show up in the record lent with this
  // converter.
  xoUCS2ToAnsi(output, 2, euro, 1, nullptr, again.converter, false);
  EXPECT_TRUE(again.record->substituted);
  giveBack(CodePage::Latin1, again);
}

TEST_F(ConverterPool, ServesMoreCodePagesThanItKeeps) {
  EXPECT_EQ(sizesOf(CodePage::Utf16), std::pair(2, 2));
  EXPECT_EQ(sizesOf(test::kCodePageWithoutName), std::pair(2, 1));
  EXPECT_EQ(take(test::kCodePageWithoutData).converter, nullptr);
  EXPECT_EQ(errors_.take(), std::vector{Message::CodePageNotAvailable});
  EXPECT_EQ(pool_.count, 0U);

  EXPECT_EQ(sizesOf(test::kWindows1252), std::pair(1, 1));
  EXPECT_EQ(sizesOf(test::kGb18030), std::pair(4, 1));
  EXPECT_EQ(sizesOf(test::kGb18030), std::pair(4, 1));
  // Two code pages already fill the pool, so UTF-8 is served without an entry, yet still with a
  // record.
  EXPECT_EQ(sizesOf(CodePage::Utf8), std::pair(3, 1));
  const Handle unpooled = take(CodePage::Utf8);
  EXPECT_NE(unpooled.record, nullptr);
  giveBack(CodePage::Utf8, unpooled);
  EXPECT_EQ(pool_.count, 2U);
  // The second entry is GB18030, asked for twice: one idle converter means that the second request
  // reused the first one's.
  EXPECT_EQ(pool_.entries[1].idleCount, 1U);
}

TEST_F(ConverterPool, LendsNoConverterWithoutItsRecord) {
  const test::FailingAllocation failing;
  EXPECT_EQ(take(CodePage::Latin1).converter, nullptr);
  EXPECT_TRUE(errors_.outOfMemory());
}

}  // namespace
}  // namespace zu
