#include <algorithm>

#include "foundation/core/byte_order.h"
#include "foundation/core/bytes.h"
#include "foundation/core/posting.h"
#include "foundation/core/scope_exit.h"
#include "streams/trees/tree.h"

namespace zu {

ZuStatus ZuTree::add(const void* key, const void* data, bool* existed) {
  if (layout().entrySize > TreeLayout::kLargestEntry) {
    return fail(Message::TreeEntryTooLarge, layout().entrySize);
  }
  const ScopeExit forgetPath([this] { restart(nullptr); });
  ZU_TRY(find(key, existed, nullptr, duplicates_));
  if (iterator_.isPositioned()) return ZuStatus::Success;
  carry(key, data);
  ZU_TRY(insertCarried());
  ++totals_.entries;
  return ZuStatus::Success;
}

void ZuTree::carry(const void* key, const void* data) {
  std::fill_n(carried(), layout().entrySize, 0);
  fastMemCopy(carried(), key, layout().keyLength);
  fastMemCopy(carried() + layout().keyLength, data, layout().dataLength);
}

// Into the gap in which the own iterator stands.
ZuStatus ZuTree::insertCarried() {
  if (root() != kNoNode) {
    const uint32_t index = iterator_.last().index;
    ZuTreeNode leaf;
    ZU_TRY(nodes_.change(iterator_.last().node, &leaf));
    if (index < leaf.keyCount() && leaf.isDeleted(index)) {
      makeCarriedRelative();
      leaf.setEntry(index, carried());
      return ZuStatus::Success;
    }
    if (!leaf.isFull()) return putCarried(leaf, index, kNoNode);
  }
  return atomically([this] { return insertWithSplit(); });
}

// Climbs the own iterator's path and splits the nodes, up to one that has room or to a new root.
ZuStatus ZuTree::insertWithSplit() {
  uint32_t rightChild = kNoNode;
  ZuTreeNode node;
  for (; iterator_.depth_ > 0; --iterator_.depth_) {
    const ZuTreeIterator::Step step = iterator_.last();
    ZU_TRY(nodes_.read(step.node, &node));
    if (!node.isFull()) {
      ZU_TRY(nodes_.change(step.node, &node));
      return putCarried(node, step.index, rightChild);
    }
    ZU_TRY(makeNode(&node));
    const uint32_t newNode = node.offset();
    ZU_TRY(split(step.node, static_cast<uint16_t>(step.index), rightChild, newNode));
    rightChild = newNode;
  }
  ZU_TRY(makeNode(&node));
  node.setChild(0, root());
  totals_.root = node.offset();
  return putCarried(node, 0, rightChild);
}

// The node is the one in which the own iterator stands, or a new root.
ZuStatus ZuTree::putCarried(ZuTreeNode& node, uint32_t index, uint32_t rightChild) {
  const uint32_t position = makeCarriedRelative();
  node.insertInNode(index, carried(), rightChild);
  return doDecKeys(rightChild, position);
}

// Gives the absolute position that it had.
uint32_t ZuTree::makeCarriedRelative() {
  if (!layout().positional) return 0;
  const auto position = loadNative<uint32_t>(carried());
  storeNative(carried(), position - iterator_.positionSum());
  return position;
}

ZuStatus ZuTree::makeNode(ZuTreeNode* node) {
  ZU_TRY(nodes_.makeNode(node));
  ++totals_.nodesMade;
  return ZuStatus::Success;
}

ZuStatus ZuTree::split(uint32_t node, uint16_t index, uint32_t rightChild, uint32_t newNode) {
  ZuTreeNode left;
  ZuTreeNode right;
  ZU_TRY(nodes_.change(node, &left));
  ZU_TRY(nodes_.change(newNode, &right));

  const uint32_t half = layout().fanOut / 2;
  if (index == half) {
    right.copyTriads(left, half);
    right.setChild(0, rightChild);
    left.setKeyCount(half);
    return ZuStatus::Success;
  }

  const Entry inserted = carried_;
  const uint32_t middle = index < half ? half - 1 : half;
  right.copyTriads(left, middle + 1);
  left.copyEntry(middle, carried());
  left.setKeyCount(middle);
  if (index < half) {
    left.insertInNode(index, inserted.data(), rightChild);
  } else {
    right.insertInNode(index - middle - 1, inserted.data(), rightChild);
  }
  return ZuStatus::Success;
}

ZuStatus ZuTree::doDecKeys(uint32_t, uint32_t) { return ZuStatus::Success; }

}  // namespace zu
