#pragma once

// Editors that rewrite a string in place, from front to back. The editor is a view of the rest of
// the text, which is yet to be read; output goes in front of it:
//
//   | output | gap | rest |
//
// The target must outlive the editor, and is whole again only when the editor has gone.

#include <cstdint>

#include "foundation/core/export.h"
#include "foundation/core/status.h"
#include "foundation/text/string.h"

namespace zu {

template <typename Unit>
class ZU_API BasicReplaceString : public SubStringOf<Unit> {
 public:
  // Without a target there is no room for any output.
  BasicReplaceString() = default;
  explicit BasicReplaceString(StringOf<Unit>* target);
  BasicReplaceString(const BasicReplaceString&) = delete;
  BasicReplaceString& operator=(const BasicReplaceString&) = delete;

  // Closes the gap. Writes no terminator.
  ~BasicReplaceString() override;

  // Take units from the front of the rest, and drop them or pass them on to the output.
  void skip(uint32_t count);
  void keep(uint32_t count);

  // Writes output. The text may lie anywhere, also in the rest or in the output.
  ZuStatus concat(const Unit* text, uint32_t length);

 protected:
  ZuStatus addQuoted(const Unit* text, uint32_t length, Unit quote);

 private:
  using SubStringOf<Unit>::data_;
  using SubStringOf<Unit>::length_;

  void write(const Unit* text, uint32_t length);
  ZuStatus widenGap(uint64_t size, const Unit** text);

  StringOf<Unit>* target_ = nullptr;
  uint32_t writePosition_ = 0;
  uint32_t readOffset_ = 0;
};

extern template class BasicReplaceString<char>;
extern template class BasicReplaceString<char16_t>;

class ZU_API ZuReplaceString : public BasicReplaceString<char> {
 public:
  using BasicReplaceString::BasicReplaceString;
  ZuReplaceString() = default;
  explicit ZuReplaceString(zuCPType kind) { kind_ = kind; }

  // Writes the text in quotes, with the quotes in it doubled. Fails, and writes nothing, when its
  // last character is cut off.
  ZuStatus addQuotedBytes(const char* text, uint32_t length, char quote) {
    return addQuoted(text, length, quote);
  }
};

class ZU_API ZuReplaceStringW : public BasicReplaceString<char16_t> {
 public:
  using BasicReplaceString::BasicReplaceString;

  // As ZuReplaceString::addQuotedBytes.
  ZuStatus addQuotedChars(const char16_t* text, uint32_t length, char16_t quote) {
    return addQuoted(text, length, quote);
  }
};

}  // namespace zu
