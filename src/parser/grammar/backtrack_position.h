#pragma once

#include <cstdint>
#include <memory>

#include "foundation/core/export.h"
#include "foundation/core/object.h"
#include "foundation/core/status.h"
#include "foundation/text/scanner.h"
#include "parser/grammar/links.h"
#include "parser/grammar/optional_text.h"
#include "parser/grammar/parse_stack_node.h"

namespace zu {

// A place where a parse had more than one transition to choose from. It owns the position of the
// lexer (see ZuLexer::getPosition) and the older positions; the rest it borrows.
class ZU_API ZuBacktrackPosition : public ZuObject {
 public:
  ZuBacktrackPosition() = default;

  // The text is copied; without memory there is none.
  ZuBacktrackPosition(ZuToken* token, int16_t index, ZuScanner* literalScanner,
                      ZuToken* literalToken, ZuParseStackNode* node, ZuParseState* state,
                      ZuReduction* reduction, TokenCode tokenType, const char* text);
  ~ZuBacktrackPosition() override;

  ZuToken* getToken() const { return token_.get(); }
  int16_t getTokenIndex() const { return tokenIndex_; }
  ZuScanner* getLiteralScanner() const { return literalScanner_.get(); }
  ZuToken* getLiteralToken() const { return literalToken_.get(); }

  ZuParseStackNode* getParseStackNode() const { return node_; }
  ZuParseState* getParseState() const { return state_; }
  ZuReduction* getReduction() const { return reduction_; }
  TokenCode getTokenType() const { return tokenType_; }
  const char* getTokenName() const { return text_.get(); }

  // The number of the transition that is being tried, from 0.
  int16_t getAlternative() const { return alternative_; }
  void setAlternative(int16_t alternative) { alternative_ = alternative; }

  ZuBacktrackPosition* older() const { return older_.get(); }
  ZuStatus getNextPosition(ZuBacktrackPosition** out) const { return followLink(older(), out); }
  void setNextPosition(ZuBacktrackPosition* position) { relink(older_, position); }
  ZuBacktrackPosition* releaseOlder() { return older_.release(); }

 private:
  std::unique_ptr<ZuToken> token_;
  std::unique_ptr<ZuScanner> literalScanner_;
  std::unique_ptr<ZuToken> literalToken_;
  ZuParseStackNode* node_ = nullptr;
  ZuParseState* state_ = nullptr;
  ZuReduction* reduction_ = nullptr;
  OptionalText text_;
  int16_t tokenIndex_ = 0;
  TokenCode tokenType_ = TokenCode::None;
  int16_t alternative_ = 0;
  std::unique_ptr<ZuBacktrackPosition> older_;
};

}  // namespace zu
