/*
 * Takes down the stack of open productions node by node, and searches it from a node towards the
 * older ones.
 */
#include "parser/grammar/parse_stack_node.h"

namespace zu {

ZuParseStackNode::~ZuParseStackNode() { deleteChain(older_, &ZuParseStackNode::older_); }

ZuParseStackNode* ZuParseStackNode::getNodeBefore(const ZuParseStackNode* node) {
  ZuParseStackNode* above = this;
  while (above && above->older() != node) above = above->older();
  return above;
}

}  // namespace zu
