#pragma once

// Cuts text into words, numbers, quoted texts, groups and operators. The text is borrowed, and the
// tokens are views of it: reading one allocates nothing and cannot fail. Offsets and lengths count
// units. A scanner belongs to one thread at a time.

#include <array>
#include <cstdint>
#include <string_view>

#include "foundation/core/encoding.h"
#include "foundation/core/export.h"
#include "foundation/core/object.h"
#include "foundation/core/status.h"
#include "foundation/text/string.h"
#include "foundation/text/token.h"

namespace zu {

template <typename Unit>
class ScannedCharacter;

enum class SearchType {
  Normal = 0,
  ListItem = 1,  // anything up to a blank or one of ,()|
  Name = 2,      // a word that may start with # and hold # and $
};

// A 0 stands for no character.
using QuoteChars = std::array<char16_t, 3>;
inline constexpr QuoteChars kDefaultQuotes = {'\'', '"', '`'};

// What ZuScanner and ZuScannerW share.
template <typename Unit>
class ZU_API BasicScanner : public ZuObject {
 public:
  using View = std::basic_string_view<Unit>;
  using SubString = SubStringOf<Unit>;
  using String = StringOf<Unit>;
  using Token = TokenOf<Unit>;

  // The types of the operators. Each pair follows the single character that begins it.
  static constexpr uint32_t OperatorCount = 44;
  static const std::array<TokenType, OperatorCount> Operators;

  static constexpr char16_t kNoGroup = 0xFFFF;

  // The settings, which may be changed between any two calls.
  QuoteChars quoteChars = kDefaultQuotes;
  String validFirstChars;   // start a word, as letters and _ do
  String validMiddleChars;  // continue a word, as letters, digits and _ do
  String wordDelimiters;    // if there are any, a word is any run of other characters
  char16_t groupOpenChar = kNoGroup;
  char16_t groupCloseChar = kNoGroup;
  bool groupBraces = false;
  bool groupParentheses = false;
  bool returnComments = false;
  bool skipComments = false;
  bool decimalNumbers = true;
  bool braceValues = false;  // a delimited token that starts with { ends at its }; }} is no end

  // Resets the quotes, and switches groups, comments and brace values off.
  void setDefaultQuotes();

  ZuStatus setValidFirstChars(const String* characters);
  ZuStatus setValidMiddleChars(const String* characters);

  // Start on a new text, with decimal numbers on. A string can be edited while it is scanned; it is
  // read in the kind that the scanner had before.
  void setScanString(const Unit* text, uint32_t length) { start({text, length}); }
  void setScanString(String* source);

  const SubString& text() const { return text_; }

  // Whether a read has run into the end of the text.
  bool atEnd() const { return atEnd_; }

  // The offset of the next character. Setting it clears atEnd().
  uint32_t scanPosition() const { return position_; }
  void setScanPosition(uint32_t position);
  void unGetToken(const Token& token) { setScanPosition(token.offset()); }

  void getToken(Token& token, SearchType search = SearchType::Normal);

  // Makes the token a view of a stretch of the text, without moving.
  void getToken(Token& token, uint32_t offset, uint32_t length) const;

  // Reads a value, without the white space around it, and leaves the delimiter unread. A delimiter
  // within quotes, or within a group that is switched on, belongs to the value.
  void getDelimitedToken(Token& token, char16_t delimiter);

  // Each completes a token that holds the opening character, which was the last one read.
  void getQuotedToken(Token& token, char16_t quote);
  void getSpecialToken(Token& token, char16_t close) { getQuotedToken(token, close); }
  void getMatchingSymbols(Token& token, char16_t open, char16_t close);
  void getComment(Token& token, const Unit* first, char16_t next);

  // Replace the list's items by the delimited values in the rest of the text, as views or as
  // copies. The list then owns its items.
  ZuStatus parseList(ZuArray* list, Unit delimiter);
  ZuStatus parseListZuString(ZuArray* list, Unit delimiter);

  // Whether the token just read and those after it spell the phrase, whose words are separated by
  // single blanks. If so, the token grows to span them all; if not, nothing changes.
  bool isEqual(Token& token, const Unit* phrase) { return matches(token, phrase, Case::Exact); }
  bool isEqualCi(Token& token, const Unit* phrase) { return matches(token, phrase, Case::Ignored); }

