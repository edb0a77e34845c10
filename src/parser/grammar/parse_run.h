#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

#include "foundation/core/buffer.h"
#include "foundation/core/status.h"
#include "parser/grammar/parser.h"

namespace zu {

// Collects the children of an open production. It is not their parent, as it goes before they do.
class ChildList : public ZuReduction {
 public:
  // Takes over a row of siblings, or null.
  void append(ZuReduction* nodes) {
    if (nodes) linkChildAfter(last_, nodes);
    for (; nodes; nodes = nodes->nextSibling()) last_ = nodes;
  }

  ZuReduction* release() {
    last_ = nullptr;
    return std::exchange(child_, nullptr);
  }

 private:
  ZuReduction* last_ = nullptr;
};

// One parse: a walk through the network of a grammar.
//
// At a duplicate transition the walk records a choice and speculates: it builds no nodes, and on a
// mismatch goes back to the newest choice. A choice stands once its production completes. When the
// oldest one stands, the walk goes back there and replays the way that it has found, with nodes.
class ParseRun {
 public:
  ParseRun(ZuParser& parser, ZuLexer& lexer) : parser_(parser), lexer_(lexer) {}

  ZuStatus parse(const ZuProduction& goal, ZuReduction** tree);

 private:
  // A position, and how far the records of the walk had come there.
  struct Choice : ZuBacktrackPosition {
    using ZuBacktrackPosition::ZuBacktrackPosition;

    size_t decisionCount = 0;  // its own included
    size_t loopCount = 0;
    size_t firstLoopAtToken = 0;
  };

  bool speculating() const { return choice_ != nullptr; }
  bool replaying() const { return !speculating() && replayed_ < decisions_.size(); }

  ZuStatus choose(const ZuStateTransition** transition);
  const ZuStateTransition* find(int16_t alternative) const;
  ZuStatus takeLiteralContents();

  ZuStatus take(const ZuStateTransition& transition);
  ZuStatus moveTo(ZuParseState* state);
  ZuStatus shift(ZuParseState* target);
  ZuStatus call(ZuParseState* top, ZuParseState* returnState, int16_t production);
  ZuStatus completeProduction();
  void popStack();

  ZuStatus recordChoice();
  ZuStatus backtrack(const ZuStateTransition** transition);
  ZuStatus startReplay();
  ZuStatus restoreChoice();
  void dropChoice();

  ZuParser& parser_;
  ZuLexer& lexer_;
  TokenCode tokenType_ = TokenCode::None;
  const char* tokenText_ = nullptr;  // the lexer's

  ZuParseState* state_ = nullptr;
  std::unique_ptr<ZuParseStackNode> stack_;
  std::unique_ptr<ChildList> children_;  // null in a production that was called on speculation
  ZuReduction* root_ = nullptr;

  std::unique_ptr<Choice> choice_;  // the newest
  Buffer<int16_t> decisions_;       // the alternative taken at each choice since the oldest
  size_t replayed_ = 0;

  // The states passed that may loop idly. To pass one again at the same token ends its repetition.
  Buffer<const ZuParseState*> loops_;
  size_t firstLoopAtToken_ = 0;
  bool loopedIdly_ = false;
};

}  // namespace zu
