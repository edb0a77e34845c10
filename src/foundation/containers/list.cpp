#include "foundation/containers/list.h"

#include <type_traits>

namespace zu {
namespace {

template <typename Node>
constexpr bool kLinkedBothWays = std::is_same_v<Node, ZuDNode>;

}  // namespace

template <typename Node>
void CircularList<Node>::insert(Node* node) {
  if (!last_) last_ = node->next_ = node;
  linkAfter(last_, node);
}

template <typename Node>
void CircularList<Node>::append(Node* node) {
  insert(node);
  last_ = node;
}

template <typename Node>
void CircularList<Node>::insertAtPos(Node* node, uint32_t position) {
  if (position == 0) {
    insert(node);
  } else if (position >= count_) {
    append(node);
  } else {
    linkAfter(getNodeAtPos(position - 1), node);
  }
}

template <typename Node>
void CircularList<Node>::unlink(Node* node) {
  Node* predecessor = predecessorOf(node);
  join(predecessor, node->next_);
  if (last_ == node) last_ = predecessor == node ? nullptr : predecessor;
  if (cursor_ == node) cursor_ = nullptr;
  node->next_ = nullptr;
  if constexpr (kLinkedBothWays<Node>) node->previous_ = nullptr;
  --count_;
}

template <typename Node>
void CircularList<Node>::deleteNodes() {
  while (Node* node = removeFirstNode()) delete node;
}

template <typename Node>
Node* CircularList<Node>::getLastNode() {
  return cursor_ = last_;
}

template <typename Node>
Node* CircularList<Node>::getNodeAtPos(uint32_t position) {
  if (position >= count_) return cursor_ = nullptr;
  Node* node = last_->next_;
  for (; position > 0; --position) node = node->next_;
  return cursor_ = node;
}

template <typename Node>
Node* CircularList<Node>::removeFirstNode() {
  Node* node = last_ ? last_->next_ : nullptr;
  if (node) unlink(node);
  return node;
}

template <typename Node>
Node* CircularList<Node>::removeLastNode() {
  Node* node = last_;
  if (node) unlink(node);
  return node;
}

template <typename Node>
void CircularList<Node>::moveLastNodeToPos(uint32_t position) {
  if (Node* node = removeLastNode()) insertAtPos(node, position);
}

template <typename Node>
void CircularList<Node>::join(Node* node, Node* successor) {
  node->next_ = successor;
  if constexpr (kLinkedBothWays<Node>) successor->previous_ = node;
}

template <typename Node>
void CircularList<Node>::linkAfter(Node* predecessor, Node* node) {
  join(node, predecessor->next_);
  join(predecessor, node);
  ++count_;
}

template <typename Node>
Node* CircularList<Node>::predecessorOf(Node* node) const {
  if constexpr (kLinkedBothWays<Node>) return node->previous_;
  Node* predecessor = last_;
  while (predecessor->next_ != node) predecessor = predecessor->next_;
  return predecessor;
}

template class CircularList<ZuNode>;
template class CircularList<ZuDNode>;

}  // namespace zu
