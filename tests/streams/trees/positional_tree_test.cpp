#include "streams/trees/positional_tree.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <iterator>

#include "streams/trees/tree_fixture.h"

namespace zu {
namespace {

using test::Data;
using test::Entries;
using testing::ElementsAre;

class PositionalTree : public test::TreeFixture {};

// Makes the same changes to a tree and to its model, on a disk that is full now and then.
class PositionalTreeWalk : public PositionalTree, public testing::WithParamInterface<uint16_t> {
 protected:
  static constexpr uint32_t kHole = 0;

  // Often one of the ends, where deleted entries gather.
  uint32_t somePosition() {
    const uint32_t choice = below(8);
    const auto position = static_cast<uint32_t>(choice == 0   ? 0
                                                : choice == 1 ? model_.size()
                                                              : below(model_.size() + 1));
    if (position == model_.size()) model_.push_back(kHole);
    return position;
  }

  void insert(uint32_t position, uint32_t value) {
    despiteFullDisk([&] {
      return value == kHole ? tree_.addHoleAtPos(position)
                            : tree_.addAtPos(position, Data{value}.data());
    });
    model_.insert(std::next(model_.begin(), position), value);
  }

  void erase(uint32_t position) {
    bool found = false;
    despiteFullDisk([&] { return tree_.deleteKeyAtPos(position, &found); });
    EXPECT_EQ(found, model_[position] != kHole);
    model_.erase(std::next(model_.begin(), position));
  }

  void fillOrClear(uint32_t position, uint32_t value) {
    bool existed = false;
    despiteFullDisk([&] { return tree_.add(&position, Data{value}.data(), &existed); });
    EXPECT_EQ(existed, model_[position] != kHole);
    if (existed) {
      despiteFullDisk([&] { return tree_.deleteKeyAndData(&position, nullptr, nullptr); });
    }
    model_[position] = existed ? kHole : value;
  }

  void expectSameEntries() {
    Entries expected;
    for (uint32_t position = 0; position < model_.size(); ++position) {
      ASSERT_EQ(test::dataOf(tree_, position).value_or(kHole), model_[position]) << position;
      if (model_[position] != kHole) expected.emplace_back(position, model_[position]);
    }
    EXPECT_EQ(test::entriesOf(tree_), expected);
  }

  ZuPTree tree_{GetParam()};
  std::vector<uint32_t> model_;
};

TEST_P(PositionalTreeWalk, AgreesWithAVector) {
  const uint32_t steps = std::max(tree_.layout().fanOut * 120, 1000U);
  uint32_t serial = 0;
  for (const uint32_t insertsInTen : {7, 1, 5}) {
    for (uint32_t step = 0; step < steps && !HasFailure(); ++step) {
      const uint32_t choice = below(10);
      const uint32_t position = somePosition();
      if (choice < insertsInTen) {
        insert(position, below(8) == 0 ? kHole : ++serial);
      } else if (choice < 8) {
        erase(position);
      } else {
        fillOrClear(position, ++serial);
      }
    }
    expectSameEntries();
  }
  EXPECT_GE(tree_.deepestSearch(), 3);
  EXPECT_GT(failures_, 0);
}

INSTANTIATE_TEST_SUITE_P(, PositionalTreeWalk, testing::ValuesIn(test::kDataLengths));

TEST_F(PositionalTree, NoEntryMovesBeyondTheLastPosition) {
  ZuPTree tree(4);
  const uint32_t value = 7;
  ASSERT_OK(tree.addAtPos(UINT32_MAX - 1, &value));
  EXPECT_FALSE(test::dataOf(tree, UINT32_MAX));
  ASSERT_OK(tree.addAtPos(0, &value));
  EXPECT_FAILS(tree.addAtPos(0, &value));
  EXPECT_THAT(errors_.take(), ElementsAre(Message::NoPositionLeft));
  EXPECT_EQ(test::entriesOf(tree), (Entries{{0, 7}, {UINT32_MAX, 7}}));

  ASSERT_OK(tree.deleteKeyAtPos(UINT32_MAX, nullptr));
  ASSERT_OK(tree.addHoleAtPos(0));
  EXPECT_EQ(test::entriesOf(tree), (Entries{{1, 7}}));
}

TEST_F(PositionalTree, LackOfMemoryLeavesTheEntriesAsTheyWere) {
  test::forEachFailingAllocation([] {
    ZuPTree tree(1000);
    ZuStatus status = ZuStatus::Success;
    uint32_t added = 0;
    while (added < 40 && succeeded(status)) {
      status = tree.addAtPos(0, Data{added}.data());
      if (succeeded(status)) ++added;
    }
    EXPECT_EQ(tree.count(), added);
    if (succeeded(status)) return status;
    for (uint32_t position = 0; position < added; ++position) {
      EXPECT_EQ(test::dataOf(tree, position), added - 1 - position);
    }
    return status;
  });
}

}  // namespace
}  // namespace zu
