/*
 * Scans by moving position_ over text_, while the current token grows by the same number of units,
 * so that a token is one unbroken stretch. startToken() skips white space and takes the first
 * character; getToken() then tries enclosed text, comments and plain tokens in that order, while
 * getDelimitedToken() reads up to a delimiter. Nearly all further reading goes through readIf(),
 * which also keeps atEnd_. matches() reads ahead and goes back if it fails, and edit() changes the
 * string behind text_ and then sets the view and the position anew.
 */
#include "foundation/text/scanner.h"

#include <algorithm>
#include <memory>

#include "foundation/containers/array_of.h"
#include "foundation/core/posting.h"
#include "foundation/text/operator_table.h"
#include "foundation/text/scanned_character.h"
#include "foundation/text/twin_calls.h"

namespace zu {
namespace {

bool isListPunctuation(char16_t code) {
  return code == ',' || code == '(' || code == ')' || code == '|';
}

}  // namespace

template <typename Unit>
constinit const std::array<TokenType, BasicScanner<Unit>::OperatorCount>
    BasicScanner<Unit>::Operators = kOperators;

template <typename Unit>
BasicScanner<Unit>::BasicScanner(const SubString& text) : text_(text) {
  // The sets get the kind of the text, because isIn() reads their characters in that kind.
  for (String* set : {&validFirstChars, &validMiddleChars, &wordDelimiters}) {
    *set = twin::emptyString<String>(text.kind());
  }
}

template <typename Unit>
void BasicScanner<Unit>::setDefaultQuotes() {
  // groupBrackets, decimalNumbers and the three character sets stay as they are.
  quoteChars = kDefaultQuotes;
  groupOpenChar = groupCloseChar = kNoGroup;
  groupBraces = groupParentheses = returnComments = skipComments = braceValues = false;
}

template <typename Unit>
ZuStatus BasicScanner<Unit>::setValidFirstChars(const String* characters) {
  return validFirstChars.replace(0, validFirstChars.length(), characters->view());
}

template <typename Unit>
ZuStatus BasicScanner<Unit>::setValidMiddleChars(const String* characters) {
  return validMiddleChars.replace(0, validMiddleChars.length(), characters->view());
}

template <typename Unit>
void BasicScanner<Unit>::start(const SubString& text) {
  text_ = text;
  // Cleared so that edits cannot reach an earlier string; setScanString() therefore sets source_
  // only after this call. The position comes last, as it is limited by the length of the new text.
  source_ = nullptr;
  decimalNumbers = true;
  setScanPosition(0);
}

template <typename Unit>
void BasicScanner<Unit>::setScanString(String* source) {
  start(twin::withKind(*source, text_.kind()));
  source_ = source;
}

template <typename Unit>
void BasicScanner<Unit>::setScanPosition(uint32_t position) {
  position_ = std::min(position, text_.length());
  atEnd_ = false;
}

template <typename Unit>
inline auto BasicScanner<Unit>::rest() const -> View {
  return {text_.data() + position_, text_.length() - position_};
}

template <typename Unit>
inline auto BasicScanner<Unit>::peek() const -> Character {
  return {rest(), text_.kind()};
}

// Adds the next character to the token if there is one and it belongs; else it stays unread.
template <typename Unit>
template <typename Predicate>
inline bool BasicScanner<Unit>::readIf(Token& token, Predicate belongs) {
  const Character character = peek();
  // Set by the attempt to read, not by the last character: a word that runs to the end of the text
  // sets it, since readWhile() has to look once more, but a closing quote in the last place is
  // found without it only if nothing peeks through here.
  atEnd_ = !character;
  if (!character || !belongs(character)) return false;
  position_ += character.size();
  token.length_ += character.size();
  return true;
}

template <typename Unit>
template <typename Predicate>
inline void BasicScanner<Unit>::readWhile(Token& token, Predicate belongs) {
  while (readIf(token, belongs)) continue;
}

template <typename Unit>
inline auto BasicScanner<Unit>::readInto(Token& token) -> Character {
  const Character character = peek();
  readIf(token, [](Character) { return true; });
  return character;
}

template <typename Unit>
void BasicScanner<Unit>::getToken(Token& token, uint32_t offset, uint32_t length) const {
  token.point(text_.data() + offset, length, text_.kind());
  token.offset_ = offset;
  token.type_ = TokenType::None;
}

// Skips white space and makes the token the character after it, or the end.
template <typename Unit>
inline auto BasicScanner<Unit>::startToken(Token& token, View significantBlanks) -> Character {
  Character first = peek();
  // A blank in significantBlanks is not skipped but starts the token. For two blanks and then ab,
  // the token gets offset 2 and length 1, and the position becomes 3. At the end of the text the
  // token is empty.
  for (; first.isSpace() && !first.isIn(significantBlanks, text_.kind()); first = peek()) {
    position_ += first.size();
  }
  getToken(token, position_, first.size());
  position_ += first.size();
  atEnd_ = !first;
  if (atEnd_) token.type_ = TokenType::End;
  return first;
}

template <typename Unit>
void BasicScanner<Unit>::getToken(Token& token, SearchType search) {
  // Goes round again only after a comment that is to be skipped.
  for (;;) {
    const Character first = startToken(token, validFirstChars);
    if (!first || readEnclosed(token, first)) return;
    if (!startsComment(first)) return readPlain(token, first, search);
    token.type_ = TokenType::Comment;
    getComment(token, token.data(), peek().code());
    if (returnComments) return;
  }
}

template <typename Unit>
inline bool BasicScanner<Unit>::isQuote(Character character) const {
  // A 0 in quoteChars marks an unused place, so a zero unit in the text must not match it.
  return character.code() != 0 && std::ranges::count(quoteChars, character.code()) != 0;
}

template <typename Unit>
inline bool BasicScanner<Unit>::startsComment(Character first) const {
  // The first character has been read already, so peek() gives the second.
  return (returnComments || skipComments) &&
         ((first.is('-') && peek().is('-')) || (first.is('/') && peek().is('*')));
}

template <typename Unit>
inline bool BasicScanner<Unit>::continuesWord(Character character) const {
  // With delimiters set, validMiddleChars has no say.
  if (!wordDelimiters.empty()) return !character.isIn(wordDelimiters, text_.kind());
  return character.isAlphanumeric() || character.is('_') ||
         character.isIn(validMiddleChars, text_.kind());
}

// Reads quoted text or a group, if the character opens one.
template <typename Unit>
inline bool BasicScanner<Unit>::readEnclosed(Token& token, Character first) {
  // Set in advance, because the readers below change the type only to Unterminated. If nothing
  // opens here, the caller goes on to set another type.
  token.type_ = TokenType::Quoted;
  if (isQuote(first)) {
    getQuotedToken(token, first.code());
  } else if (readGroup(token, first)) {
    // The test against kNoGroup is needed, as a UTF-16 text can hold the unit 0xFFFF itself.
    return true;
  } else if (groupOpenChar != kNoGroup && first.is(groupOpenChar)) {
    getMatchingSymbols(token, groupOpenChar, groupCloseChar);
  } else if (groupBrackets && first.is('[')) {
    getSpecialToken(token, ']');
  } else {
    return false;
  }
  return true;
}

template <typename Unit>
inline bool BasicScanner<Unit>::readGroup(Token& token, Character first) {
  const bool parenthesis = groupParentheses && first.is('(');
  if (!parenthesis && !(groupBraces && first.is('{'))) return false;
  getMatchingSymbols(token, first.code(), parenthesis ? ')' : '}');
  return true;
}

template <typename Unit>
inline void BasicScanner<Unit>::readPlain(Token& token, Character first, SearchType search) {
  const bool letter = first.isLetter() || first.is('_');
  // The order of the cases decides. A list item takes a+b whole, but punctuation falls through and
  // ends up as an operator unless a character set claims it. Words come before numbers, so once
  // there are word delimiters, 12 is a word too, provided 1 is not among them.
  if (search == SearchType::ListItem && !isListPunctuation(first.code())) {
    token.type_ = TokenType::ListItem;
    readWhile(token, [](Character c) { return c.code() > ' ' && !isListPunctuation(c.code()); });
  } else if (search == SearchType::Name && (letter || first.is('#'))) {
    token.type_ = TokenType::Name;
    readWhile(token, [this](Character c) {
      return c.isAlphanumeric() || c.is('_') || c.is('#') || c.is('$') || continuesWord(c);
    });
  } else if (letter || first.isIn(validFirstChars, text_.kind()) ||
             (!wordDelimiters.empty() && continuesWord(first))) {
    token.type_ = TokenType::Word;
    readWhile(token, [this](Character c) { return continuesWord(c); });
  } else if (first.isDigit() || (decimalNumbers && first.is('.') && peek().isDigit())) {
    readNumber(token, first);
  } else {
    readOperator(token, first);
  }
}

template <typename Unit>
void BasicScanner<Unit>::readNumber(Token& token, Character first) {
  bool hasPoint = first.is('.');
  readWhile(token, [&](Character character) {
    // Only one point is taken: 1.2.3 gives the decimals 1.2 and .3, and 1. is a decimal as well.
    // Without decimal numbers, 1.2 stops after the 1.
    if (!decimalNumbers || hasPoint || !character.is('.')) return character.isDigit();
    hasPoint = true;
    return true;
  });
  token.type_ = hasPoint ? TokenType::Decimal : TokenType::Number;
}

template <typename Unit>
void BasicScanner<Unit>::readOperator(Token& token, Character first) {
  static constexpr Unit kRestOfOuterJoin[] = {'+', ')', 0};
  if (first.is('(') && rest().starts_with(kRestOfOuterJoin)) {
    token.type_ = TokenType::OuterJoin;
    readInto(token);
    readInto(token);
    return;
  }
  // The pairs that begin with a character follow it in the table, so the loop may stop at the
  // first spelling that is not two long. For a character that is no operator, the index is already
  // past the end and the loop does not run.
  size_t index = first.isAscii() ? kOperatorIndex[first.code()] : OperatorCount;
  token.type_ = index < OperatorCount ? kOperators[index] : TokenType::Other;
  while (++index < OperatorCount && kOperatorSpellings[index].size() == 2) {
    if (peek().is(kOperatorSpellings[index].back())) {
      token.type_ = kOperators[index];
      readInto(token);
      return;
    }
  }
}

template <typename Unit>
bool BasicScanner<Unit>::readThrough(Token& token, char16_t close) {
  // Reads the closing character too; the result is false if the text ended before it.
  readWhile(token, [close](Character character) { return !character.is(close); });
  return static_cast<bool>(readInto(token));
}

template <typename Unit>
void BasicScanner<Unit>::getQuotedToken(Token& token, char16_t quote) {
  // A doubled quote stands for one and does not end the text. In 'it''s' the first pass stops at
  // the second quote, sees the third and reads it, and the next pass ends at the last; the token
  // has 7 units, quotes included.
  while (readThrough(token, quote)) {
    if (!peek().is(quote)) return;
    readInto(token);
  }
  token.type_ = TokenType::Unterminated;
}

template <typename Unit>
void BasicScanner<Unit>::getMatchingSymbols(Token& token, char16_t open, char16_t close) {
  // The opening character has been read, hence 1. Quoted text is read in one go, so the bracket in
  // (a ')' b) does not count.
  uint32_t depth = 1;
  while (const Character character = readInto(token)) {
    if (isQuote(character)) getQuotedToken(token, character.code());
    if (character.is(open)) {
      ++depth;
    } else if (character.is(close) && --depth == 0) {
      return;
    }
  }
  token.type_ = TokenType::Unterminated;
}

template <typename Unit>
void BasicScanner<Unit>::getComment(Token& token, const Unit* first, char16_t next) {
  if (*first == '-' && next == '-') {
    // The line break is read, but is no part of the comment.
    if (readThrough(token, '\n')) --token.length_;
    return;
  }
  readInto(token);
  while (readThrough(token, '*')) {
    if (readIf(token, [](Character character) { return character.is('/'); })) return;
  }
}

template <typename Unit>
void BasicScanner<Unit>::getDelimitedToken(Token& token, char16_t delimiter) {
  const Character first = startToken(token, {});
  if (!first) return;
  // An empty value, as between the commas of a,,b. startToken() has read the delimiter, so it is
  // given back, and the token becomes empty with type None, not End.
  if (first.is(delimiter)) {
    unGetToken(token);
    getToken(token, position_, 0);
    return;
  }
  token.type_ = TokenType::Value;
  if (braceValues && first.is('{')) {
    getSpecialToken(token, '}');
  } else {
    readValue(token, first, delimiter);
  }
  trimEnd(token);
}

template <typename Unit>
void BasicScanner<Unit>::readValue(Token& token, Character first, char16_t delimiter) {
  // The delimiter is looked for only after a whole quoted text or group, which hides those inside.
  // A doubled quote needs no care here: its second half just opens another quoted stretch. A
  // missing closing quote leaves the type Value.
  for (Character current = first; current; current = readInto(token)) {
    if (isQuote(current)) {
      readThrough(token, current.code());
    } else {
      readGroup(token, current);
    }
    if (peek().is(delimiter)) return;
  }
}

// Walks forwards: in a double-byte code page that is the only sure way to find the characters.
template <typename Unit>
void BasicScanner<Unit>::trimEnd(Token& token) const {
  // The end of the last character that is not white space: 4 for "ab c" with two blanks after it.
  // Only the token shrinks; the position stays.
  uint32_t kept = 0;
  for (uint32_t offset = 0; offset < token.length();) {
    const Character character(token.view().substr(offset), text_.kind());
    offset += character.size();
    if (!character.isSpace()) kept = offset;
  }
  token.length_ = kept;
}

template <typename Unit>
template <typename MakeItem>
ZuStatus BasicScanner<Unit>::split(ZuArray* list, Unit delimiter, MakeItem makeItem) {
  const char16_t code = codeOf(delimiter);
  list->deleteContents();
  list->setOwnership(Ownership::Owned);
  Token token;
  // The end is noticed only after an item has been added, so an empty text gives one empty item,
  // and "a," gives two. After a value in braces, white space may precede the delimiter; getToken()
  // then skips both.
  do {
    getDelimitedToken(token, code);
    ZU_TRY(addOwned(*list, makeItem(token)));
    // Read as a token, the delimiter could run on into the next item, as in a||b.
    if (!readIf(token, [code](Character character) { return character.is(code); })) getToken(token);
  } while (token.type() != TokenType::End);
  return ZuStatus::Success;
}

template <typename Unit>
ZuStatus BasicScanner<Unit>::parseList(ZuArray* list, Unit delimiter) {
  return split(list, delimiter, [](const Token& value) {
    return std::make_unique<SubString>(value.sameKind(value));
  });
}

template <typename Unit>
ZuStatus BasicScanner<Unit>::parseListZuString(ZuArray* list, Unit delimiter) {
  return split(list, delimiter, twin::newCopy<String, Unit>);
}

template <typename Unit>
bool BasicScanner<Unit>::matches(Token& token, View phrase, Case letterCase) {
  const uint32_t startPosition = position_;
  // Works on a copy, so that the caller's token is unchanged if a later word differs.
  for (Token current = token;; getToken(current)) {
    const SubString word(phrase.substr(0, phrase.find(' ')));
    if (letterCase == Case::Exact ? word.view() != current.view() : word.compare(&current) != 0) {
      if (position_ != startPosition) setScanPosition(startPosition);
      return false;
    }
    if (word.length() == phrase.size()) break;
    phrase.remove_prefix(word.length() + 1);
  }
  // Whatever lies between the words is included: for "order by" with two blanks in the text, the
  // length grows from 5 to 9.
  token.length_ += position_ - startPosition;
  return true;
}

template <typename Unit>
bool BasicScanner<Unit>::matchesAny(Token& token, const Unit* set, Case letterCase) {
  // In "is\0as\0" the second phrase starts at 0 + 2 + 1, and the literal's own terminator is the
  // empty phrase that ends the row. The first match wins, so "order by" has to stand before
  // "order".
  for (View phrase = set; !phrase.empty(); phrase = phrase.data() + phrase.size() + 1) {
    if (matches(token, phrase, letterCase)) return true;
  }
  return false;
}

// The scan goes on at the character where it stood, or at the replacement if that has gone.
template <typename Unit>
ZuStatus BasicScanner<Unit>::edit(uint32_t offset, uint32_t length, View replacement) {
  if (!source_) return fail(Message::BorrowedBufferFull);
  ZU_TRY(source_->replace(offset, length, replacement));
  // The replacement may have moved the buffer or changed its length, so the view is made anew.
  text_ = twin::withKind(*source_, text_.kind());
  // If 3 units at offset 4 become 5, position 10 turns into 12, position 5 falls back to 4, and
  // position 2 stays. An insertion right at the position puts it behind the new text.
  const bool behind = position_ >= offset + length;
  position_ = behind ? position_ - length + replacement.size() : std::min(position_, offset);
  return ZuStatus::Success;
}

template <typename Unit>
ZuStatus BasicScanner<Unit>::changeToken(const Token* token, const SubString& replacement) {
  return edit(token->offset(), token->length(), replacement);
}

template <typename Unit>
ZuStatus BasicScanner<Unit>::insertToken(Token* token, const SubString& text) {
  // Taken before the edit, which would change it if the argument were text() or the scanned string
  // itself.
  const uint32_t inserted = text.length();
  if (inserted == 0) return ZuStatus::Success;
  ZU_TRY(edit(token->offset(), 0, text));
  token->offset_ += inserted;
  // Needs the view that edit() has just renewed; the old pointer may lead into a former buffer.
  token->data_ = text_.data() + token->offset();
  return ZuStatus::Success;
}

template class BasicScanner<char>;
template class BasicScanner<char16_t>;

}  // namespace zu
