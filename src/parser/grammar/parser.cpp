/*
 * Holds a compiled grammar with its keywords, and runs each parse with a new lexer and a new
 * ParseRun. init has to succeed before changeGoal or parse can. During a parse the run comes back
 * here, to reduce for each node and to parseFailed for a mismatch, and these call the procedures
 * that a driver may override.
 */
#include "parser/grammar/parser.h"

#include <utility>

#include "foundation/core/flags.h"
#include "foundation/errors/error_keeper.h"
#include "parser/grammar/parse_run.h"

namespace zu {
namespace {

bool outOfMemory() {
  const ZuErrorList* errors = ZuErrorKeeper::currentList();
  return errors && errors->outOfMemory();
}

}  // namespace

// The status is dropped here, and ok() tells the outcome.
ZuParser::ZuParser(const void* grammarTable, const void* keywordTable, zuCPType kind) {
  static_cast<void>(init(grammarTable, keywordTable, kind));
}

ZuParser::ZuParser(const resourceElement* grammar, uint16_t grammarCount,
                   const resourceElement* keywords, uint16_t keywordCount, zuCPType kind) {
  static_cast<void>(init(grammar, grammarCount, keywords, keywordCount, kind));
}

ZuStatus ZuParser::init(const void* grammarTable, const void* keywordTable, zuCPType kind) {
  grammar_.reset();
  keywords_.reset();
  auto keywords = std::make_unique<ZuKeywordList>();
  if (!keywords) return ZuStatus::Failure;
  ZU_TRY(keywords->init(keywordTable));
  auto grammar = std::make_unique<ZuGrammar>(grammarTable, keywords.get(), kind);
  if (!grammar || !grammar->ok()) return ZuStatus::Failure;
  // Stored only after both have succeeded, so there is never one without the other. The move keeps
  // the list at the address that the grammar was given.
  keywords_ = std::move(keywords);
  grammar_ = std::move(grammar);
  return ZuStatus::Success;
}

ZuStatus ZuParser::init(const resourceElement* grammar, uint16_t grammarCount,
                        const resourceElement* keywords, uint16_t keywordCount, zuCPType kind) {
  // Cleared here as well, since a failure to pack a table returns before the other init runs.
  grammar_.reset();
  keywords_.reset();
  Buffer<char> grammarTable;
  Buffer<char> keywordTable;
  ZU_TRY(packTable({grammar, grammarCount}, &grammarTable));
  ZU_TRY(packTable({keywords, keywordCount}, &keywordTable));
  return init(grammarTable.data(), keywordTable.data(), kind);
}

ZuStatus ZuParser::changeGoal(const char* name) {
  return grammar_ ? grammar_->changeGoal(name) : ZuStatus::Failure;
}

ZuStatus ZuParser::parse(const char* text, ZuReduction** tree, zuCPType kind) {
  if (!grammar_) {
    *tree = nullptr;
    return ZuStatus::Failure;
  }
  ZuProduction* goal = nullptr;
  ZU_TRY(grammar_->getParseTable(&goal));
  ZuLexer lexer(text, kind, keywords_.get());
  // The settings are kept in the parser and given to each lexer before its first token, so a
  // change counts from the next parse on.
  lexer.getScanner()->quoteChars = quotes_;
  ZU_TRY(lexer.setValidChars(firstChars_.get(), middleChars_.get(), wordChars_.get()));
  return ParseRun(*this, lexer).parse(*goal, tree);
}

ZuReduction* ZuParser::ReductProc(short production, ZuReduction* firstChild) {
  auto* node = new ZuReduction(production, nullptr);
  nodeLacksMemory_ = !node;
  // Takes the children when there is no node, as the procedure has to take them over in either
  // case.
  ZuReduction discarded;
  static_cast<void>((node ? *node : discarded).addChild(firstChild));
  return node;
}

ZuStatus ZuParser::reduce(int16_t production, ZuReduction* firstChild, ZuReduction** node) {
  nodeLacksMemory_ = false;
  *node = ReductProc(production, firstChild);
  // A null node alone is no failure. The flag is set only by the ReductProc above, so for an
  // override the error list has to tell of missing memory.
  return successIf(*node || !(nodeLacksMemory_ || outOfMemory()));
}

int ZuParser::FailProc(short, const char*, short, const char*, ZuStateTransition*) { return 1; }

void ZuParser::parseFailed(TokenCode tokenType, const char* text, const ZuParseStackNode* stack,
                           const ZuBacktrackPosition* position, ZuStateTransition* expected) {
  const ZuParseStackNode* floor = position ? position->getParseStackNode() : nullptr;
  Buffer<int16_t> open;
  // Gathered from the innermost production outwards and then popped from the back: term,
  // expression, goal are reported as goal, expression, term. If the buffer cannot grow, nothing is
  // reported.
  for (const ZuParseStackNode* node = stack; node && node != floor; node = node->older()) {
    if (failed(open.push(node->getReduction()))) return;
  }
  for (; !open.empty(); open.pop()) {
    const char* name = grammar_ ? grammar_->productions()->numberToName(open.back()) : nullptr;
    if (FailProc(toNumber(tokenType), text, open.back(), name, expected) != 0) return;
  }
}

}  // namespace zu
