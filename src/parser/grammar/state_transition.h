#pragma once

#include <cstdint>
#include <memory>

#include "foundation/core/export.h"
#include "foundation/core/object.h"
#include "foundation/core/status.h"
#include "parser/grammar/links.h"
#include "parser/grammar/optional_text.h"
#include "parser/grammar/token_code.h"

namespace zu {

class ZuParseState;

enum class ActionType {
  ActionCall = 0,  // enters a production, without consuming the token
  ActionReturn = 1,
  ActionShift = 2,    // consumes the token
  ActionEpsilon = 3,  // only moves to another state
  ActionAccept = 4,
};

// A way out of a parse state, and the token that it is taken on. It owns the rest of its list, but
// no state.
class ZU_API ZuStateTransition : public ZuObject {
 public:
  ZuStateTransition() = default;
  ~ZuStateTransition() override { deleteChain(next_, &ZuStateTransition::next_); }

  // A complete transition, or null.
  static std::unique_ptr<ZuStateTransition> create(ActionType action, ZuParseState* target,
                                                   TokenCode type = TokenCode::None,
                                                   const char* text = nullptr);

  TokenCode getTokenType() const { return type_; }
  void setTokenType(TokenCode type) { type_ = type; }

  // The text that a word must have, if any. For other tokens it is only information.
  const char* getTokenStringPtr() const { return text_.get(); }
  ZuStatus setTokenString(const char* text) { return text_.assign(text); }

  ActionType getAction() const { return action_; }
  void setAction(ActionType action) { action_ = action; }

  // Where the parse goes on; for a call, that is the top state of the production.
  ZuParseState* target() const { return target_; }
  ZuStatus getNextParseState(ZuParseState** out) const { return followLink(target_, out); }
  void setNextParseState(ZuParseState* state) { target_ = state; }

  // For a call: where the parse goes on after the production has returned, and its number.
  ZuParseState* pushState() const { return pushState_; }
  ZuStatus getPushState(ZuParseState** out) const { return followLink(pushState_, out); }
  void setPushState(ZuParseState* state) { pushState_ = state; }
  int16_t getProductionNumber() const { return productionNumber_; }
  void setProductionNumber(int16_t number) { productionNumber_ = number; }

  // Whether the list has another transition on the same token. Only then does the parser backtrack.
  bool getDuplicate() const { return duplicate_; }
  void setDuplicate(bool duplicate) { duplicate_ = duplicate; }

  ZuStateTransition* previous() const { return previous_; }
  ZuStateTransition* next() const { return next_.get(); }
  ZuStatus getNextTransition(ZuStateTransition** out) const { return followLink(next(), out); }
  void setNextTransition(ZuStateTransition* transition) { relink(next_, transition); }
  void setPrevTransition(ZuStateTransition* transition) { previous_ = transition; }

  // Success when the transition is taken on this token.
  ZuStatus match(TokenCode type, const char* text) const;

  // Takes the transition over. It and those in the list that match its token become duplicates.
  ZuStatus addToListEnd(ZuStateTransition* transition);

  // A copy of the list from here on, which the caller owns.
  ZuStatus copyList(ZuStateTransition** out) const;

  // For each transition from here on, appends an epsilon on the same token to another list. A null
  // list is started, and is then the caller's.
  ZuStatus copyListOthers(ZuParseState* target, ZuStateTransition** list) const;

 private:
  TokenCode type_ = TokenCode::None;
  int16_t productionNumber_ = 0;
  ActionType action_ = ActionType::ActionEpsilon;
  bool duplicate_ = false;
  OptionalText text_;
  ZuParseState* target_ = nullptr;
  ZuParseState* pushState_ = nullptr;
  ZuStateTransition* previous_ = nullptr;
  std::unique_ptr<ZuStateTransition> next_;
};

// As addToListEnd, for a list that may be empty. A null transition is a failure.
ZU_API ZuStatus appendTransition(std::unique_ptr<ZuStateTransition>& list,
                                 std::unique_ptr<ZuStateTransition> transition);

}  // namespace zu
