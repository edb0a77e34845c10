#pragma once

#include <cstdint>
#include <memory>

#include "foundation/core/export.h"
#include "foundation/core/object.h"
#include "foundation/core/status.h"
#include "parser/grammar/bnf_element.h"
#include "parser/grammar/links.h"
#include "parser/grammar/state_transition.h"
#include "parser/grammar/token_code.h"

namespace zu {

// A state in the network that a production is compiled into. It owns its transitions and the rest
// of its chain, so that a production's top state owns the whole network.
class ZU_API ZuParseState : public ZuObject {
 public:
  ~ZuParseState() override { deleteChain(next_, &ZuParseState::next_); }

  // Of the transitions that match the token, the one with this number, counted from 0. After them
  // comes the others transition; without a list, that answers for every number.
  ZuStatus nextState(TokenCode type, const char* text, ZuStateTransition** out,
                     int16_t alternative) const;

  ZuStateTransition* getTransitionList() const { return transitions_.get(); }
  void addTransition(ZuStateTransition* transition);

  // What is taken when no listed transition applies.
  ZuStateTransition* others() const { return others_.get(); }
  void setOthersState(ZuStateTransition* transition) { relink(others_, transition); }

  // Whether a repetition comes back to this state, and can do so without consuming a token. Its
  // others transition leaves the repetition.
  bool mayLoopIdly() const { return mayLoopIdly_; }

  ZuStatus getNextState(ZuParseState** out) const { return followLink(next_.get(), out); }
  ZuStatus getPrevState(ZuParseState** out) const { return followLink(previous_, out); }
  void setNextState(ZuParseState* state) { relink(next_, state); }
  void setPrevState(ZuParseState* state) { previous_ = state; }
  void addToListEnd(ZuParseState* state) { appendToChain(this, &ZuParseState::next_, state); }

  // Each builds the way from this state to the exit: through one of several alternatives, through
  // a sequence, and through one element. A null exit returns from the production. New states join
  // the chain, and stay there after a failure.
  ZuStatus processTopLevel(const ZuBNFElement* alternatives, ZuParseState* exit,
                           ZuParseState* chain, bool mustOccur, bool repeats);
  ZuStatus processAlternation(const ZuBNFElement* first, ZuParseState* exit, ZuParseState* chain);
  ZuStatus processSequentialElement(const ZuBNFElement* element, ZuParseState* exit,
                                    ZuParseState* chain);

 private:
  ZuParseState* addNewState();
  ZuStatus leadOthersTo(ZuParseState* exit);
  ZuStatus addAlternative(const ZuBNFElement* first, ZuParseState* exit, ZuParseState* chain);
  ZuStatus addEpsilons(const ZuParseState& onTokensOf, ZuParseState* target);
  ZuStatus addCalls(const ZuProduction& production, ZuParseState* exit);
  ZuParseState* othersTarget() const;

  std::unique_ptr<ZuStateTransition> transitions_;
  std::unique_ptr<ZuStateTransition> others_;
  std::unique_ptr<ZuParseState> next_;
  ZuParseState* previous_ = nullptr;  // the compiler leaves this unset
  bool mayLoopIdly_ = false;
};

}  // namespace zu
