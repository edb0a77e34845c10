/*
 * Compiles the elements of a production into a network of states, and finds the transition for a
 * token in it. processTopLevel builds each alternative through addAlternative and
 * processAlternation, down to single elements, and a bracket leads back into processTopLevel. An
 * alternative gets an entry state of its own, and the state before it then copies the tokens on
 * which it can begin. Those copies are why the order counts: what follows must be built before its
 * tokens are copied.
 */
#include "parser/grammar/parse_state.h"

#include <utility>

#include "parser/grammar/production.h"

namespace zu {

ZuStatus ZuParseState::nextState(TokenCode type, const char* text, ZuStateTransition** out,
                                 int16_t alternative) const {
  // The number goes down only at a match. With two matching transitions, 0 and 1 give those two, 2
  // gives the others transition, and 3 gives null, which tells the caller that no alternative is
  // left.
  int toSkip = transitions_ ? alternative : 0;
  for (ZuStateTransition* listed = transitions_.get(); listed; listed = listed->next()) {
    if (succeeded(listed->match(type, text)) && toSkip-- == 0) return followLink(listed, out);
  }
  return followLink(toSkip == 0 ? others() : nullptr, out);
}

void ZuParseState::addTransition(ZuStateTransition* transition) {
  static_cast<void>(appendTransition(transitions_, std::unique_ptr<ZuStateTransition>(transition)));
}

ZuStatus ZuParseState::processTopLevel(const ZuBNFElement* alternatives, ZuParseState* exit,
                                       ZuParseState* chain, bool mustOccur, bool repeats) {
  if (!mustOccur) ZU_TRY(leadOthersTo(exit));

  // A repetition comes back to this state where it can. One that must occur needs a twin of it that
  // can be left. So does one that can be empty, or this state would copy its own transitions.
  const bool idle = repeats && anyCanBeEmpty(alternatives);
  const bool needsTwin = repeats && (mustOccur || idle);
  ZuParseState* end = repeats ? this : exit;
  if (needsTwin) ZU_TRY(followLink(chain->addNewState(), &end));

  for (const ZuBNFElement* first = alternatives; first; first = first->nextAlternative()) {
    ZU_TRY(addAlternative(first, end, chain));
  }
  if (!needsTwin) return ZuStatus::Success;
  end->mayLoopIdly_ = idle;
  // Copied only now that all alternatives are in. The twin thus repeats on the same tokens as this
  // state, but can also be left through its others transition.
  if (transitions_) ZU_TRY(transitions_->copyList(OutPointer(end->transitions_)));
  return end->leadOthersTo(exit);
}

ZuStatus ZuParseState::processAlternation(const ZuBNFElement* first, ZuParseState* exit,
                                          ZuParseState* chain) {
  ZuParseState* before = this;
  // Each element fills the state before it and leads to a new, still empty one, which the next
  // element fills. The last leads to the exit.
  for (const ZuBNFElement* element = first; element; element = element->nextInSequence()) {
    ZuParseState* after = exit;
    if (element->nextInSequence()) ZU_TRY(followLink(chain->addNewState(), &after));
    ZU_TRY(before->processSequentialElement(element, after, chain));
    before = after;
  }
  return ZuStatus::Success;
}

ZuStatus ZuParseState::processSequentialElement(const ZuBNFElement* element, ZuParseState* exit,
                                                ZuParseState* chain) {
  if (element->getBracket() != BracketType::None) {
    const bool repeats =
        element->getBracket() == BracketType::Group && element->getClosure() != ClosureType::Once;
    return processTopLevel(element->contents(), exit, chain, !element->isOptional(), repeats);
  }
  // A shift or a call needs a state to go on from, so a null exit becomes a state whose only way
  // is the return.
  if (!exit) {
    ZU_TRY(followLink(chain->addNewState(), &exit));
    ZU_TRY(exit->leadOthersTo(nullptr));
  }
  if (element->nonTerminal()) return addCalls(*element->nonTerminal(), exit);
  transitions_ = ZuStateTransition::create(ActionType::ActionShift, exit, element->getTokenType(),
                                           element->getTokenStringPtr());
  return successIf(transitions_ != nullptr);
}

// The chain is only there to own the states, so a new one goes in right behind its head.
ZuParseState* ZuParseState::addNewState() {
  auto state = std::make_unique<ZuParseState>();
  if (!state) return nullptr;
  state->next_ = std::move(next_);
  next_ = std::move(state);
  return next_.get();
}

ZuStatus ZuParseState::leadOthersTo(ZuParseState* exit) {
  const ActionType action = exit ? ActionType::ActionEpsilon : ActionType::ActionReturn;
  others_ = ZuStateTransition::create(action, exit);
  return successIf(others_ != nullptr);
}

// An alternative is entered on its first tokens and, where it begins with optional items, on the
// tokens that follow them.
ZuStatus ZuParseState::addAlternative(const ZuBNFElement* first, ZuParseState* exit,
                                      ZuParseState* chain) {
  ZuParseState* entry = chain->addNewState();
  if (!entry) return ZuStatus::Failure;
  ZU_TRY(entry->processAlternation(first, exit, chain));
  ZU_TRY(addEpsilons(*entry, entry));

  // Optional items at the start are passed through others transitions. For `[a] [b] c` the entry
  // lists a, the second state b and the third c. This state leads a to the entry, and both b and c
  // to the second state, which passes c on to the third.
  ZuParseState* second = entry->othersTarget();
  for (const ZuParseState* later = second; later; later = later->othersTarget()) {
    ZU_TRY(addEpsilons(*later, second));
  }
  return ZuStatus::Success;
}

ZuStatus ZuParseState::addEpsilons(const ZuParseState& onTokensOf, ZuParseState* target) {
  if (!onTokensOf.transitions_) return ZuStatus::Success;
  // The call gets the present head and may change it. relink lets go of the old pointer without
  // deleting it, as the new head can be the same node.
  ZuStateTransition* list = transitions_.get();
  const ZuStatus status = onTokensOf.transitions_->copyListOthers(target, &list);
  relink(transitions_, list);
  return status;
}

// Adds one call for each token on which the production can begin, so its first list must be
// complete by now. All of them enter the same top state and come back to the exit. An empty list
// adds nothing, and still succeeds.
ZuStatus ZuParseState::addCalls(const ZuProduction& production, ZuParseState* exit) {
  for (const ZuTokenNode* token = production.firstList(); token; token = token->next()) {
    auto call = ZuStateTransition::create(ActionType::ActionCall, production.top(),
                                          token->getTokenType(), token->getTokenStringPtr());
    if (!call) return ZuStatus::Failure;
    call->setPushState(exit);
    call->setProductionNumber(production.getNumber());
    ZU_TRY(appendTransition(transitions_, std::move(call)));
  }
  return ZuStatus::Success;
}

// Null for a return too, which ends the walk over optional items in addAlternative.
ZuParseState* ZuParseState::othersTarget() const {
  return others_ && others_->getAction() == ActionType::ActionEpsilon ? others_->target() : nullptr;
}

}  // namespace zu
