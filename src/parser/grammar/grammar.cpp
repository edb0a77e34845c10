#include "parser/grammar/grammar.h"

#include <cstring>

#include "foundation/text/ascii.h"

namespace zu {
namespace {

constexpr const char* kDefaultGoal = "goal";

bool isReference(const ZuBNFElement& element) {
  const char* text = element.getTokenStringPtr();
  return element.getTokenType() == TokenCode::Word && !element.getLiteral() && text &&
         isAsciiLower(*text);
}

template <typename Step>
ZuStatus forEachProduction(ZuProduction* production, Step step) {
  for (; production; production = production->next()) ZU_TRY(step(*production));
  return ZuStatus::Success;
}

}  // namespace

ZuGrammar::ZuGrammar(const void* table, ZuKeywordList* keywords, zuCPType kind)
    : kind_(kind), keywords_(keywords) {
  static_cast<void>(compile(table));
}

ZuGrammar::ZuGrammar(const resourceElement* elements, uint16_t count, ZuKeywordList* keywords,
                     zuCPType kind)
    : kind_(kind), keywords_(keywords) {
  Buffer<char> table;
  if (succeeded(packTable({elements, count}, &table))) static_cast<void>(compile(table.data()));
}

ZuStatus ZuGrammar::compile(const void* table) {
  ok_ = false;
  goal_ = nullptr;
  productions_.reset();

  // In a production, case is what tells the keyword FROM from the name of the production `from`.
  if (keywords_) ZU_TRY(keywords_->setCaseSensitiveCompare(true));
  ZU_TRY(compGoal(static_cast<const char*>(table)));
  if (keywords_) ZU_TRY(keywords_->setCaseSensitiveCompare(false));
  ZU_TRY(createParseTree());
  ok_ = true;
  return ZuStatus::Success;
}

ZuStatus ZuGrammar::compGoal(const char* table) {
  ZuProduction* last = nullptr;
  TableReader reader(table);
  for (TableRecord record; reader.read(&record);) {
    ZuLexer lexer(record.text.data(), kind_, keywords_);
    lexer.setLiteralQuoteChars(0, 0, 0);
    ZuProduction* production = nullptr;
    ZU_TRY(compReduct(&lexer, &production));
    production->setNumber(record.value);
    if (productions_) {
      (last ? last : productions())->addToEnd(production);
    } else {
      productions_.reset(production);
    }
    last = production;
  }
  return last ? resolveNonTerminals() : ZuStatus::Failure;
}

ZuStatus ZuGrammar::resolveNonTerminals() {
  return forEachProduction(productions(), [this](const ZuProduction& production) {
    return production.compiled() ? resolve(production.compiled()) : ZuStatus::Failure;
  });
}

ZuStatus ZuGrammar::resolve(ZuBNFElement* alternatives) {
  for (ZuBNFElement* first = alternatives; first; first = first->nextAlternative()) {
    for (ZuBNFElement* item = first; item; item = item->nextInSequence()) {
      ZU_TRY(resolve(item->contents()));
      if (!isReference(*item)) continue;
      ZuProduction* referred = nullptr;
      ZU_TRY(getNonTerminalProduction(item->getTokenStringPtr(), &referred));
      item->setNonTerminal(referred);
    }
  }
  return ZuStatus::Success;
}

ZuStatus ZuGrammar::getNonTerminalProduction(const char* name, ZuProduction** out) const {
  for (ZuProduction* production = productions(); production; production = production->next()) {
    if (std::strcmp(production->name(), name) == 0) return followLink(production, out);
  }
  return ZuStatus::Failure;
}

ZuStatus ZuGrammar::calculateFirst() {
  return forEachProduction(productions(), [](ZuProduction& each) { return each.calculateFirst(); });
}

ZuStatus ZuGrammar::createParseTree() {
  ZU_TRY(calculateFirst());
  ZU_TRY(forEachProduction(productions(),
                           [](ZuProduction& each) { return each.createParseStates(); }));
  return findGoal(&goal_);
}

ZuStatus ZuGrammar::findGoal(ZuProduction** out) const {
  return getNonTerminalProduction(goalName_.get() ? goalName_.get() : kDefaultGoal, out);
}

ZuStatus ZuGrammar::changeGoal(const char* name) {
  ZU_TRY(goalName_.assign(name));
  return findGoal(&goal_);
}

}  // namespace zu
