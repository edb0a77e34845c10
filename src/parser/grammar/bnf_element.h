#pragma once

#include <memory>

#include "foundation/core/export.h"
#include "foundation/core/object.h"
#include "foundation/core/status.h"
#include "parser/grammar/links.h"
#include "parser/grammar/optional_text.h"
#include "parser/grammar/token_code.h"

namespace zu {

class ZuProduction;

enum class BracketType { None = 0, Optional = 1, Group = 2 };
enum class ClosureType { Once = 0, ZeroOrMore = 1, OneOrMore = 2 };

// One item of a production: a terminal, a reference to a production, or a bracket. The items of an
// alternative form a sequence, and alternatives are chained through their first items. An element
// owns its contents and what follows it in either chain.
class ZU_API ZuBNFElement : public ZuObject {
 public:
  ~ZuBNFElement() override;

  BracketType getBracket() const { return bracket_; }
  void setBracket(BracketType bracket) { bracket_ = bracket; }

  ClosureType getClosure() const { return closure_; }
  void setClosure(ClosureType closure) { closure_ = closure; }

  // A reference has the type Word.
  TokenCode getTokenType() const { return type_; }
  void setTokenType(TokenCode type) { type_ = type; }

  // Whether a word stands for itself, rather than for a production.
  bool getLiteral() const { return literal_; }
  void setLiteral(bool literal) { literal_ = literal; }

  // The terminal as written, or the name referred to. A built-in terminal has no text.
  const char* getTokenStringPtr() const { return text_.get(); }
  ZuStatus setTokenString(const char* text) { return text_.assign(text); }

  // The buffer must have room for the text and its terminator.
  void getTokenString(char* buffer) const;

  ZuBNFElement* nextAlternative() const { return nextAlternative_.get(); }
  ZuBNFElement* nextInSequence() const { return nextInSequence_.get(); }
  ZuBNFElement* contents() const { return contents_.get(); }
  ZuProduction* nonTerminal() const { return nonTerminal_; }

  ZuStatus getPrevAlternation(ZuBNFElement** out) const {
    return followLink(previousAlternative_, out);
  }
  ZuStatus getNextAlternation(ZuBNFElement** out) const {
    return followLink(nextAlternative(), out);
  }
  ZuStatus getPrevSequential(ZuBNFElement** out) const {
    return followLink(previousInSequence_, out);
  }
  ZuStatus getNextSequential(ZuBNFElement** out) const { return followLink(nextInSequence(), out); }
  ZuStatus getContains(ZuBNFElement** out) const { return followLink(contents(), out); }
  ZuStatus getContainedBy(ZuBNFElement** out) const { return followLink(containedBy_, out); }
  ZuStatus getNonTerminal(ZuProduction** out) const { return followLink(nonTerminal_, out); }

  void setPrevAlternation(ZuBNFElement* element) { previousAlternative_ = element; }
  void setNextAlternation(ZuBNFElement* element) { relink(nextAlternative_, element); }
  void setPrevSequential(ZuBNFElement* element) { previousInSequence_ = element; }
  void setNextSequential(ZuBNFElement* element) { relink(nextInSequence_, element); }
  void setContains(ZuBNFElement* element) { relink(contents_, element); }
  void setContainedBy(ZuBNFElement* element) { containedBy_ = element; }
  void setNonTerminal(ZuProduction* production) { nonTerminal_ = production; }

  // Both take the element over, and ignore null.
  void addToSequentialEnd(ZuBNFElement* element);
  void addToAlternationEnd(ZuBNFElement* element);

  // Whether this is a bracket that need not occur.
  bool isOptional() const {
    return bracket_ == BracketType::Optional ||
           (bracket_ == BracketType::Group && closure_ == ClosureType::ZeroOrMore);
  }

 private:
  BracketType bracket_ = BracketType::None;
  ClosureType closure_ = ClosureType::Once;
  TokenCode type_ = TokenCode::None;
  bool literal_ = false;
  OptionalText text_;
  ZuBNFElement* previousAlternative_ = nullptr;
  std::unique_ptr<ZuBNFElement> nextAlternative_;
  ZuBNFElement* previousInSequence_ = nullptr;
  std::unique_ptr<ZuBNFElement> nextInSequence_;
  std::unique_ptr<ZuBNFElement> contents_;
  ZuBNFElement* containedBy_ = nullptr;  // the compiler leaves this unset
  ZuProduction* nonTerminal_ = nullptr;
};

}  // namespace zu
