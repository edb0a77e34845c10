#include "streams/trees/tree.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <tuple>

#include "streams/trees/tree_fixture.h"

namespace zu {
namespace {

using test::Data;
using test::Entries;
using test::Entry;
using testing::ElementsAre;

using Model = std::multimap<uint32_t, uint32_t>;

ZuTree makeTree(uint16_t dataLength, bool duplicates) {
  return {sizeof(uint32_t), dataLength, treeZUSIZE_TCompare, true, duplicates, Locking::Off};
}

ZuStatus add(ZuTree& tree, uint32_t key, uint32_t value, bool* existed = nullptr) {
  return tree.add(&key, Data{value}.data(), existed);
}

class Tree : public test::TreeFixture {};

// Makes the same changes to a tree and to its model, on a disk that is full now and then.
class TreeWalk : public Tree, public testing::WithParamInterface<std::tuple<uint16_t, bool>> {
 protected:
  std::optional<Entry> at(Model::iterator place) {
    return place == model_.end() ? std::nullopt : std::optional<Entry>(*place);
  }

  std::optional<Entry> before(Model::iterator place) {
    return place == model_.begin() ? std::nullopt : at(std::prev(place));
  }

  void addEntry(uint32_t key) {
    const bool refused = !duplicates_ && model_.contains(key);
    bool existed = false;
    ++serial_;
    despiteFullDisk([&] { return add(tree_, key, serial_, &existed); });
    EXPECT_EQ(existed, refused);
    if (!refused) model_.emplace_hint(model_.lower_bound(key), key, serial_);
  }

  void deleteEntry(uint32_t key) {
    const auto place = std::next(model_.lower_bound(key), below(model_.count(key) + 1));
    const bool exists = place != model_.end() && place->first == key;
    if (!exists && !duplicates_ && model_.contains(key)) return;
    const Data data{exists ? place->second : 0};
    bool found = false;
    despiteFullDisk([&] { return tree_.deleteKeyAndData(&key, data.data(), &found); });
    EXPECT_EQ(found, exists);
    if (exists) model_.erase(place);
  }

  void changeEntry(uint32_t key, uint32_t newKey) {
    despiteFullDisk([&] { return tree_.changeData(&key, Data{++serial_}.data()); });
    if (!model_.contains(key)) return;
    if (!duplicates_ && newKey != key && model_.contains(newKey)) {
      EXPECT_FAILS(tree_.changeKey(&key, &newKey));
      EXPECT_THAT(errors_.take(), ElementsAre(Message::KeyExists));
      newKey = key;
    } else {
      despiteFullDisk([&] { return tree_.changeKey(&key, &newKey); });
    }
    model_.erase(model_.lower_bound(key));
    model_.emplace_hint(model_.lower_bound(newKey), newKey, serial_);
  }

  void lookAround(uint32_t key) {
    const auto place = model_.lower_bound(key);
    const bool exists = model_.contains(key);
    EXPECT_EQ(test::dataOf(tree_, key), exists ? std::optional(place->second) : std::nullopt);
    EXPECT_EQ(test::get(tree_, &ZuTree::getNext), at(std::next(place, exists)));
    EXPECT_OK(tree_.doesExist(&key, nullptr));
    EXPECT_EQ(test::get(tree_, &ZuTree::getPrevious), before(place));
  }

  // Walks over all entries, and deletes about half of them on the way.
  void thinOut() {
    auto place = model_.begin();
    for (auto entry = test::get(tree_, &ZuTree::getFirst); entry;
         entry = test::get(tree_, &ZuTree::getNext)) {
      ASSERT_EQ(entry, at(place));
      if (below(2) == 0) {
        ++place;
      } else {
        ASSERT_OK(tree_.deleteCurrent());
        place = model_.erase(place);
      }
    }
  }

