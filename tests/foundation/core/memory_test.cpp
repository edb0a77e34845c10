/*
 * Checks the allocation helpers and the growing buffer, above all what remains when memory runs
 * out. A FailingAllocation makes allocations fail for as long as it lives, so its scope decides
 * which calls are hit, and an ErrorCapture shows whether the failure was noted. The remaining
 * tests cover copying between character widths, overlapping copies and alignment.
 */
#include "foundation/core/memory.h"

#include <gmock/gmock.h>

#include <cstring>
#include <string>

#include "foundation/core/buffer.h"
#include "foundation/core/object.h"
#include "support/error_capture.h"
#include "support/faults.h"
#include "support/status_checks.h"

namespace zu {
namespace {

using test::ErrorCapture;
using test::FailingAllocation;

TEST(Memory, CopiesBetweenWidthsUnitForUnitAndTerminates) {
  // Narrowing keeps the low byte of a unit: U+0141 becomes 0x41, which is "A". The count of 2
  // stops the copy before the "C". Widening must not extend the sign, so 0xE9 becomes U+00E9.
  EXPECT_STREQ(RamPtr<char>(ramAllocStr(u"\u0141BC", 2U)).get(), "AB");
  EXPECT_EQ(std::u16string(RamPtr<char16_t>(ramAllocStrW("\xE9z!", 2)).get()), u"\u00E9z");
  // A negative length gives an empty string, not the whole text.
  EXPECT_STREQ(RamPtr<char>(ramAllocStr(u"AB", -1)).get(), "");
}

TEST(Memory, ResizingKeepsTheContentsEvenWhenItFails) {
  ErrorCapture errors;
  void* block = ramAllocStr(u"more than four bytes", 20);
  ASSERT_OK(ramResizeZ(&block, 100'000));
  EXPECT_EQ(static_cast<char*>(block)[99'999], 0);

  const FailingAllocation failure;
  // The failed call must leave both the pointer and the block as they were, since the old contents
  // are read and freed through it afterwards.
  EXPECT_FAILS(ramResizeZ(&block, 200'000));
  EXPECT_TRUE(errors.outOfMemory());
  EXPECT_STREQ(static_cast<char*>(block), "more than four bytes");
  ramFreeC(block);
}

TEST(Memory, NewGivesNullAndMarksTheList) {
  ErrorCapture errors;
  // 2^61 elements of 8 bytes make 2^64 bytes, which is 0 in 64 bits; an unchecked product would
  // ask for an empty block and succeed.
  EXPECT_EQ(ramAllocArray<uint64_t>(uint64_t{1} << 61), nullptr) << "the size must not wrap to 0";
  const FailingAllocation failure;
  EXPECT_EQ(std::make_unique<ZuObject>(), nullptr);
  EXPECT_TRUE(errors.outOfMemory());
}

TEST(Memory, OverlappingCopyRepeatsThePattern) {
  char text[] = "ab.....";
  // Bytes copied earlier are read again as source: "ab" fills places 2 and 3, which then feed
  // places 4 and 5. A copy that respects the overlap, as memmove does, would give "abab...".
  memCopyHuge(text + 2, text, 5);
  EXPECT_STREQ(text, "abababa");
}

TEST(Memory, Boundaries) {
  for (uint16_t good : {2, 64, 4096}) EXPECT_TRUE(verifyByteBoundary(good)) << good;
  for (uint16_t bad : {0, 1, 6, 8192}) EXPECT_FALSE(verifyByteBoundary(bad)) << bad;

  // Values are rounded up, and one that is aligned already stays: 1000 lies between 62 * 16 = 992
  // and 63 * 16 = 1008.
  for (auto [value, aligned] : {std::pair{0U, 0U}, {1000U, 1008U}, {1008U, 1008U}}) {
    alignOnByteBoundary(value, 16);
    EXPECT_EQ(value, aligned);
  }
  alignas(64) char block[128];
  void* pointer = block + 1;
  alignOnByteBoundary(pointer, 64);
  EXPECT_EQ(pointer, block + 64);
}

TEST(Buffer, FailedGrowthLeavesTheContents) {
  Buffer<int> numbers;
  ASSERT_OK(numbers.push(7));
  ASSERT_OK(numbers.resize(3));
  {
    // The failure ends with this block, so that the push after it can allocate again. It must find
    // the size still at 3 and put the 9 in fourth place.
    const FailingAllocation failure;
    EXPECT_FAILS(numbers.resize(100));
  }
  ASSERT_OK(numbers.push(9));
  EXPECT_THAT(std::vector(numbers.begin(), numbers.end()), testing::ElementsAre(7, 0, 0, 9));
}

}  // namespace
}  // namespace zu
