#include "foundation/containers/list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <type_traits>
#include <utility>
#include <vector>

namespace zu {
namespace {

template <typename List>
class Lists : public testing::Test {
 protected:
  using Node = std::remove_pointer_t<decltype(List().cursor())>;

  ~Lists() override { list_.deleteNodes(); }

  void addAt(uint32_t position) {
    model_.insert(model_.begin() + position, new Node);
    list_.insertAtPos(model_[position], position);
  }

  void removeAt(uint32_t position) {
    const std::unique_ptr<Node> node(list_.getNodeAtPos(position));
    ASSERT_EQ(node.get(), model_[position]);
    if (position == 0) {
      EXPECT_EQ(list_.removeFirstNode(), node.get());
    } else {
      list_.unlink(node.get());
    }
    model_.erase(model_.begin() + position);
    EXPECT_EQ(node->next(), nullptr);
    EXPECT_EQ(list_.cursor(), nullptr);
  }

  void moveLastTo(uint32_t position) {
    list_.moveLastNodeToPos(position);
    std::rotate(model_.begin() + position, model_.end() - 1, model_.end());
  }

  void expectRingOfModel() {
    ASSERT_EQ(list_.count(), model_.size());
    ASSERT_EQ(list_.getNodeAtPos(list_.count()), nullptr);
    Node* previous = list_.getLastNode();
    ASSERT_EQ(previous, model_.empty() ? nullptr : model_.back());
    for (Node* node : model_) {
      if constexpr (std::is_same_v<Node, ZuDNode>) {
        ASSERT_EQ(node->previous(), previous);
      }
      ASSERT_EQ(std::exchange(previous, node)->next(), node);
    }
  }

  List list_;
  std::vector<Node*> model_;
};

using ListTypes = testing::Types<ZuList, ZuDList>;
TYPED_TEST_SUITE(Lists, ListTypes, );

TYPED_TEST(Lists, StayARingThroughRandomEdits) {
  std::mt19937 random(1);
  const auto below = [&](uint32_t limit) { return static_cast<uint32_t>(random() % limit); };
  for (int step = 0; step < 2000; ++step) {
    const uint32_t count = this->list_.count();
    if (count <= below(8)) {
      this->addAt(below(count + 1));
    } else if (below(4) == 0) {
      this->moveLastTo(below(count));
    } else {
      this->removeAt(below(count));
    }
    ASSERT_NO_FATAL_FAILURE(this->expectRingOfModel()) << "step " << step;
  }
}

TYPED_TEST(Lists, EmptiedOneHasNothingToGive) {
  this->addAt(0);
  this->addAt(1);
  this->list_.deleteNodes();
  this->list_.moveLastNodeToPos(0);
  EXPECT_EQ(this->list_.count(), 0U);
  EXPECT_EQ(this->list_.removeFirstNode(), nullptr);
  EXPECT_EQ(this->list_.removeLastNode(), nullptr);
}

}  // namespace
}  // namespace zu
