#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/core/byte_order.h"
#include "foundation/core/export.h"

namespace zu {

// As a child pointer, in a leaf; as the root, in an empty tree.
inline constexpr uint32_t kNoNode = 0;

// The measures that all nodes of a tree share.
struct ZU_API TreeLayout {
  // The largest entry of which a node holds two.
  static constexpr uint32_t kLargestEntry = 1018;

  TreeLayout(uint16_t keyBytes, uint16_t dataBytes, bool withMarkers);

  uint32_t keyLength;
  uint32_t dataLength;
  bool markers;
  bool positional = false;  // keys are positions, each stored less the base of its node
  uint32_t entrySize;       // with one child pointer and the padding
  uint32_t fanOut;          // the most children that a node can have
  uint32_t nodeSize;
};

// A view of the bytes of a node, in the machine's byte order:
//
//   child count (2), adjust flag (2), own offset (4), child 0, entry 0, child 1, ..., last child
//
// An entry is a key, its data and, in a tree with markers, a byte that is 1 once it is deleted.
class ZU_API ZuTreeNode {
 public:
  static constexpr uint32_t kHeaderSize = 8;
  static constexpr uint32_t kPointerSize = 4;

  ZuTreeNode() = default;
  ZuTreeNode(uint8_t* bytes, const TreeLayout& layout) : bytes_(bytes), layout_(&layout) {}

  // Makes it a node without children or keys.
  void initialize(uint32_t offset);

  uint8_t* bytes() const { return bytes_; }
  uint32_t offset() const { return loadNative<uint32_t>(bytes_ + kOffsetField); }

  uint32_t childCount() const { return loadNative<uint16_t>(bytes_); }
  uint32_t keyCount() const { return childCount() == 0 ? 0 : childCount() - 1; }
  void setKeyCount(uint32_t count) { storeNative(bytes_, static_cast<uint16_t>(count + 1)); }
  bool isFull() const { return childCount() == layout_->fanOut; }
  bool isLeaf() const { return child(0) == kNoNode; }

  uint32_t child(uint32_t index) const { return loadNative<uint32_t>(triad(index)); }
  void setChild(uint32_t index, uint32_t child) { storeNative(triad(index), child); }

  // An entry starts with its key.
  uint8_t* entry(uint32_t index) const { return triad(index) + kPointerSize; }
  uint8_t* data(uint32_t index) const { return entry(index) + layout_->keyLength; }
  bool isDeleted(uint32_t index) const { return layout_->markers && marker(index) != 0; }
  void markDeleted(uint32_t index) { marker(index) = 1; }

  void copyEntry(uint32_t index, uint8_t* entry) const;
  void setEntry(uint32_t index, const uint8_t* entry);

  // The entry comes and goes together with the child after it.
  void insertInNode(uint32_t index, const uint8_t* entry, uint32_t rightChild);
  void remove(uint32_t index);

  // Fills the node with the other's children and entries from `first` on.
  void copyTriads(const ZuTreeNode& other, uint32_t first);

  // The first index whose key is not `before`; such keys come last.
  template <typename Predicate>
  uint32_t nodeSearch(Predicate before) const {
    uint32_t low = 0;
    for (uint32_t high = keyCount(); low < high;) {
      const uint32_t middle = (low + high) / 2;
      if (before(entry(middle))) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    return low;
  }

  // The rest is for positional trees.
  uint32_t position(uint32_t index) const { return loadNative<uint32_t>(entry(index)); }

  // How far the base of a child lies above the node's own.
  uint32_t distanceTo(uint32_t child) const {
    return layout_->positional && child > 0 ? position(child - 1) : 0;
  }

  // Set in a node that a split has made, while its positions are still absolute.
  bool needsAdjusting() const { return loadNative<uint16_t>(bytes_ + kAdjustField) != 0; }
  void setNeedsAdjusting(bool needs) { storeNative(bytes_ + kAdjustField, uint16_t{needs}); }

  // Raise or lower the positions from `first` on.
  void incNodeKeys(uint32_t first, uint32_t delta);
  void decNodeKeys(uint32_t first, uint32_t delta) { incNodeKeys(first, 0 - delta); }

 private:
  static constexpr size_t kAdjustField = 2;
  static constexpr size_t kOffsetField = 4;

  // A child pointer, a key and its data.
  uint8_t* triad(size_t index) const { return bytes_ + kHeaderSize + index * layout_->entrySize; }
  uint8_t* end() const { return entry(keyCount()); }
  uint8_t& marker(uint32_t index) const { return data(index)[layout_->dataLength]; }

  uint8_t* bytes_ = nullptr;
  const TreeLayout* layout_ = nullptr;
};

}  // namespace zu
