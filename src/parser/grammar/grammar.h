#pragma once

// Compiles a table (table.h) of productions such as
//
//   goal ::= SELECT [ DISTINCT ] column { , column }* ~from alphanum
//
//   a | b                alternatives, which are tried in their order
//   [ ]  { }  { }*  { }+ optional, once, any number of times, at least once
//   column               a production, whose name consists of lower-case letters and hyphens
//   SELECT               a keyword, spelled as in its table; in a parsed text any case will do
//   ~from                this word, in any case; it is not reserved
//   alphanum  number     any word that is no keyword, any integer
//   ' literal-contents ' a literal in these quotes, taken whole, or after some of its tokens the
//                        rest; literal-quote-char is any quote
//   ,  \[                any other token; a backslash takes away its meaning in this notation
//
// Productions and groups are entered only on a token that they can begin with, so write `[ rule ]`
// where it is used, not `rule ::= [ ... ]`. Left recursion does not compile.

#include <cstdint>
#include <memory>

#include "foundation/core/encoding.h"
#include "foundation/core/export.h"
#include "foundation/core/object.h"
#include "foundation/core/status.h"
#include "parser/grammar/keyword_list.h"
#include "parser/grammar/lexer.h"
#include "parser/grammar/production.h"
#include "parser/grammar/table.h"

namespace zu {

// Owns its productions, and keeps nothing of the table. The keyword list, which may be null, is
// borrowed. A wrong grammar is a failure without a posted error.
class ZU_API ZuGrammar : public ZuObject {
 public:
  // How deep the brackets of a production may nest.
  static constexpr int kMaxNesting = 200;

  ZuGrammar() = default;
  ZuGrammar(const void* table, ZuKeywordList* keywords, zuCPType kind = zuCPType::Locale);
  ZuGrammar(const resourceElement* elements, uint16_t count, ZuKeywordList* keywords,
            zuCPType kind = zuCPType::Locale);

  // Whether the table compiled. If not, the grammar is unusable.
  bool ok() const { return ok_; }

  // Replaces the productions. Once the table is read, the keyword list is left ignoring case.
  ZuStatus compile(const void* table);

  // Does nothing: the destructor frees all.
  ZuStatus freeGrammar() { return ZuStatus::Success; }

  // The first in the order of the table.
  ZuProduction* productions() const { return productions_.get(); }
  ZuStatus getNonTerminalProduction(const char* name, ZuProduction** out) const;

  // The production where a parse starts: the one named "goal", unless that has been changed.
  ZuStatus getParseTable(ZuProduction** out) const { return followLink(goal_, out); }
  ZuStatus findGoal(ZuProduction** out) const;

  // If no production has the name, parses start where they did before.
  ZuStatus changeGoal(const char* name);

  // The steps of compile(): read all records, link the references, and build the networks.
  ZuStatus compGoal(const char* table);
  ZuStatus resolveNonTerminals();
  ZuStatus resolve(ZuBNFElement* alternatives);
  ZuStatus calculateFirst();
  ZuStatus createParseTree();

  // These read a whole record, a list of alternatives, one alternative, and a run of terms without
  // brackets. The caller owns the result.
  ZuStatus compReduct(ZuLexer* lexer, ZuProduction** out);
  ZuStatus compBraceContents(ZuLexer* lexer, ZuBNFElement** out);
  ZuStatus compReductElement(ZuLexer* lexer, ZuBNFElement** out);
  static ZuStatus compReductTerm(ZuLexer* lexer, ZuBNFElement** out);

  // Reads a name, as a block for ramFreeC; that of a built-in terminal gives null, and its type.
  // The type need not be asked for.
  static ZuStatus compReductName(ZuLexer* lexer, char** name, TokenCode* type);

  // Reads a token, which must have the code.
  static ZuStatus compValidateToken(ZuLexer* lexer, TokenCode code);

  static bool isLegalReductTerm(TokenCode code);

 private:
  ZuStatus compileBracket(ZuLexer* lexer, ZuBNFElement** out);

  bool ok_ = false;
  zuCPType kind_ = zuCPType::Locale;
  int nesting_ = 0;
  std::unique_ptr<ZuProduction> productions_;
  ZuProduction* goal_ = nullptr;
  OptionalText goalName_;
  ZuKeywordList* keywords_ = nullptr;
};

}  // namespace zu
