#pragma once

#include <array>
#include <cstdint>

#include "foundation/core/critical_section.h"
#include "foundation/core/export.h"
#include "foundation/core/object.h"
#include "foundation/core/status.h"
#include "streams/trees/node_store.h"
#include "streams/trees/tree_iterator.h"
#include "streams/trees/tree_node.h"

namespace zu {

// Negative when a sorts before b, positive when after. Keys are aligned to 4 bytes only.
using TreeCompare = int16_t (*)(const void* a, const void* b, uint32_t keyLength);
using TreeContextCompare = int16_t (*)(void* context, const void* a, const void* b);

// Orders two unsigned 32-bit numbers.
ZU_API int16_t treeZUSIZE_TCompare(const void* a, const void* b, uint32_t keyLength);

// A B-tree of keys and data of fixed lengths, which keeps 32 KB in memory and the rest in a
// temporary file. Of equal keys, the one that was added last comes first. An operation that fails
// leaves the entries as they were; a key that is absent is not a failure.
//
// It is used by one thread at a time. A null iterator stands for the tree's own, which every
// operation that has no iterator argument moves. Any other result pointer may be null too.
class ZU_API ZuTree : public ZuObject {
 public:
  // Without a comparison, keys are compared as bytes. Only a tree with markers can delete.
  ZuTree(uint16_t keyLength, uint16_t dataLength, TreeCompare compareKeys, bool markers,
         bool duplicates, Locking locking = Locking::On);

  // Used when the tree was built without a comparison. Set it while the tree is empty.
  void setContextCompare(TreeContextCompare compareKeys, void* context);

  const TreeLayout& layout() const { return nodes_.layout(); }
  uint32_t count() const { return totals_.entries; }
  uint32_t nodesMade() const { return totals_.nodesMade; }
  uint32_t deepestSearch() const { return deepestSearch_; }
  uint32_t lastSearchDepth() const { return lastSearchDepth_; }

  // Without duplicates, a key that exists is reported and not added.
  ZuStatus add(const void* key, const void* data, bool* existed = nullptr);

  // These take the first entry that has the key.
  ZuStatus doesExist(const void* key, bool* found);
  ZuStatus getData(const void* key, void* data, bool* found, ZuTreeIterator* iterator = nullptr);
  ZuStatus changeData(const void* key, const void* data);

  // Without duplicates, fails when another entry has the new key.
  ZuStatus changeKey(const void* oldKey, const void* newKey);

  // With duplicates the data chooses among them; otherwise it is not looked at.
  ZuStatus deleteKeyAndData(const void* key, const void* data, bool* found);

  // These fail unless the iterator is on an entry. After a deletion it can go on both ways.
  ZuStatus changeCurrentData(const void* data, ZuTreeIterator* iterator = nullptr);
  ZuStatus deleteCurrent(ZuTreeIterator* iterator = nullptr);

  // Empties the tree.
  ZuStatus reset();

  // After a search in vain, getNext and getPrevious give the neighbours of the absent key. After
  // one of them has found nothing more, the other gives the outermost entry.
  virtual ZuStatus getFirst(void* key, void* data, bool* found, ZuTreeIterator* iterator = nullptr);
  virtual ZuStatus getNext(void* key, void* data, bool* found, ZuTreeIterator* iterator = nullptr);
  virtual ZuStatus getPrevious(void* key, void* data, bool* found,
                               ZuTreeIterator* iterator = nullptr);
  virtual ZuStatus getLast(void* key, void* data, bool* found, ZuTreeIterator* iterator = nullptr);

  // Puts the iterator on the first entry with the key, and tells its node and index. When there is
  // none, or with `toLeaf`, it finds nothing and ends in the gap where the key would be added.
  virtual ZuStatus treeSearch(const void* key, uint32_t& node, uint16_t& index, bool& found,
                              ZuTreeIterator* iterator, bool toLeaf);

 protected:
  using Direction = ZuTreeIterator::Direction;
  using Entry = std::array<uint8_t, TreeLayout::kLargestEntry>;

  ZuTree(const TreeLayout& layout, TreeCompare compareKeys, bool duplicates, Locking locking);

  // Shares the entries of a full node, and the carried one that belongs at the index, between that
  // node and a new one. The middle entry is then the carried one, to be put into the parent.
  virtual ZuStatus split(uint32_t node, uint16_t index, uint32_t rightChild, uint32_t newNode);

  // Tells a node that a split has made the position of the entry before it. Does nothing here.
  virtual ZuStatus doDecKeys(uint32_t node, uint32_t delta);

  // Undoes a change of several nodes that fails half-way.
  template <typename Change>
  ZuStatus atomically(Change change) {
    if (nodes_.inTransaction()) return change();
    ZU_TRY(nodes_.begin());
    const Totals before = totals_;
    const ZuStatus status = change();
    if (succeeded(status)) {
      nodes_.commit();
    } else {
      nodes_.rollBack();
      totals_ = before;
      restart(nullptr);
    }
    return status;
  }

  ZuTreeIterator& orOwn(ZuTreeIterator* iterator) { return iterator ? *iterator : iterator_; }
  ZuTreeIterator& restart(ZuTreeIterator* iterator);
  void reportSearch(ZuTreeIterator& place, uint32_t& node, uint16_t& index, bool& found);

  NodeStore& nodes() { return nodes_; }
  uint32_t root() const { return totals_.root; }
  uint8_t* carried() { return carried_.data(); }
  uint32_t makeCarriedRelative();

 private:
  struct Totals {
    uint32_t root = kNoNode;
    uint32_t entries = 0;
    uint32_t nodesMade = 0;
  };

  int order(const void* a, const void* b) const;
  ZuStatus find(const void* key, bool* found, ZuTreeIterator* iterator, bool toLeaf = false);
  ZuStatus descendTo(const void* key, ZuTreeIterator& place, bool toLeaf);
  ZuStatus findDuplicate(const void* key, const void* data, ZuTreeIterator& place);
  ZuStatus changeCurrent(ZuTreeIterator& place, ZuTreeNode* node);
  ZuStatus requireMarkers() const;

  ZuStatus fromEdge(Direction direction, void* key, void* data, bool* found, ZuTreeIterator& place);
  ZuStatus advance(Direction direction, void* key, void* data, bool* found, ZuTreeIterator& place);

  void carry(const void* key, const void* data);
  ZuStatus insertCarried();
  ZuStatus insertWithSplit();
  ZuStatus putCarried(ZuTreeNode& node, uint32_t index, uint32_t rightChild);
  ZuStatus makeNode(ZuTreeNode* node);

  NodeStore nodes_;
  TreeCompare compare_;
  TreeContextCompare contextCompare_ = nullptr;
  void* context_ = nullptr;
  bool duplicates_;

  Totals totals_;
  uint32_t deepestSearch_ = 0;
  uint32_t lastSearchDepth_ = 0;

  ZuTreeIterator iterator_;
  Entry carried_{};  // the entry that is on its way into a node
};

}  // namespace zu
