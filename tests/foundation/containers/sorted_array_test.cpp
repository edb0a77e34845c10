#include "foundation/containers/sorted_array.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <deque>
#include <random>

#include "counted.h"
#include "support/status_checks.h"

namespace zu {
namespace {

using test::Counted;
using test::keysOf;
using testing::ElementsAre;

TEST(SortedArray, OrderIsThatOfAStableSort) {
  std::mt19937 random(1);
  std::deque<Counted> objects;
  std::vector<Counted*> model;
  ArrayOf<Counted, ZuSortedArray> array;
  for (int i = 0; i < 300; ++i) {
    model.push_back(&objects.emplace_back(static_cast<int>(random() % 40)));
    ASSERT_OK(array.add(model.back()));
  }
  std::ranges::stable_sort(model, {}, &Counted::key);
  EXPECT_EQ(std::vector(array.begin(), array.end()), model);
}

TEST(SortedArray, AppendingOneIsSearchedInSequenceUntilItIsResorted) {
  ArrayOf<Counted, ZuSortedArray> array(Ownership::Owned);
  array.setAppending(true);
  ASSERT_OK(array.realResort());
  for (int key : {3, 5, 2, 5, 1, 2, 2}) ASSERT_OK(array.add(std::make_unique<Counted>(key)));

  const Counted five(5);
  uint32_t index = 0;
  EXPECT_TRUE(array.seqFindIndexOf(&five, index));
  EXPECT_EQ(index, 1U);

  ASSERT_OK(array.realResort());
  EXPECT_THAT(keysOf(array), ElementsAre(1, 2, 2, 2, 3, 5, 5));

  array.deleteDuplicates();
  EXPECT_THAT(keysOf(array), ElementsAre(1, 2, 3, 5));
  EXPECT_EQ(Counted::alive, 5);

  Counted anotherFive(5);
  ASSERT_OK(array.add(&anotherFive));
  array.removeDuplicates();
  EXPECT_THAT(keysOf(array), ElementsAre(1, 2, 3, 5));
  EXPECT_EQ(Counted::alive, 6);
}

TEST(SortedArray, OfIntegersFindsAValueOrItsPlace) {
  ZuSortedArrayZUSIZE_T array;
  for (uint32_t value : {5U, 0x80000000U, 3U, 5U, 1U}) ASSERT_OK(array.add(value));

  const struct {
    uint32_t value;
    bool found;
    uint32_t index;
  } cases[] = {{0, false, 0}, {1, true, 0},          {4, false, 2},
               {6, false, 4}, {0x80000000, true, 4}, {UINT32_MAX, false, 5}};
  for (const auto& [value, found, expected] : cases) {
    uint32_t index = 99;
    EXPECT_EQ(array.findIndexOf(value, index), found) << value;
    EXPECT_EQ(index, expected) << value;
  }
  EXPECT_EQ(array.findIndexOfLastKey(5, 2), 3U);
}

}  // namespace
}  // namespace zu
