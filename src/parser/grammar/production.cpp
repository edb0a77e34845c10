/*
 * Works out which tokens a rule can begin with and whether it can derive the empty text.
 * calculateFirst walks an explicit path of rules: findUnfinishedStart names one whose list is
 * needed first, and when none is left, the addFirst methods gather the tokens into firstList_. A
 * null firstList_ is the mark of an unfinished rule throughout, so canBeEmpty_ counts only once
 * the list is there.
 */
#include "parser/grammar/production.h"

#include "foundation/core/buffer.h"
#include "foundation/core/scope_exit.h"

namespace zu {
namespace {

bool itemCanBeEmpty(const ZuBNFElement& item) {
  if (item.nonTerminal()) return item.nonTerminal()->canBeEmpty();
  return item.isOptional() || anyCanBeEmpty(item.contents());
}

// A production that the alternatives can begin with, and that has no FIRST list yet; or null.
ZuProduction* findUnfinishedStart(const ZuBNFElement* alternatives) {
  for (const ZuBNFElement* first = alternatives; first; first = first->nextAlternative()) {
    for (const ZuBNFElement* item = first; item; item = item->nextInSequence()) {
      ZuProduction* start = item->nonTerminal();
      if (!start) start = findUnfinishedStart(item->contents());
      // This comes before the test for emptiness, because itemCanBeEmpty reads canBeEmpty_, which
      // is not known for a production without a list.
      if (start && start->firstListIsNull()) return start;
      if (!itemCanBeEmpty(*item)) break;
    }
  }
  return nullptr;
}

}  // namespace

bool anyCanBeEmpty(const ZuBNFElement* alternatives) {
  for (const ZuBNFElement* first = alternatives; first; first = first->nextAlternative()) {
    const ZuBNFElement* item = first;
    while (item && itemCanBeEmpty(*item)) item = item->nextInSequence();
    // The walk ran off the end, so nothing in the sequence needs a token. A null list of
    // alternatives never gets here and gives false.
    if (!item) return true;
  }
  return false;
}

ZuStatus ZuProduction::setCompiledProduction(ZuBNFElement* alternatives) {
  relink(compiled_, alternatives);
  return ZuStatus::Success;
}

ZuStatus ZuProduction::setFirstList(ZuTokenNode* list) {
  relink(firstList_, list);
  return ZuStatus::Success;
}

ZuStatus ZuProduction::setNextProduction(ZuProduction* production) {
  relink(next_, production);
  return ZuStatus::Success;
}

const char* ZuProduction::numberToName(int16_t number) const {
  const ZuProduction* production = this;
  while (production && production->number_ != number) production = production->next();
  return production ? production->name() : nullptr;
}

// Each production on the path waits for the next one; to come back to one is left recursion. The
// path is no recursion of ours, because it can be as long as the grammar.
ZuStatus ZuProduction::calculateFirst() {
  if (firstList_) return ZuStatus::Success;
  Buffer<ZuProduction*> path;
  // Runs on failure too. A flag left set would make a later call take an ordinary reference for
  // left recursion.
  const ScopeExit stopWaiting([&path] {
    for (ZuProduction* production : path) production->waiting_ = false;
  });
  ZU_TRY(path.push(this));
  while (!path.empty()) {
    ZuProduction& last = *path.back();
    ZuProduction* needed = findUnfinishedStart(last.compiled());
    // Set before the test below, so that a rule that begins with itself, as A = A x, is caught at
    // once: needed is then last. When the rule comes up again with nothing missing, this clears
    // the flag.
    last.waiting_ = needed != nullptr;
    if (needed) {
      if (needed->waiting_) return ZuStatus::Failure;
      ZU_TRY(path.push(needed));
    } else {
      last.canBeEmpty_ = anyCanBeEmpty(last.compiled());
      ZU_TRY(last.addFirstOfElement(last.compiled()));
      path.pop();
    }
  }
  return ZuStatus::Success;
}

ZuStatus ZuProduction::addFirstOfElement(const ZuBNFElement* element) {
  if (failed(addFirstOfAlternatives(element))) firstList_.reset();
  // Success without a list would leave the production unfinished, and calculateFirst would push it
  // again without end. So an element that yields no token at all is a failure.
  return successIf(firstList_ != nullptr);
}

ZuStatus ZuProduction::addFirstOfAlternatives(const ZuBNFElement* alternatives) {
  for (const ZuBNFElement* first = alternatives; first; first = first->nextAlternative()) {
    for (const ZuBNFElement* item = first; item; item = item->nextInSequence()) {
      ZU_TRY(addFirstOfItem(*item));
      if (!item->isOptional()) break;
    }
  }
  return ZuStatus::Success;
}

ZuStatus ZuProduction::addFirstOfItem(const ZuBNFElement& item) {
  if (item.getBracket() != BracketType::None) return addFirstOfAlternatives(item.contents());
  ZuProduction* referred = item.nonTerminal();
  if (!referred) return addFirstToken(item.getTokenType(), item.getTokenStringPtr());
  // Returns at once if the list exists, as it does for starts that calculateFirst has already
  // finished; a direct call of addFirstOfElement may still have to make it.
  ZU_TRY(referred->calculateFirst());
  for (const ZuTokenNode* token = referred->firstList(); token; token = token->next()) {
    ZU_TRY(addFirstToken(token->getTokenType(), token->getTokenStringPtr()));
  }
  return ZuStatus::Success;
}

ZuStatus ZuProduction::addFirstToken(TokenCode type, const char* text) {
  if (firstList_) return firstList_->addToList(type, text);
  firstList_ = ZuTokenNode::create(type, text);
  return successIf(firstList_ != nullptr);
}

ZuStatus ZuProduction::createParseStates() {
  if (!top_) return ZuStatus::Failure;
  return top_->processTopLevel(compiled(), nullptr, top(), /*mustOccur=*/true, /*repeats=*/false);
}

}  // namespace zu
