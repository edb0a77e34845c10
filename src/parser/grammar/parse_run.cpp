/*
 * Walks the state network of a grammar over the tokens of a lexer, with a stack of called
 * productions in place of recursion. Each round of the loop in parse chooses a transition for the
 * current token and takes it. While a choice is open, only decisions are recorded; a mismatch
 * takes the lexer, the stack and the loop records back to the newest choice together. Once the
 * oldest choice stands, the same loop follows the recorded decisions and builds the nodes.
 */
#include "parser/grammar/parse_run.h"

#include <algorithm>

#include "foundation/core/flags.h"

namespace zu {

// The goal is called like any other production, but with a null return state, so the loop ends
// when its return empties the stack.
ZuStatus ParseRun::parse(const ZuProduction& goal, ZuReduction** tree) {
  ZU_TRY(call(goal.top(), nullptr, goal.getNumber()));
  ZU_TRY(lexer_.nextToken(&tokenType_, &tokenText_));
  while (stack_) {
    const ZuStateTransition* transition = nullptr;
    ZU_TRY(choose(&transition));
    ZU_TRY(take(*transition));
  }
  *tree = root_;
  return ZuStatus::Success;
}

// Finds the transition to take next, if need be from an earlier choice.
ZuStatus ParseRun::choose(const ZuStateTransition** transition) {
  const ZuStateTransition* first = *transition = find(0);
  if (!first) {
    ZU_TRY(backtrack(transition));
  } else if (first->getDuplicate() && first->getTokenType() != TokenCode::LiteralContents) {
    // Decisions are read at the same duplicate transitions at which they were recorded, so both
    // walks stay in step, and one is used up at each.
    if (replaying()) {
      *transition = find(decisions_[replayed_++]);
    } else {
      ZU_TRY(recordChoice());
    }
  }
  if ((*transition)->getTokenType() == TokenCode::LiteralContents) return takeLiteralContents();
  return ZuStatus::Success;
}

// Null if there is no such transition, or if it would leave the goal before the end of the text.
const ZuStateTransition* ParseRun::find(int16_t alternative) const {
  ZuStateTransition* found = state_->others();
  if (!loopedIdly_) {
    static_cast<void>(state_->nextState(tokenType_, tokenText_, &found, alternative));
  }
  // Only the goal has no older node below it. If its return comes up before the end of the text,
  // the null sends choose into backtracking.
  const bool leavesGoal =
      found && found->getAction() == ActionType::ActionReturn && !stack_->older();
  return leavesGoal && tokenType_ != TokenCode::End ? nullptr : found;
}

// Once taken, the contents stay the token until it is shifted. The opening quote cannot be taken
// for them, as it would be lost.
ZuStatus ParseRun::takeLiteralContents() {
  if (tokenType_ == TokenCode::LiteralContents) return ZuStatus::Success;
  if (tokenType_ == TokenCode::LiteralQuote) return ZuStatus::Failure;
  tokenType_ = TokenCode::LiteralContents;
  return lexer_.getLiteralContents(&tokenText_);
}

ZuStatus ParseRun::take(const ZuStateTransition& transition) {
  switch (transition.getAction()) {
    case ActionType::ActionShift: return shift(transition.target());
    case ActionType::ActionCall:
      return call(transition.target(), transition.pushState(), transition.getProductionNumber());
    case ActionType::ActionEpsilon: return moveTo(transition.target());
    case ActionType::ActionReturn:
    case ActionType::ActionAccept: break;
  }
  return completeProduction();
}

ZuStatus ParseRun::moveTo(ZuParseState* state) {
  state_ = state;
  loopedIdly_ = false;
  if (!state->mayLoopIdly()) return ZuStatus::Success;
  // Only states passed since the last shift count, as a token consumed in between is progress. On
  // the second pass find skips the listed transitions and takes the others transition.
  loopedIdly_ = std::find(loops_.begin() + firstLoopAtToken_, loops_.end(), state) != loops_.end();
  return loopedIdly_ ? ZuStatus::Success : loops_.push(state);
}

ZuStatus ParseRun::shift(ZuParseState* target) {
  if (!speculating()) {
    auto* leaf = new ZuReduction(toNumber(tokenType_), tokenText_);
    // Appended before the checks, so that a leaf without its text already has an owner.
    children_->append(leaf);
    if (!leaf || !leaf->text()) return ZuStatus::Failure;
    loops_.clear();
  }
  // On speculation the older entries stay for restoreChoice, and the search starts behind them:
  // with 3 kept, at index 3.
  firstLoopAtToken_ = loops_.size();
  ZU_TRY(lexer_.nextToken(&tokenType_, &tokenText_));
  return moveTo(target);
}

ZuStatus ParseRun::call(ZuParseState* top, ZuParseState* returnState, int16_t production) {
  auto node = std::make_unique<ZuParseStackNode>(returnState, production, nullptr);
  if (!node) return ZuStatus::Failure;
  node->setPartialReduction(children_.release());
  node->setNextNode(stack_.release());
  stack_ = std::move(node);
  if (!speculating()) {
    children_ = std::make_unique<ChildList>();
    if (!children_) return ZuStatus::Failure;
  }
  return moveTo(top);
}

// The choices made in this production now stand, and must go before the stack node that they point
// to. Say the oldest choice lies in an expression, with decision 1, and a newer one in a term
// inside it, with decision 0. When the term completes, its choice is dropped but the 0 stays. When
// the expression completes, the replay starts with 1, 0.
ZuStatus ParseRun::completeProduction() {
  while (choice_ && choice_->getParseStackNode() == stack_.get()) {
    if (!choice_->older()) return startReplay();
    dropChoice();
  }
  ZuReduction* node = nullptr;
  if (!speculating()) ZU_TRY(parser_.reduce(stack_->getReduction(), children_->release(), &node));
  ZuParseState* returnState = stack_->returnState();
  popStack();
  // The loop above has settled the goal's choices, so the node was built here, or is null because
  // ReductProc gave none.
  if (!stack_) {
    root_ = node;
    return ZuStatus::Success;
  }
  if (node) children_->append(node);
  return moveTo(returnState);
}

// Both links are taken out of the node before it is deleted, as it owns them.
void ParseRun::popStack() {
  children_.reset(static_cast<ChildList*>(stack_->releasePartialReduction()));
  stack_.reset(stack_->releaseOlder());
}

ZuStatus ParseRun::recordChoice() {
  if (!speculating()) decisions_.clear();
  ZU_TRY(decisions_.push(0));

  std::unique_ptr<ZuToken> token;
  int16_t index = 0;
  std::unique_ptr<ZuScanner> literalScanner;
  auto literalToken = lexer_.tokenIsLiteral() ? std::make_unique<ZuToken>() : nullptr;
  if (lexer_.tokenIsLiteral() && !literalToken) return ZuStatus::Failure;
  ZU_TRY(lexer_.getPosition(OutPointer(token), &index, OutPointer(literalScanner),
                            literalToken.get()));

  // Where `new` finds no memory it does not evaluate the arguments, and the owners stay.
  std::unique_ptr<Choice> choice(new Choice(token.release(), index, literalScanner.release(),
                                            literalToken.release(), stack_.get(), state_,
                                            children_.get(), tokenType_, tokenText_));
  if (!choice || !choice->getTokenName()) return ZuStatus::Failure;
  choice->decisionCount = decisions_.size();
  choice->loopCount = loops_.size();
  choice->firstLoopAtToken = firstLoopAtToken_;
  choice->setNextPosition(choice_.release());
  choice_ = std::move(choice);
  return ZuStatus::Success;
}

// Goes back to the newest choice that has an alternative left. Without one, the parse has failed.
ZuStatus ParseRun::backtrack(const ZuStateTransition** transition) {
  for (; choice_; dropChoice()) {
    ZU_TRY(restoreChoice());
    choice_->setAlternative(choice_->getAlternative() + 1);
    *transition = find(choice_->getAlternative());
    if (*transition) {
      // Later decisions belong to the way given up. With 5 recorded and a count of 2, two stay,
      // and the second, this choice's own, gets the new number.
      decisions_.truncate(choice_->decisionCount);
      decisions_.back() = choice_->getAlternative();
      return ZuStatus::Success;
    }
  }
  parser_.parseFailed(tokenType_, tokenText_, stack_.get(), nullptr, state_->getTransitionList());
  return ZuStatus::Failure;
}

// Without a choice the walk builds nodes again. The production stays open, and decisions_ is kept
// for choose to read from index 0.
ZuStatus ParseRun::startReplay() {
  ZU_TRY(restoreChoice());
  dropChoice();
  replayed_ = 0;
  return ZuStatus::Success;
}

// The choice's node must still be on the stack, or the popping would run off its end. The popping
// also brings back the children that call had put away.
ZuStatus ParseRun::restoreChoice() {
  ZU_TRY(lexer_.setPosition(choice_->getToken(), choice_->getTokenIndex(),
                            choice_->getLiteralScanner(), choice_->getLiteralToken()));
  tokenType_ = choice_->getTokenType();
  tokenText_ = lexer_.text();
  while (stack_.get() != choice_->getParseStackNode()) popStack();
  state_ = choice_->getParseState();
  loops_.truncate(choice_->loopCount);
  firstLoopAtToken_ = choice_->firstLoopAtToken;
  loopedIdly_ = false;
  return ZuStatus::Success;
}

// The cast holds because recordChoice links only objects of type Choice.
void ParseRun::dropChoice() { choice_.reset(static_cast<Choice*>(choice_->releaseOlder())); }

}  // namespace zu
