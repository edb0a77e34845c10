#include "streams/trees/tree_iterator.h"

#include <algorithm>
#include <utility>

namespace zu {

ZuStatus ZuTreeIterator::initialize(const ZuTree* tree) {
  tree_ = tree;
  depth_ = 0;
  positioned_ = false;
  return ZuStatus::Success;
}

ZuStatus ZuTreeIterator::descendToEdge(NodeStore& nodes, uint32_t offset, uint32_t base,
                                       Direction direction) {
  return descend(nodes, offset, base, [=](const ZuTreeNode& node, uint32_t) {
    return direction == Direction::Forward ? 0 : node.keyCount();
  });
}

ZuStatus ZuTreeIterator::move(NodeStore& nodes, Direction direction, ZuTreeNode* node) {
  if (depth_ == 0) return ZuStatus::Success;
  ZU_TRY(enterGap(nodes, direction));
  for (uint32_t depth = depth_; depth > 0; --depth) {
    Step& step = path_[depth - 1];
    ZU_TRY(nodes.read(step.node, node));
    // Before a node's first child, the index wraps round to one that no entry has.
    const uint32_t index = direction == Direction::Forward ? step.index : step.index - 1;
    if (index < node->keyCount()) {
      step.index = index;
      depth_ = depth;
      positioned_ = true;
      break;
    }
  }
  return ZuStatus::Success;
}

// Every gap lies in a leaf.
ZuStatus ZuTreeIterator::enterGap(NodeStore& nodes, Direction direction) {
  Step& step = last();
  if (std::exchange(positioned_, false) && direction == Direction::Forward) ++step.index;
  ZuTreeNode node;
  ZU_TRY(nodes.read(step.node, &node));
  step.index = std::min(step.index, node.keyCount());  // the node may have shrunk since
  return descendToEdge(nodes, node.child(step.index), step.base + node.distanceTo(step.index),
                       direction);
}

}  // namespace zu
