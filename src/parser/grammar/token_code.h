#pragma once

#include <cstdint>

namespace zu {

// What the lexer makes of a token. A keyword has the code that its table gives it, written
// TokenCode{number}; it should lie above these and below kFirstProductionNumber.
enum class TokenCode : int16_t {
  None = 0,
  End = 1,
  Word = 2,  // one that is no keyword
  Quoted = 3,
  Unterminated = 4,  // a literal without its closing quote
  Integer = 5,

  // Punctuation, in the order of a keyboard.
  Tilde = 8,
  Backquote,
  ExclamationMark,
  AtSign,
  Hash,
  Dollar,
  Percent,
  Caret,
  Ampersand,
  Star,
  OpenParenthesis,
  CloseParenthesis,
  Minus,
  Underscore,
  Plus,
  Equals,
  Bar,
  Backslash,
  OpenBrace,
  OpenBracket,
  CloseBrace,
  CloseBracket,
  Colon,
  Semicolon,
  DoubleQuote,
  SingleQuote,
  Less,
  Comma,
  Greater,
  Period,
  QuestionMark,
  Slash,

  LiteralQuote = 40,     // the quote that opens or closes a literal
  LiteralContents = 41,  // all that stands between the two
};

inline constexpr int16_t kFirstProductionNumber = 1000;

}  // namespace zu
