// Searching, walking, changing and deleting. Adding is in tree_insertion.cpp.
//
// Deleted entries that stay in their nodes keep their place in the order. A new entry goes before
// all with an equal key, so without duplicates the live one is the first of them.

#include "streams/trees/tree.h"

#include <algorithm>

#include "foundation/core/byte_order.h"
#include "foundation/core/bytes.h"
#include "foundation/core/posting.h"

namespace zu {

// Subtracting would not do: 1 minus 4294967295 wraps to 2, which would sort 1 after the largest
// number.
int16_t treeZUSIZE_TCompare(const void* a, const void* b, uint32_t) {
  return static_cast<int16_t>(threeWay(loadNative<uint32_t>(a), loadNative<uint32_t>(b)));
}

ZuTree::ZuTree(uint16_t keyLength, uint16_t dataLength, TreeCompare compareKeys, bool markers,
               bool duplicates, Locking locking)
    : ZuTree({keyLength, dataLength, markers}, compareKeys, duplicates, locking) {}

ZuTree::ZuTree(const TreeLayout& layout, TreeCompare compareKeys, bool duplicates, Locking locking)
    : nodes_(layout, locking), compare_(compareKeys), duplicates_(duplicates) {}

// Only the pointer to the context is kept, so the context must live for as long as the tree
// compares keys.
void ZuTree::setContextCompare(TreeContextCompare compareKeys, void* context) {
  contextCompare_ = compareKeys;
  context_ = context;
}

// A comparison given to the constructor wins, so setContextCompare has no effect on a tree that
// has one.
int ZuTree::order(const void* a, const void* b) const {
  if (compare_) return compare_(a, b, layout().keyLength);
  if (contextCompare_) return contextCompare_(context_, a, b);
  return BUTMMCMP(a, b, layout().keyLength);
}

// The totals, and with them the root, are cleared before the store, so the tree is empty and its
// own iterator restarted even if clear() fails.
ZuStatus ZuTree::reset() {
  totals_ = {};
  deepestSearch_ = 0;
  lastSearchDepth_ = 0;
  restart(nullptr);
  return nodes_.clear();
}

ZuTreeIterator& ZuTree::restart(ZuTreeIterator* iterator) {
  ZuTreeIterator& place = orOwn(iterator);
  static_cast<void>(place.initialize(this));
  return place;
}

ZuStatus ZuTree::treeSearch(const void* key, uint32_t& node, uint16_t& index, bool& found,
                            ZuTreeIterator* iterator, bool toLeaf) {
  ZuTreeIterator& place = orOwn(iterator);
  ZU_TRY(descendTo(key, place, toLeaf || duplicates_));
  // With duplicates, a match in an inner node need not be the first, as equal keys may also lie in
  // the subtree before it. So the descent went to the gap before all of them, and findDuplicate
  // steps forward to the first live one. If there is none, it has moved past the deleted ones, and
  // a second descent returns to the gap where the key would be added.
  if (duplicates_ && !toLeaf) {
    ZU_TRY(findDuplicate(key, nullptr, place));
    if (!place.isPositioned()) ZU_TRY(descendTo(key, place, true));
  }
  reportSearch(place, node, index, found);
  return ZuStatus::Success;
}

ZuStatus ZuTree::descendTo(const void* key, ZuTreeIterator& place, bool toLeaf) {
  return restart(&place).descend(nodes_, root(), 0, [&](const ZuTreeNode& node, uint32_t) {
    // Finds the first key that is not below the sought one. Among 10, 20 and 30, a search for 20
    // gives index 1 and one for 25 gives index 2, the gap between 20 and 30.
    const uint32_t index =
        node.nodeSearch([&](const void* other) { return order(key, other) > 0; });
    // A deleted match does not stop the descent, since a live entry with the same key may lie
    // before it in a lower node.
    place.positioned_ = !toLeaf && index < node.keyCount() && !node.isDeleted(index) &&
                        order(key, node.entry(index)) == 0;
    return index;
  });
}

// Moves on to the next live entry with the key and, if that is given, with the data.
ZuStatus ZuTree::findDuplicate(const void* key, const void* data, ZuTreeIterator& place) {
  for (;;) {
    ZuTreeNode node;
    ZU_TRY(place.move(nodes_, Direction::Forward, &node));
    if (!place.isPositioned()) return ZuStatus::Success;
    const uint32_t index = place.last().index;
    // An entry with another key ends the run. The iterator is moved off it into a gap, so that
    // callers, who test isPositioned(), do not take it for a match.
    if (order(key, node.entry(index)) != 0) return place.enterGap(nodes_, Direction::Backward);
    if (node.isDeleted(index)) continue;
    if (!data || memEqual(data, node.data(index), layout().dataLength)) return ZuStatus::Success;
  }
}

void ZuTree::reportSearch(ZuTreeIterator& place, uint32_t& node, uint16_t& index, bool& found) {
  lastSearchDepth_ = place.depth_;
  deepestSearch_ = std::max(deepestSearch_, lastSearchDepth_);
  // A search in an empty tree has no path, so there is no last step to ask for.
  node = place.depth_ == 0 ? kNoNode : place.last().node;
  index = static_cast<uint16_t>(place.depth_ == 0 ? 0 : place.last().index);
  found = place.isPositioned();
}

ZuStatus ZuTree::find(const void* key, bool* found, ZuTreeIterator* iterator, bool toLeaf) {
  uint32_t node = kNoNode;
  uint16_t index = 0;
  bool exists = false;
  const ZuStatus status = treeSearch(key, node, index, exists, iterator, toLeaf);
  // Written even when the search fails, in which case it is false.
  if (found) *found = exists;
  return status;
}

ZuStatus ZuTree::doesExist(const void* key, bool* found) { return find(key, found, nullptr); }

ZuStatus ZuTree::getData(const void* key, void* data, bool* found, ZuTreeIterator* iterator) {
  ZuTreeIterator& place = orOwn(iterator);
  ZU_TRY(find(key, found, &place));
  if (!place.isPositioned() || !data) return ZuStatus::Success;
  ZuTreeNode node;
  ZU_TRY(nodes_.read(place.last().node, &node));
  fastMemCopy(data, node.data(place.last().index), layout().dataLength);
  return ZuStatus::Success;
}

ZuStatus ZuTree::changeData(const void* key, const void* data) {
  ZU_TRY(find(key, nullptr, nullptr));
  return iterator_.isPositioned() ? changeCurrentData(data) : ZuStatus::Success;
}

ZuStatus ZuTree::changeCurrentData(const void* data, ZuTreeIterator* iterator) {
  ZuTreeIterator& place = orOwn(iterator);
  ZuTreeNode node;
  ZU_TRY(changeCurrent(place, &node));
  fastMemCopy(node.data(place.last().index), data, layout().dataLength);
  return ZuStatus::Success;
}

ZuStatus ZuTree::changeCurrent(ZuTreeIterator& place, ZuTreeNode* node) {
  if (place.tree_ != this || !place.isPositioned()) return fail(Message::NoCurrentEntry);
  ZU_TRY(nodes_.change(place.last().node, node));
  const uint32_t index = place.last().index;
  // An iterator can outlive its entry: marking an entry as deleted leaves the iterator positioned
  // on it, and another iterator may have shortened the node. A second deleteCurrent on a marked
  // entry therefore fails here and does not lower the count twice.
  if (index >= node->keyCount() || node->isDeleted(index)) return fail(Message::NoCurrentEntry);
  return ZuStatus::Success;
}

ZuStatus ZuTree::changeKey(const void* oldKey, const void* newKey) {
  ZU_TRY(requireMarkers());
  // The data is copied out because the deletion may remove its bytes from the node.
  Entry data;
  bool found = false;
  ZU_TRY(getData(oldKey, data.data(), &found));
  if (!found) return ZuStatus::Success;
  return atomically([&] {
    bool existed = false;
    // Deleting before adding lets the new key equal the old one, which would otherwise be reported
    // as existing.
    ZU_TRY(deleteCurrent());
    ZU_TRY(add(newKey, data.data(), &existed));
    // Returning a failure is what makes atomically bring the deleted entry back.
    return existed ? fail(Message::KeyExists) : ZuStatus::Success;
  });
}

ZuStatus ZuTree::deleteKeyAndData(const void* key, const void* data, bool* found) {
  ZU_TRY(requireMarkers());
  // With duplicates the search must stop in the gap before the equal keys, since findDuplicate
  // begins with a move and would skip an entry that it already stood on.
  ZU_TRY(find(key, nullptr, nullptr, duplicates_));
  if (duplicates_) ZU_TRY(findDuplicate(key, data, iterator_));
  if (found) *found = iterator_.isPositioned();
  return iterator_.isPositioned() ? deleteCurrent() : ZuStatus::Success;
}

// Nodes are never merged, so a key that parts two children, or is the last of its leaf, stays.
ZuStatus ZuTree::deleteCurrent(ZuTreeIterator* iterator) {
  ZU_TRY(requireMarkers());
  ZuTreeIterator& place = orOwn(iterator);
  ZuTreeNode node;
  ZU_TRY(changeCurrent(place, &node));
  if (node.isLeaf() && node.keyCount() > 1) {
    node.remove(place.last().index);
    // The later entries have closed up, so the index now marks a gap. After 20 is deleted from 10,
    // 20 and 30, index 1 lies between 10 and 30, and the iterator can go on either way.
    place.positioned_ = false;
  } else {
    node.markDeleted(place.last().index);
  }
  // Counts live entries only, so it drops for a marked entry too, although that one still takes up
  // room in its node.
  --totals_.entries;
  return ZuStatus::Success;
}

ZuStatus ZuTree::requireMarkers() const {
  return layout().markers ? ZuStatus::Success : fail(Message::TreeWithoutMarkers);
}

ZuStatus ZuTree::getFirst(void* key, void* data, bool* found, ZuTreeIterator* iterator) {
  return fromEdge(Direction::Forward, key, data, found, restart(iterator));
}

ZuStatus ZuTree::getNext(void* key, void* data, bool* found, ZuTreeIterator* iterator) {
  return advance(Direction::Forward, key, data, found, orOwn(iterator));
}

ZuStatus ZuTree::getPrevious(void* key, void* data, bool* found, ZuTreeIterator* iterator) {
  return advance(Direction::Backward, key, data, found, orOwn(iterator));
}

ZuStatus ZuTree::getLast(void* key, void* data, bool* found, ZuTreeIterator* iterator) {
  return fromEdge(Direction::Backward, key, data, found, restart(iterator));
}

ZuStatus ZuTree::fromEdge(Direction direction, void* key, void* data, bool* found,
                          ZuTreeIterator& place) {
  // Leaves the iterator short of the outermost entry; advance makes the step onto it, and so also
  // passes over deleted entries at the edge.
  ZU_TRY(place.descendToEdge(nodes_, root(), 0, direction));
  return advance(direction, key, data, found, place);
}

ZuStatus ZuTree::advance(Direction direction, void* key, void* data, bool* found,
                         ZuTreeIterator& place) {
  // Cleared first, so that both an error and the end of the tree leave it false. In those cases
  // key and data are not written.
  if (found) *found = false;
  // Nodes full of deleted entries can remain when the count is 0, and restarting drops the path
  // into them. It also drops a path from another tree, whose offsets mean nothing here.
  if (count() == 0 || place.tree_ != this) restart(&place);
  ZuTreeNode node;
  do {
    ZU_TRY(place.move(nodes_, direction, &node));
    if (!place.isPositioned()) return ZuStatus::Success;
  } while (node.isDeleted(place.last().index));

  if (key) fastMemCopy(key, node.entry(place.last().index), layout().keyLength);
  if (data) fastMemCopy(data, node.data(place.last().index), layout().dataLength);
  if (found) *found = true;
  return ZuStatus::Success;
}

}  // namespace zu
