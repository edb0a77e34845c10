#pragma once

#include <cstdint>
#include <memory>

#include "foundation/core/export.h"
#include "foundation/core/object.h"
#include "foundation/core/status.h"
#include "parser/grammar/bnf_element.h"
#include "parser/grammar/links.h"
#include "parser/grammar/optional_text.h"
#include "parser/grammar/parse_state.h"
#include "parser/grammar/token_node.h"

namespace zu {

// One rule of a grammar. It owns its elements, its FIRST list (the tokens that it can begin with),
// its network of states, and the productions behind it.
class ZU_API ZuProduction : public ZuObject {
 public:
  // Without memory there is no top state.
  ZuProduction() : top_(std::make_unique<ZuParseState>()) {}
  ~ZuProduction() override { deleteChain(next_, &ZuProduction::next_); }

  const char* name() const { return name_.get(); }
  ZuStatus getName(const char** out) const {
    *out = name();
    return ZuStatus::Success;
  }
  ZuStatus setName(const char* name) { return name_.assign(name); }

  int16_t getNumber() const { return number_; }
  void setNumber(int16_t number) { number_ = number; }

  ZuBNFElement* compiled() const { return compiled_.get(); }
  ZuTokenNode* firstList() const { return firstList_.get(); }
  ZuProduction* next() const { return next_.get(); }
  ZuParseState* top() const { return top_.get(); }

  ZuStatus getCompiledProduction(ZuBNFElement** out) const { return followLink(compiled(), out); }
  ZuStatus getFirstList(ZuTokenNode** out) const { return followLink(firstList(), out); }
  ZuStatus getNextProduction(ZuProduction** out) const { return followLink(next(), out); }
  ZuStatus getParseTop(ZuParseState** out) const { return followLink(top(), out); }
  bool firstListIsNull() const { return !firstList_; }

  ZuStatus setCompiledProduction(ZuBNFElement* alternatives);
  ZuStatus setFirstList(ZuTokenNode* list);
  ZuStatus setNextProduction(ZuProduction* production);
  void addToEnd(ZuProduction* production) { appendToChain(this, &ZuProduction::next_, production); }

  // The name of the first production, from this one on, that has the number; or null.
  const char* numberToName(int16_t number) const;

  // Makes the FIRST list unless it exists, and those that it depends on. Fails on left recursion.
  ZuStatus calculateFirst();

  // Adds what the element, or an alternative behind it, can begin with. A failure discards the
  // list.
  ZuStatus addFirstOfElement(const ZuBNFElement* element);

  // Whether the rule derives the empty text. Known once calculateFirst has made the FIRST list.
  bool canBeEmpty() const { return canBeEmpty_; }

  // Needs the FIRST lists of the productions that this one refers to.
  ZuStatus createParseStates();

 private:
  ZuStatus addFirstOfAlternatives(const ZuBNFElement* alternatives);
  ZuStatus addFirstOfItem(const ZuBNFElement& item);
  ZuStatus addFirstToken(TokenCode type, const char* text);

  OptionalText name_;
  int16_t number_ = 0;
  bool canBeEmpty_ = false;
  bool waiting_ = false;  // in calculateFirst, for the list of another production
  std::unique_ptr<ZuBNFElement> compiled_;
  std::unique_ptr<ZuTokenNode> firstList_;
  std::unique_ptr<ZuParseState> top_;
  std::unique_ptr<ZuProduction> next_;
};

// Whether one of the alternatives derives the empty text.
ZU_API bool anyCanBeEmpty(const ZuBNFElement* alternatives);

}  // namespace zu
