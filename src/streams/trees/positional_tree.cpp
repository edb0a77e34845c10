// A deleted entry that stays in its node keeps its position, and shares it with the entry that
// moves down. So the live one is always the last of those with one position, and a search need not
// walk past the deleted ones, however many have gathered there.

#include "streams/trees/positional_tree.h"

#include <algorithm>
#include <span>

#include "foundation/core/byte_order.h"
#include "foundation/core/posting.h"

namespace zu {
namespace {

constexpr uint32_t kLastPosition = UINT32_MAX;

TreeLayout positionalLayout(uint16_t dataLength) {
  TreeLayout layout(sizeof(uint32_t), dataLength, true);
  layout.positional = true;
  return layout;
}

void addTo(void* key, uint32_t delta) { storeNative(key, loadNative<uint32_t>(key) + delta); }

// The index of the first key that is at the relative position or above it.
uint32_t lowerBound(const ZuTreeNode& node, uint64_t position) {
  return node.nodeSearch([=](const void* key) { return loadNative<uint32_t>(key) < position; });
}

}  // namespace

ZuPTree::ZuPTree(uint16_t dataLength)
    : ZuTree(positionalLayout(dataLength), treeZUSIZE_TCompare, false, Locking::On) {}

ZuStatus ZuPTree::addAtPos(uint32_t position, const void* data) {
  return atomically([&] {
    ZU_TRY(addHoleAtPos(position));
    return add(&position, data);
  });
}

ZuStatus ZuPTree::addHoleAtPos(uint32_t position) {
  if (ceiling_ == kLastPosition) ZU_TRY(findCeiling());
  if (ceiling_ == kLastPosition) return fail(Message::NoPositionLeft);
  ++ceiling_;
  return atomically([&] { return moveEntries(position, Direction::Forward); });
}

ZuStatus ZuPTree::deleteKeyAtPos(uint32_t position, bool* found) {
  return atomically([&] {
    ZU_TRY(deleteKeyAndData(&position, nullptr, found));
    if (position == kLastPosition) return ZuStatus::Success;
    return moveEntries(position + 1, Direction::Backward);
  });
}

// Moving a key moves the whole subtree after it, whose base it is.
ZuStatus ZuPTree::moveEntries(uint32_t first, Direction direction) {
  ZuTreeIterator& place = restart(nullptr);
  ZU_TRY(place.descend(nodes(), root(), 0, [=](const ZuTreeNode& node, uint32_t base) {
    return lowerBound(node, first - base);
  }));
  for (const ZuTreeIterator::Step& step : std::span(place.path_).first(place.depth_)) {
    ZuTreeNode node;
    ZU_TRY(nodes().read(step.node, &node));
    if (step.index == node.keyCount()) continue;
    ZU_TRY(nodes().change(step.node, &node));
    if (direction == Direction::Forward) {
      node.incNodeKeys(step.index, 1);
    } else {
      node.decNodeKeys(step.index, 1);
    }
  }
  return ZuStatus::Success;
}

ZuStatus ZuPTree::findCeiling() {
  ZuTreeIterator& place = restart(nullptr);
  ZuTreeNode node;
  ZU_TRY(place.descendToEdge(nodes(), root(), 0, Direction::Backward));
  ZU_TRY(place.move(nodes(), Direction::Backward, &node));
  ceiling_ = place.isPositioned() ? place.positionSum() + node.position(place.last().index) : 0;
  restart(nullptr);
  return ZuStatus::Success;
}

ZuStatus ZuPTree::treeSearch(const void* key, uint32_t& node, uint16_t& index, bool& found,
                             ZuTreeIterator* iterator, bool toLeaf) {
  const auto position = loadNative<uint32_t>(key);
  ceiling_ = std::max(ceiling_, position);  // it may be about to be added
  ZuTreeIterator& place = restart(iterator);
  ZU_TRY(place.descend(nodes(), root(), 0, [&](const ZuTreeNode& visited, uint32_t base) {
    const uint32_t relative = position - base;
    const uint32_t after = lowerBound(visited, uint64_t{relative} + 1);
    place.positioned_ = !toLeaf && after > 0 && visited.position(after - 1) == relative &&
                        !visited.isDeleted(after - 1);
    return place.positioned_ ? after - 1 : after;
  }));
  reportSearch(place, node, index, found);
  return ZuStatus::Success;
}

// The new node is left with absolute positions, until doDecKeys tells it its base.
ZuStatus ZuPTree::split(uint32_t node, uint16_t index, uint32_t rightChild, uint32_t newNode) {
  const uint32_t base = orOwn(nullptr).positionSum();
  const uint32_t inserted = makeCarriedRelative();
  ZU_TRY(ZuTree::split(node, index, rightChild, newNode));
  addTo(carried(), base);

  ZuTreeNode right;
  ZU_TRY(nodes().change(newNode, &right));
  right.incNodeKeys(0, base);
  right.setNeedsAdjusting(true);
  // As the new node's first child, rightChild shares its base and is adjusted with it.
  return right.child(0) == rightChild ? ZuStatus::Success : doDecKeys(rightChild, inserted);
}

ZuStatus ZuPTree::doDecKeys(uint32_t node, uint32_t delta) {
  for (ZuTreeNode adjusted; node != kNoNode; node = adjusted.child(0)) {
    ZU_TRY(nodes().read(node, &adjusted));
    if (!adjusted.needsAdjusting()) break;
    ZU_TRY(nodes().change(node, &adjusted));
    adjusted.decNodeKeys(0, delta);
    adjusted.setNeedsAdjusting(false);
  }
  return ZuStatus::Success;
}

ZuStatus ZuPTree::getFirst(void* key, void* data, bool* found, ZuTreeIterator* iterator) {
  return makeAbsolute(ZuTree::getFirst(key, data, found, iterator), key, iterator);
}

ZuStatus ZuPTree::getNext(void* key, void* data, bool* found, ZuTreeIterator* iterator) {
  return makeAbsolute(ZuTree::getNext(key, data, found, iterator), key, iterator);
}

ZuStatus ZuPTree::getPrevious(void* key, void* data, bool* found, ZuTreeIterator* iterator) {
  return makeAbsolute(ZuTree::getPrevious(key, data, found, iterator), key, iterator);
}

ZuStatus ZuPTree::getLast(void* key, void* data, bool* found, ZuTreeIterator* iterator) {
  return makeAbsolute(ZuTree::getLast(key, data, found, iterator), key, iterator);
}

ZuStatus ZuPTree::makeAbsolute(ZuStatus status, void* key, ZuTreeIterator* iterator) {
  const ZuTreeIterator& place = orOwn(iterator);
  if (succeeded(status) && key && place.isPositioned()) addTo(key, place.positionSum());
  return status;
}

}  // namespace zu
