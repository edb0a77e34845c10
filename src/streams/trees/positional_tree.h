#pragma once

#include <cstdint>

#include "foundation/core/export.h"
#include "foundation/core/status.h"
#include "streams/trees/tree.h"

namespace zu {

// A sequence that may have holes: a tree whose keys are 32-bit positions. A node stores them less
// its base, the position of the nearest ancestor's key to its left, so moving all later entries
// changes only the nodes on one path. The inherited operations move no entry.
class ZU_API ZuPTree : public ZuTree {
 public:
  explicit ZuPTree(uint16_t dataLength);

  // The entries at the position and after it move up by one.
  ZuStatus addAtPos(uint32_t position, const void* data);
  ZuStatus addHoleAtPos(uint32_t position);

  // Deletes an entry or closes a hole; the entries after it move down by one.
  ZuStatus deleteKeyAtPos(uint32_t position, bool* found);

  ZuStatus getFirst(void* key, void* data, bool* found,
                    ZuTreeIterator* iterator = nullptr) override;
  ZuStatus getNext(void* key, void* data, bool* found, ZuTreeIterator* iterator = nullptr) override;
  ZuStatus getPrevious(void* key, void* data, bool* found,
                       ZuTreeIterator* iterator = nullptr) override;
  ZuStatus getLast(void* key, void* data, bool* found, ZuTreeIterator* iterator = nullptr) override;

  ZuStatus treeSearch(const void* key, uint32_t& node, uint16_t& index, bool& found,
                      ZuTreeIterator* iterator, bool toLeaf) override;

 protected:
  ZuStatus split(uint32_t node, uint16_t index, uint32_t rightChild, uint32_t newNode) override;
  ZuStatus doDecKeys(uint32_t node, uint32_t delta) override;

 private:
  ZuStatus moveEntries(uint32_t first, Direction direction);
  ZuStatus findCeiling();
  ZuStatus makeAbsolute(ZuStatus status, void* key, ZuTreeIterator* iterator);

  uint32_t ceiling_ = 0;  // no key is higher, whether live or deleted
};

}  // namespace zu