  // The same for the first that matches in a row of terminated phrases, closed by an empty one.
  bool isInSet(Token& token, const Unit* set) { return matchesAny(token, set, Case::Exact); }
  bool isInSetCi(Token& token, const Unit* set) { return matchesAny(token, set, Case::Ignored); }

  // Edit the string that is being scanned, which may move it: all tokens are stale afterwards,
  // except the one in front of which insertToken has put its text. Any other text is refused.
  ZuStatus changeToken(const Token* token, const SubString& replacement);
  ZuStatus insertToken(Token* token, const SubString& text);

 protected:
  enum class Case { Exact, Ignored };

  explicit BasicScanner(const SubString& text);
  explicit BasicScanner(String* source) : BasicScanner(*source) { source_ = source; }

  void start(const SubString& text);
  bool matches(Token& token, View phrase, Case letterCase);

  bool groupBrackets = false;

 private:
  using Character = ScannedCharacter<Unit>;

  View rest() const;
  Character peek() const;
  template <typename Predicate>
  bool readIf(Token& token, Predicate belongs);
  template <typename Predicate>
  void readWhile(Token& token, Predicate belongs);
  Character readInto(Token& token);
  bool readThrough(Token& token, char16_t close);

  Character startToken(Token& token, View significantBlanks);
  bool isQuote(Character character) const;
  bool startsComment(Character first) const;
  bool continuesWord(Character character) const;
  bool readEnclosed(Token& token, Character first);
  bool readGroup(Token& token, Character first);
  void readPlain(Token& token, Character first, SearchType search);
  void readNumber(Token& token, Character first);
  void readOperator(Token& token, Character first);
  void readValue(Token& token, Character first, char16_t delimiter);
  void trimEnd(Token& token) const;

  template <typename MakeItem>
  ZuStatus split(ZuArray* list, Unit delimiter, MakeItem makeItem);
  bool matchesAny(Token& token, const Unit* set, Case letterCase);
  ZuStatus edit(uint32_t offset, uint32_t length, View replacement);

  SubString text_;
  String* source_ = nullptr;
  uint32_t position_ = 0;
  bool atEnd_ = false;
};

extern template class BasicScanner<char>;
extern template class BasicScanner<char16_t>;

class ZU_API ZuScanner : public BasicScanner<char> {
 public:
  ZuScanner() : ZuScanner(zuCPType::Locale) {}
  explicit ZuScanner(zuCPType kind) : ZuScanner(ZuSubString(kind)) {}
  ZuScanner(const char* text, uint32_t length, zuCPType kind = zuCPType::Locale)
      : ZuScanner(ZuSubString(text, length, kind)) {}
  explicit ZuScanner(const char* text, zuCPType kind = zuCPType::Locale)
      : ZuScanner(ZuSubString(text, kind)) {}
  explicit ZuScanner(const ZuSubString* text) : BasicScanner(*text) {}
  explicit ZuScanner(const ZuSubString& text) : BasicScanner(text) {}
  explicit ZuScanner(ZuString* source) : BasicScanner(source) {}

  using BasicScanner::setScanString;
  void setScanString(const char* text, uint32_t length, zuCPType kind) {
    start({text, length, kind});
  }
};

class ZU_API ZuScannerW : public BasicScanner<char16_t> {
 public:
  ZuScannerW() : ZuScannerW(ZuSubStringW()) {}
  ZuScannerW(const char16_t* text, uint32_t length) : ZuScannerW(ZuSubStringW(text, length)) {}
  explicit ZuScannerW(const char16_t* text) : ZuScannerW(ZuSubStringW(text)) {}
  explicit ZuScannerW(const ZuSubStringW* text) : BasicScanner(*text) {}
  explicit ZuScannerW(const ZuSubStringW& text) : BasicScanner(text) {}
  explicit ZuScannerW(ZuStringW* source) : BasicScanner(source) {}

  // A further setting: [ starts a name that ends at its ]; ]] is no end.
  using BasicScanner::groupBrackets;

  using BasicScanner::isEqual;
  using BasicScanner::isEqualCi;
  bool isEqual(ZuTokenW& token, const char16_t* phrase, uint32_t length) {
    return matches(token, {phrase, length}, Case::Exact);
  }
  bool isEqualCi(ZuTokenW& token, const char16_t* phrase, uint32_t length) {
    return matches(token, {phrase, length}, Case::Ignored);
  }
};

template <typename Unit>
using ScannerOf = TwinOf<Unit, ZuScanner, ZuScannerW>;

}  // namespace zu
