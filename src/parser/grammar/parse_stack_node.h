#pragma once

#include <cstdint>
#include <memory>

#include "foundation/core/export.h"
#include "foundation/core/object.h"
#include "foundation/core/status.h"
#include "parser/grammar/links.h"
#include "parser/grammar/parse_state.h"
#include "parser/grammar/reduction.h"

namespace zu {

// A production that has been called and has not yet returned. It owns the partial reduction, which
// holds what the caller has built so far, and the older nodes of the stack.
class ZU_API ZuParseStackNode : public ZuObject {
 public:
  ZuParseStackNode() = default;
  ZuParseStackNode(ZuParseState* returnState, int16_t production, ZuReduction* partial)
      : returnState_(returnState), production_(production), partial_(partial) {}
  ~ZuParseStackNode() override;

  // The number of the production.
  int16_t getReduction() const { return production_; }

  ZuParseState* returnState() const { return returnState_; }
  ZuStatus getParseState(ZuParseState** out) const { return followLink(returnState_, out); }

  ZuStatus getPartialReduction(ZuReduction** out) const { return followLink(partial_.get(), out); }
  void setPartialReduction(ZuReduction* partial) { relink(partial_, partial); }
  ZuReduction* releasePartialReduction() { return partial_.release(); }

  ZuParseStackNode* older() const { return older_.get(); }
  ZuStatus getNextNode(ZuParseStackNode** out) const { return followLink(older(), out); }
  void setNextNode(ZuParseStackNode* node) { relink(older_, node); }
  ZuParseStackNode* releaseOlder() { return older_.release(); }

  // From this node down, the one that lies directly on the given one, or null. The bottom node
  // lies on null.
  ZuParseStackNode* getNodeBefore(const ZuParseStackNode* node);

 private:
  ZuParseState* returnState_ = nullptr;
  int16_t production_ = 0;
  std::unique_ptr<ZuReduction> partial_;
  std::unique_ptr<ZuParseStackNode> older_;
};

}  // namespace zu
