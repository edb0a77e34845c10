#pragma once

#include <cstdint>

#include "foundation/core/export.h"
#include "foundation/core/object.h"
#include "foundation/core/status.h"
#include "parser/grammar/optional_text.h"
#include "parser/grammar/token_code.h"

namespace zu {

// A node of a parse tree: a production with its number, or a token with its code and text. It owns
// its children, but not its siblings.
class ZU_API ZuReduction : public ZuObject {
 public:
  ZuReduction() = default;

  // The text may be null, and is null without memory.
  ZuReduction(int16_t number, const char* text)
      : number_(number), terminal_(number != 0 && number < kFirstProductionNumber), text_(text) {}

  // Deletes the subtree from the leaves up, and joins the neighbours. A first child leaves the
  // next one in its place.
  ~ZuReduction() override;

  bool terminal() const { return terminal_; }
  void setTerminal(bool terminal) { terminal_ = terminal; }

  int16_t reductNumber() const { return number_; }
  void setReductNumber(int16_t number) {
    number_ = number;
    terminal_ = number < kFirstProductionNumber;
  }

  const char* text() const { return text_.get(); }
  ZuStatus setString(const char* text) { return text_.assign(text); }

  ZuReduction* parent() const { return parent_; }
  ZuReduction* firstChild() const { return child_; }
  ZuReduction* nextSibling() const { return next_; }
  ZuReduction* previousSibling() const { return previous_; }

  // These succeed also when the result is null.
  ZuStatus getParent(ZuReduction** out) const { return store(parent_, out); }
  ZuStatus getChild(ZuReduction** out) const { return store(child_, out); }
  ZuStatus getNextSibling(ZuReduction** out) const { return store(next_, out); }
  ZuStatus getPrevSibling(ZuReduction** out) const { return store(previous_, out); }

  // The root of the tree.
  ZuStatus getGoal(ZuReduction** out);

  // Always gives null.
  ZuStatus getNextReduction(ZuReduction** out) const { return store(nullptr, out); }

  // Each sets this one link, and neither deletes nor changes another node.
  ZuStatus setParent(ZuReduction* node) { return store(node, &parent_); }
  ZuStatus setChild(ZuReduction* node) { return store(node, &child_); }
  ZuStatus setNextSibling(ZuReduction* node) { return store(node, &next_); }
  ZuStatus setPrevSibling(ZuReduction* node) { return store(node, &previous_); }

  // Takes the node, and any siblings behind it, as the last children. Null is ignored.
  ZuStatus addChild(ZuReduction* child);

 private:
  friend class ChildList;

  static ZuStatus store(ZuReduction* node, ZuReduction** link) {
    *link = node;
    return ZuStatus::Success;
  }

  void linkChildAfter(ZuReduction* last, ZuReduction* child);

  int16_t number_ = 0;
  bool terminal_ = false;
  OptionalText text_;
  ZuReduction* parent_ = nullptr;
  ZuReduction* child_ = nullptr;
  ZuReduction* next_ = nullptr;
  ZuReduction* previous_ = nullptr;
};

}  // namespace zu
