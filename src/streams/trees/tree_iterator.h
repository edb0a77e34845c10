#pragma once

#include <array>
#include <cstdint>

#include "foundation/core/export.h"
#include "foundation/core/object.h"
#include "foundation/core/status.h"
#include "streams/trees/node_store.h"
#include "streams/trees/tree_node.h"

namespace zu {

class ZuTree;

// A place in a tree: on an entry, or in the gap between two. A search, getFirst or getLast puts it
// there. Adding and deleting move entries, so all other iterators have to be placed again.
class ZU_API ZuTreeIterator : public ZuObject {
 public:
  // Ties it to the tree, and takes it from its place. Never fails.
  ZuStatus initialize(const ZuTree* tree);

  bool isPositioned() const { return positioned_; }

  // In a positional tree, what must be added to the keys of the node in which it stands.
  uint32_t positionSum() const { return depth_ == 0 ? 0 : path_[depth_ - 1].base; }

 private:
  friend class ZuTree;
  friend class ZuPTree;

  enum class Direction { Forward, Backward };

  // The index is that of a child, or of a gap in a leaf. Only in the last step of a positioned
  // iterator is it that of an entry.
  struct Step {
    uint32_t node;
    uint32_t index;
    uint32_t base;
  };

  // Nodes have two children or more, so a tree in a store of 4 GB has not half as many levels.
  static constexpr uint32_t kLongestPath = 64;

  Step& last() { return path_[depth_ - 1]; }

  // Extends the path from a node downwards, by the index that choose(node, base) gives in each
  // one, until it is in a leaf or `choose` has set positioned_.
  template <typename Choose>
  ZuStatus descend(NodeStore& nodes, uint32_t offset, uint32_t base, Choose choose) {
    while (offset != kNoNode && !positioned_) {
      ZuTreeNode node;
      ZU_TRY(nodes.read(offset, &node));
      const uint32_t index = choose(node, base);
      path_[depth_++] = {offset, index, base};
      base += node.distanceTo(index);
      offset = node.child(index);
    }
    return ZuStatus::Success;
  }

  // To the gap from which a walk in the direction passes the whole subtree.
  ZuStatus descendToEdge(NodeStore& nodes, uint32_t offset, uint32_t base, Direction direction);

  // To the nearest entry, deleted or not, and gives its node. Where there is none it stays in the
  // outermost gap. A move that has failed can be tried again.
  ZuStatus move(NodeStore& nodes, Direction direction, ZuTreeNode* node);
  ZuStatus enterGap(NodeStore& nodes, Direction direction);

  const ZuTree* tree_ = nullptr;
  std::array<Step, kLongestPath> path_{};  // from the root down
  uint32_t depth_ = 0;
  bool positioned_ = false;
};

}  // namespace zu
