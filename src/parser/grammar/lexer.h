#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/core/buffer.h"
#include "foundation/core/encoding.h"
#include "foundation/core/export.h"
#include "foundation/core/object.h"
#include "foundation/core/status.h"
#include "foundation/text/scanner.h"
#include "parser/grammar/keyword_list.h"
#include "parser/grammar/token_code.h"

namespace zu {

// Turns a terminated text into token codes. Operators come one character at a time, and numbers
// have no decimal point. A literal comes as LiteralQuote, the tokens of its contents (one empty
// word if there are none), and LiteralQuote again.
//
// The text and the keyword list, which may be null, are borrowed. A text that is handed out is the
// lexer's own, and valid until the next call; it need not be asked for.
class ZU_API ZuLexer : public ZuObject {
 public:
  ZuLexer() : ZuLexer(nullptr, nullptr) {}
  ZuLexer(const char* text, const ZuKeywordList* keywords)
      : ZuLexer(text, zuCPType::Locale, keywords) {}
  ZuLexer(const char* text, zuCPType kind, const ZuKeywordList* keywords);

  // Starts on another text, with the same settings.
  ZuStatus newString(const char* text, zuCPType kind = zuCPType::Locale);

  void setKeywordList(const ZuKeywordList* keywords) { keywords_ = keywords; }

  // Adds characters that start a word, that continue one, and that do both. Each may be null.
  ZuStatus setValidChars(const char* first, const char* middle, const char* both);

  // A 0 stands for no character.
  void setLiteralQuoteChars(char16_t first, char16_t second, char16_t third) {
    getScanner()->quoteChars = {first, second, third};
  }

  // The scanner of the open literal, or else that of the whole text.
  ZuScanner* getScanner() { return inLiteral_ ? &literalScanner_ : &mainScanner_; }

  // Fails, posting nothing, on a character that has no code.
  ZuStatus nextToken(TokenCode* code, const char** text);

  // The code of the scanner's current token; within an operator, that of the character which is
  // due, and which `advance` passes.
  ZuStatus thisToken(TokenCode* code, const char** text, bool advance);

  // The text last handed out.
  const char* text() const { return text_.empty() ? "" : text_.data(); }

  // Makes nextToken give its last token once more.
  ZuStatus backup();

  bool tokenIsLiteral() const { return inLiteral_; }

  // What is left of the open literal, as it stands, doubled quotes and all: up to its first token
  // the whole of it, from then on the part that begins with the token last handed out. The next
  // token is the closing quote.
  ZuStatus getLiteralContents(const char** text);

  // Describes where the lexer stands. The token is null before the first one of the text or of a
  // literal; the scanner is null, and the literal token left alone, outside a literal. The caller
  // owns what it receives.
  ZuStatus getPosition(ZuToken** token, int16_t* index, ZuScanner** literalScanner,
                       ZuToken* literalToken) const;

  // Goes back, or forward, to such a position. The arguments stay the caller's.
  ZuStatus setPosition(const ZuToken* token, int16_t index, const ZuScanner* literalScanner,
                       const ZuToken* literalToken);

 private:
  bool atOpeningQuote() const;
  bool atClosingQuote() const;
  bool operatorHasMore() const;
  void readScannerToken();
  void openLiteral();
  void closeLiteral();
  void skipLiteralContents();
  uint32_t dueOffset();
  std::string_view literalContents() const;
  std::string_view spelling() const;
  ZuStatus classify(TokenCode* code) const;
  ZuStatus handOut(std::string_view spelling, const char** text);

  ZuScanner mainScanner_;
  ZuScanner literalScanner_;
  bool inLiteral_ = false;
  ZuToken token_;        // at either quote of a literal, the whole literal
  ZuToken quotedToken_;  // the literal that was opened last

  // How many characters of an operator have been handed out. At a closing quote it is not 0 either.
  int16_t charIndex_ = 0;

  Buffer<char> text_;
  const ZuKeywordList* keywords_;
};

}  // namespace zu
