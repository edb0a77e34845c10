#include "parser/grammar/bnf_element.h"

#include "foundation/core/bytes.h"

namespace zu {

ZuBNFElement::~ZuBNFElement() {
  deleteChain(nextInSequence_, &ZuBNFElement::nextInSequence_);
  deleteChain(nextAlternative_, &ZuBNFElement::nextAlternative_);
}

void ZuBNFElement::getTokenString(char* buffer) const {
  BUTSTCPY(buffer, text_.get() ? text_.get() : "");
}

void ZuBNFElement::addToSequentialEnd(ZuBNFElement* element) {
  if (!element) return;
  element->previousInSequence_ = appendToChain(this, &ZuBNFElement::nextInSequence_, element);
}

void ZuBNFElement::addToAlternationEnd(ZuBNFElement* element) {
  if (!element) return;
  element->previousAlternative_ = appendToChain(this, &ZuBNFElement::nextAlternative_, element);
}

}  // namespace zu
