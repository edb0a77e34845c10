#include "parser/grammar/backtrack_position.h"

namespace zu {

ZuBacktrackPosition::ZuBacktrackPosition(ZuToken* token, int16_t index, ZuScanner* literalScanner,
                                         ZuToken* literalToken, ZuParseStackNode* node,
                                         ZuParseState* state, ZuReduction* reduction,
                                         TokenCode tokenType, const char* text)
    : token_(token),
      literalScanner_(literalScanner),
      literalToken_(literalToken),
      node_(node),
      state_(state),
      reduction_(reduction),
      text_(text),
      tokenIndex_(index),
      tokenType_(tokenType) {}

ZuBacktrackPosition::~ZuBacktrackPosition() { deleteChain(older_, &ZuBacktrackPosition::older_); }

}  // namespace zu
