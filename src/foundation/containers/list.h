#pragma once

#include <cstdint>

#include "foundation/core/export.h"
#include "foundation/core/object.h"

namespace zu {

template <typename Node>
class ZU_API CircularList;

// The base of an object that can be in a ZuList. Its link is null while it is in none.
class ZU_API ZuNode : public ZuObject {
 public:
  ZuNode* next() const { return next_; }

 private:
  friend class CircularList<ZuNode>;

  ZuNode* next_ = nullptr;
};

// The same for a ZuDList.
class ZU_API ZuDNode : public ZuObject {
 public:
  ZuDNode* next() const { return next_; }
  ZuDNode* previous() const { return previous_; }

 private:
  friend class CircularList<ZuDNode>;

  ZuDNode* next_ = nullptr;
  ZuDNode* previous_ = nullptr;
};

// A ring of nodes, in which the first follows the last. It allocates nothing and does not own its
// nodes: only deleteNodes() destroys them.
template <typename Node>
class ZU_API CircularList : public ZuObject {
 public:
  constexpr CircularList() = default;
  CircularList(const CircularList&) = delete;
  CircularList& operator=(const CircularList&) = delete;

  uint32_t count() const { return count_; }

  // The node that getLastNode() or getNodeAtPos() reached last, until it is unlinked.
  Node* cursor() const { return cursor_; }

  // At the front, at the end, and at a position that does not exceed the count.
  void insert(Node* node);
  void append(Node* node);
  void insertAtPos(Node* node, uint32_t position);

  // The node must be in this list.
  void unlink(Node* node);

  void deleteNodes();

  // Null where there is no such node.
  Node* getLastNode();
  Node* getNodeAtPos(uint32_t position);
  Node* removeFirstNode();
  Node* removeLastNode();

  void moveLastNodeToPos(uint32_t position);

 private:
  static void join(Node* node, Node* successor);
  void linkAfter(Node* predecessor, Node* node);
  Node* predecessorOf(Node* node) const;

  Node* last_ = nullptr;
  Node* cursor_ = nullptr;
  uint32_t count_ = 0;
};

extern template class CircularList<ZuNode>;
extern template class CircularList<ZuDNode>;

class ZU_API ZuList : public CircularList<ZuNode> {};
class ZU_API ZuDList : public CircularList<ZuDNode> {};

}  // namespace zu
