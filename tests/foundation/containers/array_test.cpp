#include "foundation/containers/array.h"

#include <gmock/gmock.h>

#include <array>

#include "counted.h"
#include "foundation/containers/integer_array.h"
#include "support/error_capture.h"
#include "support/faults.h"

namespace zu {
namespace {

using test::Counted;
using test::keysOf;
using testing::ElementsAre;

TEST(Array, GrowsByItsStepOrByDoubling) {
  const auto capacities = [](uint32_t step) {
    ZuArrayS32 array;
    array.setGrowStep(step);
    std::vector<uint32_t> seen;
    for (int32_t i = 0; i < 17; ++i) {
      EXPECT_OK(array.add(-i));
      if (seen.empty() || seen.back() != array.capacity()) seen.push_back(array.capacity());
    }
    for (int32_t i = 0; i < 17; ++i) EXPECT_EQ(array.at(i), -i);
    return seen;
  };
  EXPECT_THAT(capacities(ZuArray::kDefaultGrowStep), ElementsAre(16, 32));
  EXPECT_THAT(capacities(ZuArray::kDoubling), ElementsAre(1, 2, 4, 8, 16, 32));
}

TEST(Array, InsertsAndRemovesInPlaceAndDestroysOnlyWhatItShould) {
  Counted first(0);
  {
    ArrayOf<Counted> array(Ownership::Owned);
    for (int key : {1, 2, 3}) ASSERT_OK(array.add(std::make_unique<Counted>(key)));
    EXPECT_FALSE(array.doesExist(std::make_unique<Counted>(1).get()));

    ASSERT_OK(array.addAtIndex(&first, 0));
    EXPECT_TRUE(array.doesExist(&first));
    array.deleteAtIndex(2);
    EXPECT_THAT(keysOf(array), ElementsAre(0, 1, 3));

    array.removeAtIndex(0);
    EXPECT_THAT(keysOf(array), ElementsAre(1, 3));
    EXPECT_EQ(array.at(2), nullptr);
    EXPECT_EQ(Counted::alive, 3);
  }
  {
    ZuArray borrowing;
    ASSERT_OK(borrowing.add(&first));
  }
  EXPECT_EQ(Counted::alive, 1);
}

TEST(Array, SparseOneDestroysItemsUpToItsCapacity) {
  ZuArray array;
  array.setSparse(true);
  ASSERT_OK(array.setInitialSize(70'000));
  for (uint32_t index : {3, 69'999}) array.setAt(index, new Counted);
  array.deleteContents();
  EXPECT_EQ(Counted::alive, 0);
}

TEST(Array, StepThatWrapsLowersTheCapacityAndKeepsWhatFits) {
  ZuArrayU32 array;
  for (uint32_t value = 1; value <= 10; ++value) ASSERT_OK(array.add(value));

  ASSERT_OK(array.increaseSize(3 - array.capacity(), true));
  EXPECT_EQ(array.capacity(), 3U);
  EXPECT_EQ(array.count(), 3U);
  EXPECT_EQ(array.last(), 3U);

  ASSERT_OK(array.shrink(2));
  EXPECT_EQ(array.last(), 2U);

  ASSERT_OK(array.increaseSize(ZuArray::kDoubling, false));
  EXPECT_EQ(array.capacity(), 4U);
  EXPECT_EQ(array.at(0), 0U);
}

TEST(Array, OutgrowsABorrowedBufferButNotTheLargestCapacity) {
  test::ErrorCapture errors;
  std::array<void*, 1> slots{};
  ZuArrayU32 array;
  array.borrowBuffer(slots, 0);
  ASSERT_OK(array.add(7));
  EXPECT_NE(slots[0], nullptr);

  array.setGrowStep(UINT32_MAX);
  EXPECT_FAILS(array.add(8));
  EXPECT_TRUE(errors.outOfMemory());

  array.setGrowStep(1);
  ASSERT_OK(array.add(8));
  EXPECT_EQ(array.at(0), 7U);
  EXPECT_EQ(array.at(1), 8U);
}

TEST(Array, OfBlocksKeepsThemAllWhenItCannotGrow) {
  test::forEachFailingAllocation([] {
    ZuArrayPVoid blocks(Ownership::Owned);
    for (uint32_t added = 0; added < 20; ++added) {
      RamPtr<void> block(ramAllocC(1));
      if (!block || failed(blocks.add(block.get()))) {
        EXPECT_EQ(blocks.count(), added);
        return ZuStatus::Failure;
      }
      EXPECT_EQ(blocks.at(added), block.release());
    }
    blocks.deleteAtIndex(0);
    return ZuStatus::Success;
  });
}

}  // namespace
}  // namespace zu
