#include "parser/grammar/token_node.h"

#include <utility>

#include "foundation/text/comparing.h"

namespace zu {

bool terminalCovers(TokenCode terminalType, const char* terminalText, TokenCode type,
                    const char* text) {
  if (terminalType != type) return false;
  return type != TokenCode::Word || !terminalText || (text && strEqualCi(terminalText, text));
}

ZuTokenNode::ZuTokenNode(const ZuTokenNode* list) : ZuTokenNode(list->type_, list->text_.get()) {
  static_cast<void>(addToList(list->next()));
}

std::unique_ptr<ZuTokenNode> ZuTokenNode::create(TokenCode type, const char* text) {
  auto node = std::make_unique<ZuTokenNode>(type, text);
  if (node && text && !node->text_.get()) return nullptr;
  return node;
}

// In front of the words that it covers, a word without a text would make duplicates of the calls on
// them, and a parse would try the same production twice at every level.
ZuStatus ZuTokenNode::addToList(TokenCode type, const char* text) {
  ZuTokenNode* before = this;
  for (ZuTokenNode* node = this; node; node = node->next()) {
    if (terminalCovers(node->type_, node->text_.get(), type, text)) return ZuStatus::Success;
    if (terminalCovers(type, text, node->type_, node->text_.get())) before = node;
  }
  auto added = create(type, text);
  if (!added) return ZuStatus::Failure;
  added->next_ = std::move(before->next_);
  before->next_ = std::move(added);
  return ZuStatus::Success;
}

ZuStatus ZuTokenNode::addToList(const ZuTokenNode* list) {
  for (; list; list = list->next()) ZU_TRY(addToList(list->type_, list->text_.get()));
  return ZuStatus::Success;
}

}  // namespace zu