  bool duplicates_ = std::get<bool>(GetParam());
  ZuTree tree_ = makeTree(std::get<uint16_t>(GetParam()), duplicates_);
  Model model_;
  uint32_t serial_ = 0;
};

TEST_P(TreeWalk, AgreesWithAMultimap) {
  const uint32_t steps = std::max(tree_.layout().fanOut * 150, 1500U);
  const uint32_t keys = duplicates_ ? steps / 30 : steps;
  for (int round = 0; round < 3; ++round) {
    for (uint32_t step = 0; step < steps && !HasFailure(); ++step) {
      const uint32_t choice = below(8);
      const uint32_t key = below(keys);
      if (choice < 4) addEntry(key);
      if (choice == 4 || choice == 5) deleteEntry(key);
      if (choice == 6) changeEntry(key, below(keys));
      if (choice == 7) lookAround(key);
    }
    ASSERT_EQ(test::entriesOf(tree_), Entries(model_.begin(), model_.end()));
    thinOut();
  }
  EXPECT_GE(tree_.deepestSearch(), 3);
  EXPECT_GT(failures_, 0);
}

INSTANTIATE_TEST_SUITE_P(, TreeWalk,
                         testing::Combine(testing::ValuesIn(test::kDataLengths), testing::Bool()));

TEST_F(Tree, NodesHoldWhatFitsIntoABlock) {
  const auto measures = [](const TreeLayout& layout) {
    return std::array{layout.entrySize, layout.fanOut, layout.nodeSize};
  };
  EXPECT_THAT(measures({4, 4, true}), ElementsAre(16, 49, 780));
  EXPECT_THAT(measures({8, 0, false}), ElementsAre(12, 49, 588));
  EXPECT_THAT(measures({200, 300, false}), ElementsAre(504, 5, 2028));

  ZuTree tree = makeTree(4, false);
  for (uint32_t key = 0; key < 49; ++key) {
    ASSERT_OK(add(tree, key, key));
    ASSERT_EQ(tree.nodesMade(), key < 48 ? 1 : 3);
  }
}

TEST_F(Tree, MarkedSlotIsReusedAndResetStartsAfresh) {
  ZuTree tree = makeTree(1000, false);
  const uint32_t key = 5;
  ASSERT_OK(add(tree, key, 1));
  ASSERT_OK(tree.deleteKeyAndData(&key, nullptr, nullptr));
  EXPECT_EQ(test::entriesOf(tree), Entries{});
  ASSERT_OK(add(tree, 4, 2));
  ASSERT_OK(add(tree, 6, 3));
  EXPECT_EQ(tree.nodesMade(), 1);

  for (uint32_t more = 0; more < 100; ++more) ASSERT_OK(add(tree, more, more));
  EXPECT_EQ(folder_.list().size(), 1);
  ASSERT_OK(tree.reset());
  EXPECT_EQ(folder_.list().size(), 0);
  ASSERT_OK(add(tree, 7, 8));
  EXPECT_EQ(test::entriesOf(tree), (Entries{{7, 8}}));
}

TEST_F(Tree, IteratorStopsAtTheEndsAndCanTurnRound) {
  ZuTree tree = makeTree(1000, false);
  for (uint32_t key = 1; key <= 9; ++key) ASSERT_OK(add(tree, key, 0));
  EXPECT_FALSE(test::get(tree, &ZuTree::getNext));

  EXPECT_EQ(test::get(tree, &ZuTree::getLast), Entry(9, 0));
  EXPECT_FALSE(test::get(tree, &ZuTree::getNext));
  EXPECT_FALSE(test::get(tree, &ZuTree::getNext));
  EXPECT_EQ(test::get(tree, &ZuTree::getPrevious), Entry(9, 0));

  EXPECT_EQ(test::get(tree, &ZuTree::getFirst), Entry(1, 0));
  EXPECT_FALSE(test::get(tree, &ZuTree::getPrevious));
  EXPECT_EQ(test::get(tree, &ZuTree::getNext), Entry(1, 0));
}

TEST_F(Tree, KeysAreOrderedAsBytesOrByAComparisonWithAContext) {
  const auto sorted = [](ZuTree& tree) {
    for (const char* key : {"b\x01", "\xE9z", "az"}) EXPECT_OK(tree.add(key, nullptr));
    std::string keys(6, '?');
    EXPECT_OK(tree.getFirst(&keys[0], nullptr, nullptr));
    EXPECT_OK(tree.getNext(&keys[2], nullptr, nullptr));
    EXPECT_OK(tree.getNext(&keys[4], nullptr, nullptr));
    return keys;
  };
  ZuTree tree(2, 0, nullptr, false, true);
  EXPECT_EQ(sorted(tree), "azb\x01\xE9z");

  size_t column = 1;
  ASSERT_OK(tree.reset());
  tree.setContextCompare(
      [](void* context, const void* a, const void* b) -> int16_t {
        const size_t at = *static_cast<size_t*>(context);
        return static_cast<int16_t>(static_cast<const char*>(a)[at] -
                                    static_cast<const char*>(b)[at]);
      },
      &column);
  EXPECT_EQ(sorted(tree), std::string("b\x01") + "az\xE9z");
}

TEST_F(Tree, WhatCannotBeDoneIsAnError) {
  const uint32_t key = 1;
  const uint32_t other = 2;
  ZuTree unmarked(4, 4, treeZUSIZE_TCompare, false, false);
  ASSERT_OK(add(unmarked, key, 1));
  EXPECT_FAILS(unmarked.deleteKeyAndData(&key, nullptr, nullptr));
  EXPECT_FAILS(unmarked.changeKey(&key, &other));
  EXPECT_EQ(test::dataOf(unmarked, key), 1);
  EXPECT_FAILS(unmarked.deleteCurrent());
  EXPECT_EQ(errors_.take(), std::vector(3, Message::TreeWithoutMarkers));

  ZuTree tree = makeTree(1007, false);
  ASSERT_OK(add(tree, key, 1));
  EXPECT_FAILS(tree.changeCurrentData(Data{}.data()));
  EXPECT_EQ(test::dataOf(tree, key), 1);
  EXPECT_OK(tree.deleteCurrent());
  EXPECT_FAILS(tree.deleteCurrent());
  EXPECT_EQ(errors_.take(), std::vector(2, Message::NoCurrentEntry));

  for (const uint16_t dataLength : {1008, 65535}) {
    ZuTree tooWide = makeTree(dataLength, false);
    EXPECT_FAILS(add(tooWide, key, 1));
    EXPECT_THAT(errors_.take(), ElementsAre(Message::TreeEntryTooLarge));
  }
}

}  // namespace
}  // namespace zu
