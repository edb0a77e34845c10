#pragma once

// Strings that own their text. Most of their operations are in basic_string.h and sub_string.h.

#include <cstdint>
#include <string_view>

#include "foundation/core/buffer.h"
#include "foundation/core/encoding.h"
#include "foundation/core/export.h"
#include "foundation/core/status.h"
#include "foundation/text/basic_string.h"

struct UConverter;

namespace zu {

// The line break of UTF-16 text.
extern ZU_API const char16_t OS_EOLW[2];

// 8-bit text. An initialisation without a kind makes it the locale's.
class ZU_API ZuString : public BasicString<char> {
 public:
  constexpr ZuString() = default;
  explicit ZuString(zuCPType kind) { kind_ = kind; }

  using BasicString::initialize;
  ZuStatus initialize(View text, zuCPType kind) { return initializeCopy(text, kind); }
  ZuStatus initialize(const char* text, zuCPType kind) { return initialize(viewOf(text), kind); }
  ZuStatus initialize(const char* text, uint32_t length, zuCPType kind) {
    return initialize({text, length}, kind);
  }
  ZuStatus initialize(uint32_t room, zuCPType kind) { return initializeEmpty(room, kind); }

  using BasicString::initializeTakeBuffer;
  using BasicString::initializeWithBuffer;
  void initializeWithBuffer(char* buffer, uint32_t capacity, zuCPType kind, uint32_t length);
  void initializeTakeBuffer(char* buffer, uint32_t capacity, zuCPType kind, uint32_t length);

  using BasicString::concat;
  ZuStatus concat(uint8_t byte) { return concat(static_cast<char>(byte)); }

  // A null text deletes; a length of 0 means that the text is terminated.
  ZuStatus changeBytes(uint32_t offset, uint32_t oldLength, const char* text, uint32_t length) {
    return replace(offset, oldLength, replacementOf(text, length));
  }

  ZuStatus addQuotedBytes(const ZuSubString& part, char16_t quote) {
    return addQuoted(part, quote);
  }

  // Removes the "--" comments of SQL, and then the "/*" ones, also from within quotes.
  ZuStatus removeComments();
};

// UTF-16 text.
class ZU_API ZuStringW : public BasicString<char16_t> {
 public:
  // Convert 8-bit text. What the locale cannot decode becomes U+FFFD. With the kind Utf16 the
  // length counts units.
  using BasicString::initialize;
  ZuStatus initialize(const char* text, uint32_t length, zuCPType kind);
  ZuStatus initialize(const char* text, uint32_t length, UConverter* converter);
  ZuStatus initialize(const char* text, uint32_t length, CodePage codePage);

  // Each byte becomes the unit of the same value.
  using BasicString::concat;
  ZuStatus concat(const char* text, uint32_t length);
  ZuStatus concat(char byte) { return concat(widen(byte)); }

  // A null text deletes; a length of 0 means that the text is terminated.
  ZuStatus changeChars(uint32_t offset, uint32_t oldLength, const char16_t* text, uint32_t length) {
    return replace(offset, oldLength, replacementOf(text, length));
  }

  ZuStatus addQuotedChars(const ZuSubStringW& part, char16_t quote) {
    return addQuoted(part, quote);
  }

  // A terminated copy in UTF-8, or else in the locale's code page with "?" for what that lacks. It
  // is valid until the next call. Without memory the result is the text "Out Of Memory".
  const char* asCStr(zuCPType kind);
  bool hasCStr() const { return narrowCopy_.data() != nullptr; }
  void releaseCStr() { narrowCopy_ = {}; }

 private:
  ZuStatus initializeForIcu(uint32_t length);
  ZuStatus finishConversion(bool converted, int32_t length);

  SecretBuffer<char> narrowCopy_;
};

// Strings for secrets: they wipe every buffer, and every working copy, before they release it.
class ZU_API ZuStringEx : public ZuString {
 public:
  explicit ZuStringEx(zuCPType kind) : ZuString(kind) { secrecy_ = Secrecy::Secret; }
  ZuStringEx() : ZuStringEx(kDefaultKind) {}
};

class ZU_API ZuStringWEx : public ZuStringW {
 public:
  ZuStringWEx() { secrecy_ = Secrecy::Secret; }
};

template <typename Unit>
using SecretStringOf = TwinOf<Unit, ZuStringEx, ZuStringWEx>;

}  // namespace zu
