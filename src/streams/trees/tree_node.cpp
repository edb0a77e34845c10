#include "streams/trees/tree_node.h"

#include <algorithm>

#include "foundation/storage/pieces.h"
#include "foundation/storage/temporary_store.h"

namespace zu {
namespace {

constexpr uint32_t kEntryAlignment = 4;
constexpr uint32_t kLargestFanOut = 49;
constexpr uint32_t kEmptyNodeSize = ZuTreeNode::kHeaderSize + ZuTreeNode::kPointerSize;
constexpr uint32_t kRoomForEntries = ZuTmpFile::kBlockSize - kEmptyNodeSize;

static_assert(TreeLayout::kLargestEntry == kRoomForEntries / 2);

}  // namespace

TreeLayout::TreeLayout(uint16_t keyBytes, uint16_t dataBytes, bool withMarkers)
    : keyLength(keyBytes),
      dataLength(dataBytes),
      markers(withMarkers),
      entrySize(static_cast<uint32_t>(roundUp(
          ZuTreeNode::kPointerSize + keyLength + dataLength + (markers ? 1 : 0), kEntryAlignment))),
      fanOut(std::min(kRoomForEntries / entrySize + 1, kLargestFanOut)),
      nodeSize(kEmptyNodeSize + entrySize * (fanOut - 1)) {}

void ZuTreeNode::initialize(uint32_t offset) {
  std::fill_n(bytes_, layout_->nodeSize, 0);
  storeNative(bytes_ + kOffsetField, offset);
}

void ZuTreeNode::copyEntry(uint32_t index, uint8_t* entry) const {
  std::copy_n(this->entry(index), layout_->entrySize - kPointerSize, entry);
}

void ZuTreeNode::setEntry(uint32_t index, const uint8_t* entry) {
  std::copy_n(entry, layout_->entrySize - kPointerSize, this->entry(index));
}

void ZuTreeNode::insertInNode(uint32_t index, const uint8_t* entry, uint32_t rightChild) {
  std::copy_backward(this->entry(index), end(), end() + layout_->entrySize);
  setEntry(index, entry);
  setChild(index + 1, rightChild);
  setKeyCount(keyCount() + 1);
}

void ZuTreeNode::remove(uint32_t index) {
  std::copy(entry(index + 1), end(), entry(index));
  setKeyCount(keyCount() - 1);
}

void ZuTreeNode::copyTriads(const ZuTreeNode& other, uint32_t first) {
  std::copy(other.triad(first), other.end(), triad(0));
  setKeyCount(other.keyCount() - first);
}

void ZuTreeNode::incNodeKeys(uint32_t first, uint32_t delta) {
  const uint32_t count = keyCount();
  for (uint32_t index = first; index < count; ++index) {
    storeNative(entry(index), position(index) + delta);
  }
}

}  // namespace zu
