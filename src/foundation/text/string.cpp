/*
 * Gives ZuString its buffer initialisations with a kind and its removal of SQL comments, which
 * takes one pass over the text for each syntax.
 */
#include "foundation/text/string.h"

namespace zu {
namespace {

struct CommentSyntax {
  std::string_view opening;
  std::string_view closing;
  bool keepsClosing;
};

constexpr CommentSyntax kComments[] = {{"--", "\n", true}, {"/*", "*/", false}};

// The offset after the comment that starts here. One that is not closed takes the rest of the text.
uint32_t commentEnd(const ZuSubString& text, uint32_t start, const CommentSyntax& syntax) {
  const uint32_t closing = text.findSubString(syntax.closing, start + syntax.opening.size());
  if (closing == text.length() || syntax.keepsClosing) return closing;
  return closing + syntax.closing.size();
}

}  // namespace

void ZuString::initializeWithBuffer(char* buffer, uint32_t capacity, zuCPType kind,
                                    uint32_t length) {
  initializeWithBuffer(buffer, capacity, length);
  // Set last, because the call above makes the kind the locale's.
  kind_ = kind;
}

void ZuString::initializeTakeBuffer(char* buffer, uint32_t capacity, zuCPType kind,
                                    uint32_t length) {
  initializeTakeBuffer(buffer, capacity, length);
  kind_ = kind;
}

ZuStatus ZuString::removeComments() {
  for (const CommentSyntax& syntax : kComments) {
    uint32_t start = 0;
    // The start is not moved on, since the text after the removed comment now stands there.
    while ((start = findSubString(syntax.opening, start)) < length_) {
      ZU_TRY(replace(start, commentEnd(*this, start, syntax) - start, {}));
    }
  }
  return ZuStatus::Success;
}

}  // namespace zu
