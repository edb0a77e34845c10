#pragma once

// The links between the nodes of a grammar, of its network and of a parse. Wherever a node owns
// what a link leads to, the link's setter takes the new target over, and leaves the previous one to
// the caller.

#include <memory>

#include "foundation/core/status.h"

namespace zu {

// Hands a link out through a parameter. A null link is handed out too, and counts as Failure.
template <typename T>
ZuStatus followLink(T* link, T** out) {
  *out = link;
  return successIf(link != nullptr);
}

template <typename T>
void relink(std::unique_ptr<T>& link, T* target) {
  static_cast<void>(link.release());
  link.reset(target);
}

// Links the node behind the last one of a chain, and gives that one.
template <typename T>
T* appendToChain(T* head, std::unique_ptr<T> T::*next, T* node) {
  T* last = head;
  while (last->*next) last = (last->*next).get();
  (last->*next).reset(node);
  return last;
}

// Deletes node by node: left to their destructors, a long chain would exhaust the stack.
template <typename T>
void deleteChain(std::unique_ptr<T>& head, std::unique_ptr<T> T::*next) {
  while (head) head.reset(((*head).*next).release());
}

// Gives an owner what a call stores in its out-parameter: `create(OutPointer(owner));`
template <typename Owner>
class OutPointer {
 public:
  explicit OutPointer(Owner& owner) : owner_(owner) {}
  OutPointer(const OutPointer&) = delete;
  OutPointer& operator=(const OutPointer&) = delete;
  ~OutPointer() { owner_.reset(received_); }

  operator typename Owner::pointer *() && { return &received_; }

 private:
  Owner& owner_;
  typename Owner::pointer received_ = nullptr;
};

}  // namespace zu
