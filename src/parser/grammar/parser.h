#pragma once

#include <cstdint>
#include <memory>

#include "foundation/core/encoding.h"
#include "foundation/core/export.h"
#include "foundation/core/object.h"
#include "foundation/core/status.h"
#include "parser/grammar/backtrack_position.h"
#include "parser/grammar/grammar.h"
#include "parser/grammar/reduction.h"

namespace zu {

// Parses texts by a grammar (grammar.h) and a keyword table (table.h), which it copies. It serves
// one thread at a time, and posts no error but the lack of memory.
//
// Where several alternatives begin with the current token they are tried in their order, and the
// first that lets the production complete stands. A `~word` counts as the same token as an
// `alphanum` before it, but not as one behind it. An optional or repeated item is taken whenever it
// can begin. The backtracking has no bound: an ambiguous grammar can take exponential time.
class ZU_API ZuParser : public ZuObject {
 public:
  ZuParser() = default;
  ZuParser(const void* grammarTable, const void* keywordTable, zuCPType kind = zuCPType::Locale);
  ZuParser(const resourceElement* grammar, uint16_t grammarCount, const resourceElement* keywords,
           uint16_t keywordCount, zuCPType kind = zuCPType::Locale);

  // Both replace the grammar and the keywords. After a failure there are none.
  ZuStatus init(const void* grammarTable, const void* keywordTable,
                zuCPType kind = zuCPType::Locale);
  ZuStatus init(const resourceElement* grammar, uint16_t grammarCount,
                const resourceElement* keywords, uint16_t keywordCount,
                zuCPType kind = zuCPType::Locale);

  // Whether there is a grammar, which has compiled.
  bool ok() const { return grammar_ != nullptr; }

  ZuStatus changeGoal(const char* name);

  // The quotes that open a literal, in place of ' " and `. A 0 stands for no character.
  void setLiteralQuoteChars(char16_t first, char16_t second, char16_t third) {
    quotes_ = {first, second, third};
  }

  // Further characters that start a word, that continue one, and that do both.
  ZuStatus setValidFirstChars(const char* characters) { return firstChars_.assign(characters); }
  ZuStatus setValidMiddleChars(const char* characters) { return middleChars_.assign(characters); }
  ZuStatus setValidChars(const char* characters) { return wordChars_.assign(characters); }

  // The whole text must be the goal. The caller owns the tree, in which a production has its
  // tokens and the productions that it called as children. A failure leaves *tree alone, except
  // that without a grammar it becomes null. A character without a code (lexer.h) fails the parse
  // unreported, also as the first one of a literal.
  ZuStatus parse(const char* text, ZuReduction** tree, zuCPType kind);

  // Drivers override the two procedures below as they are declared here, with short and int: one
  // whose parameters are declared otherwise overrides nothing, and is never called.

  // Makes the node of a completed production, and is never called for an alternative that is given
  // up. It takes over the children, which are a row of siblings. Null leaves the production out of
  // the tree, or ends the parse if memory has run out.
  virtual ZuReduction* ReductProc(short production, ZuReduction* firstChild);

  // Hears of a text that does not match, with the code of the token at which that showed
  // (TokenCode) and the transitions that were possible there. It is called for each open
  // production, from the goal inwards, until it returns non-zero. When all alternatives of a choice
  // fail, the place is that of the choice.
  virtual int FailProc(short tokenType, const char* text, short production, const char* name,
                       ZuStateTransition* expected);

  // Makes those calls, for the stack nodes above that of the position; without one, for all.
  void parseFailed(TokenCode tokenType, const char* text, const ZuParseStackNode* stack,
                   const ZuBacktrackPosition* position, ZuStateTransition* expected);

 private:
  friend class ParseRun;

  ZuStatus reduce(int16_t production, ZuReduction* firstChild, ZuReduction** node);

  std::unique_ptr<ZuKeywordList> keywords_;
  std::unique_ptr<ZuGrammar> grammar_;
  QuoteChars quotes_ = kDefaultQuotes;
  OptionalText firstChars_;
  OptionalText middleChars_;
  OptionalText wordChars_;
  bool nodeLacksMemory_ = false;  // tells of that also where the thread has no error list
};

}  // namespace zu
