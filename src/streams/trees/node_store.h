#pragma once

#include <cstdint>

#include "foundation/core/buffer.h"
#include "foundation/core/critical_section.h"
#include "foundation/core/export.h"
#include "foundation/core/status.h"
#include "foundation/storage/temporary_store.h"
#include "streams/trees/tree_node.h"

namespace zu {

// The nodes of one tree, which are used in place in the cache of a temporary store. The two nodes
// that were fetched last are always valid.
//
// Any fetch can fail, also half-way through a change of several nodes. Such a change is made in a
// transaction, which remembers what the nodes held. As the disk may still be failing when it is
// rolled back, they get their contents back only when the next node is fetched.
class ZU_API NodeStore {
 public:
  NodeStore(const TreeLayout& layout, Locking locking);

  const TreeLayout& layout() const { return layout_; }

  ZuStatus read(uint32_t offset, ZuTreeNode* node);
  ZuStatus change(uint32_t offset, ZuTreeNode* node);
  ZuStatus makeNode(ZuTreeNode* node);

  // Drops all nodes, and the file.
  ZuStatus clear();

  bool inTransaction() const { return inTransaction_; }
  ZuStatus begin();
  void commit();
  void rollBack() { inTransaction_ = false; }

 private:
  ZuStatus fetch(uint32_t offset, bool forWrite, ZuTreeNode* node);
  ZuStatus finishRollBack();

  TreeLayout layout_;
  ZuTmpFile store_;
  Buffer<uint8_t> formerNodes_;  // in the order in which they were changed
  bool inTransaction_ = false;
};

}  // namespace zu
