/*
 * Builds and matches the lists of ways out of a parse state. create makes a single transition, and
 * appendTransition starts a list with it or passes it to addToListEnd, which uses match to set the
 * duplicate marks. Both copy methods take this route as well. A node owns the one behind it, while
 * previous_ and the state pointers only refer.
 */
#include "parser/grammar/state_transition.h"

#include <utility>

#include "foundation/core/scope_exit.h"
#include "parser/grammar/token_node.h"

namespace zu {
namespace {

// Whether a terminal stands for the given quote around a literal.
bool standsForQuote(TokenCode terminal, char quote) {
  return terminal == TokenCode::LiteralQuote ||
         (terminal == TokenCode::Backquote && quote == '`') ||
         (terminal == TokenCode::DoubleQuote && quote == '"') ||
         (terminal == TokenCode::SingleQuote && quote == '\'');
}

}  // namespace

std::unique_ptr<ZuStateTransition> ZuStateTransition::create(ActionType action,
                                                             ZuParseState* target, TokenCode type,
                                                             const char* text) {
  auto transition = std::make_unique<ZuStateTransition>();
  if (!transition || failed(transition->setTokenString(text))) return nullptr;
  transition->action_ = action;
  transition->target_ = target;
  transition->type_ = type;
  return transition;
}

ZuStatus ZuStateTransition::match(TokenCode type, const char* text) const {
  if (type_ == TokenCode::LiteralContents) return ZuStatus::Success;
  // A quote without text becomes a zero character, which only a LiteralQuote terminal accepts. For
  // a double quote, both LiteralQuote and DoubleQuote match.
  if (type == TokenCode::LiteralQuote) return successIf(standsForQuote(type_, text ? *text : '\0'));
  return successIf(terminalCovers(type_, text_.get(), type, text));
}

ZuStatus ZuStateTransition::addToListEnd(ZuStateTransition* transition) {
  for (ZuStateTransition* listed = this; listed; listed = listed->next()) {
    // The test runs one way, from the listed transition to the new one. A listed word without text
    // matches a new word "x" and both are marked; in the opposite order neither is.
    if (succeeded(listed->match(transition->type_, transition->text_.get()))) {
      listed->duplicate_ = transition->duplicate_ = true;
    }
    transition->previous_ = listed;
  }
  transition->previous_->next_.reset(transition);
  return ZuStatus::Success;
}

ZuStatus ZuStateTransition::copyList(ZuStateTransition** out) const {
  std::unique_ptr<ZuStateTransition> list;
  for (const ZuStateTransition* source = this; source; source = source->next()) {
    auto copy = create(source->action_, source->target_, source->type_, source->text_.get());
    if (!copy) return ZuStatus::Failure;
    // duplicate_ is left out on purpose of the list: appending sets it afresh, so a copy that
    // starts behind the other transition on a token does not inherit its mark.
    copy->pushState_ = source->pushState_;
    copy->productionNumber_ = source->productionNumber_;
    ZU_TRY(appendTransition(list, std::move(copy)));
  }
  *out = list.release();
  return ZuStatus::Success;
}

ZuStatus ZuStateTransition::copyListOthers(ZuParseState* target, ZuStateTransition** list) const {
  std::unique_ptr<ZuStateTransition> grown(*list);
  // Ownership goes back to the caller on failure too, with the epsilons appended so far still in
  // the list.
  const ScopeExit handBack([&] { *list = grown.release(); });
  for (const ZuStateTransition* source = this; source; source = source->next()) {
    ZU_TRY(appendTransition(
        grown, create(ActionType::ActionEpsilon, target, source->type_, source->text_.get())));
  }
  return ZuStatus::Success;
}

ZuStatus appendTransition(std::unique_ptr<ZuStateTransition>& list,
                          std::unique_ptr<ZuStateTransition> transition) {
  if (!transition) return ZuStatus::Failure;
  if (list) return list->addToListEnd(transition.release());
  list = std::move(transition);
  return ZuStatus::Success;
}

}  // namespace zu
