#pragma once

#include <memory>

#include "foundation/core/export.h"
#include "foundation/core/object.h"
#include "foundation/core/status.h"
#include "parser/grammar/links.h"
#include "parser/grammar/optional_text.h"
#include "parser/grammar/token_code.h"

namespace zu {

// A node in the list of the tokens that a production can begin with. It owns the rest of the list.
class ZU_API ZuTokenNode : public ZuObject {
 public:
  // These copy as far as there is memory.
  ZuTokenNode() = default;
  ZuTokenNode(TokenCode type, const char* text) : type_(type), text_(text) {}
  explicit ZuTokenNode(const ZuTokenNode* list);
  ~ZuTokenNode() override { deleteChain(next_, &ZuTokenNode::next_); }

  // A complete node, or null.
  static std::unique_ptr<ZuTokenNode> create(TokenCode type, const char* text);

  // Inserts the token behind this node, unless the list covers it already. Words differ by their
  // text, whatever its case. A word without a text covers all words, and goes behind them.
  ZuStatus addToList(TokenCode type, const char* text);
  ZuStatus addToList(const ZuTokenNode* list);

  ZuTokenNode* next() const { return next_.get(); }
  ZuStatus nextNode(ZuTokenNode** out) const { return followLink(next(), out); }

  TokenCode getTokenType() const { return type_; }
  const char* getTokenStringPtr() const { return text_.get(); }

 private:
  TokenCode type_ = TokenCode::None;
  OptionalText text_;
  std::unique_ptr<ZuTokenNode> next_;
};

// Whether a terminal of a grammar stands for a token. Only with words does the text count.
ZU_API bool terminalCovers(TokenCode terminalType, const char* terminalText, TokenCode type,
                           const char* text);

}  // namespace zu
