#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/core/encoding.h"
#include "foundation/core/export.h"
#include "foundation/text/sub_string.h"

namespace zu {

template <typename Unit>
class ZU_API BasicScanner;

// The codes from 33 up are operators: see operatorType.
enum class TokenType : int32_t {
  None = 0,
  End = 1,
  Word = 2,
  Quoted = 3,        // quoted text or a group, with the characters that enclose it
  Unterminated = 4,  // the same, cut off by the end of the text
  Number = 5,
  ListItem = 6,
  Name = 7,
  Value = 8,    // what getDelimitedToken reads
  Decimal = 9,  // a number that holds a decimal point
  Other = 10,   // a single character that is nothing else
  Comment = 11,
  OuterJoin = 12,  // (+)
};

// The type of an operator of one or two characters: operatorType("<>").
constexpr TokenType operatorType(std::string_view spelling) {
  int32_t code = 0;
  for (const char character : spelling) code = code << 8 | character;
  return TokenType{code};
}

// A view of a stretch of scanned text, valid as long as that text is.
template <typename Unit>
class ZU_API BasicToken : public SubStringOf<Unit> {
 public:
  TokenType type() const { return type_; }

  // Where the token starts in the scanned text, in bytes or UTF-16 units.
  uint32_t offset() const { return offset_; }

 protected:
  template <typename... Arguments>
  explicit BasicToken(uint32_t offset, Arguments... view)
      : SubStringOf<Unit>(view...), offset_(offset) {}

 private:
  friend class BasicScanner<Unit>;

  TokenType type_ = TokenType::None;
  uint32_t offset_;
};

class ZU_API ZuToken : public BasicToken<char> {
 public:
  ZuToken() : ZuToken(zuCPType::Locale) {}
  explicit ZuToken(zuCPType kind) : BasicToken(0, kind) {}
  ZuToken(const char* text, uint32_t length, uint32_t offset, zuCPType kind = zuCPType::Locale)
      : BasicToken(offset, text, length, kind) {}
};

class ZU_API ZuTokenW : public BasicToken<char16_t> {
 public:
  ZuTokenW() : BasicToken(0) {}
  ZuTokenW(const char16_t* text, uint32_t length, uint32_t offset)
      : BasicToken(offset, text, length) {}
};

template <typename Unit>
using TokenOf = TwinOf<Unit, ZuToken, ZuTokenW>;

}  // namespace zu
