#include "parser/grammar/reduction.h"

namespace zu {

// A node's children are moved up in front of it, one by one, so that only leaves are ever deleted
// and a deep tree needs no deep stack. The leaves are cut from their parents first, as those are
// on their way out as well.
ZuReduction::~ZuReduction() {
  while (ZuReduction* node = child_) {
    if (ZuReduction* lower = node->child_) {
      node->child_ = lower->next_;
      lower->next_ = node;
      child_ = lower;
    } else {
      child_ = node->next_;
      node->parent_ = node->next_ = node->previous_ = nullptr;
      delete node;
    }
  }
  if (parent_ && parent_->child_ == this) parent_->child_ = next_;
  if (previous_) previous_->next_ = next_;
  if (next_) next_->previous_ = previous_;
}

ZuStatus ZuReduction::getGoal(ZuReduction** out) {
  ZuReduction* root = this;
  while (root->parent_) root = root->parent_;
  return store(root, out);
}

ZuStatus ZuReduction::addChild(ZuReduction* child) {
  if (!child) return ZuStatus::Success;
  ZuReduction* last = child_;
  while (last && last->next_) last = last->next_;
  linkChildAfter(last, child);
  for (; child; child = child->next_) child->parent_ = this;
  return ZuStatus::Success;
}

void ZuReduction::linkChildAfter(ZuReduction* last, ZuReduction* child) {
  (last ? last->next_ : child_) = child;
  child->previous_ = last;
}

}  // namespace zu
