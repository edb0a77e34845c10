/*
 * Cuts the next token out of SQL-like text and, separately, enlarges a block that a caller fills
 * through a cursor. For a token, buttoken skips blanks and has a Lexer mark the token's bounds in
 * the text itself; spell then copies it out and makes doubled quotes single. A token that does not
 * fit is grown, cut or refused, as the flags say. The caller's text pointer moves only after every
 * step that can fail.
 */
#include "foundation/text/sql_tokenizer.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string_view>

#include "foundation/core/byte_order.h"
#include "foundation/core/memory.h"
#include "foundation/core/posting.h"
#include "foundation/text/ascii.h"
#include "foundation/text/characters.h"

namespace zu {
namespace {

constexpr std::string_view kQuotes = "'`\"";
constexpr std::string_view kWordSeparators = ",()|";
constexpr std::string_view kEscapedOperators = "-+*/";
// The first entry that matches is taken. No entry is the beginning of another, so their order does
// not matter; a longer operator that extends one of them would have to stand before it.
constexpr std::string_view kLongOperators[] = {"||", "<>", "<=", ">=", "!=", "!<",
                                               "!>", "**", "*=", "=*", "(+)"};

bool isOneOf(char c, std::string_view characters) {
  return characters.find(c) != std::string_view::npos;
}

// The bytes of the character there, as far as they lie before the terminator.
size_t characterSize(const char* position, zuCPType kind) {
  constexpr size_t kWithTrailByte = 2;
  const size_t size = zuCharSize(position, kind);
  // Gives 0 at the terminator, so a step there stays put. The methods below rely on that when they
  // step without a test.
  return strnlen(position, zuIsLeadByte(position) ? std::max(size, kWithTrailByte) : size);
}

enum class Shape { Word, Quoted, Other };

// A token as it stands in the text.
struct Lexeme {
  // A view into the caller's text, with doubled quotes still doubled and no terminator of its own.
  std::string_view text;
  Shape shape;
  bool closed;
};

// Good for one token: start_ stays at its first byte while at_ moves to the byte after it.
class Lexer {
 public:
  Lexer(const char* start, TokenFlag mode, zuCPType kind)
      : start_(start), at_(start), mode_(mode), kind_(kind) {}

  Lexeme next() {
    // Must be finished before the next line, which reads the at_ and closed_ that take() changes.
    const Shape shape = *at_ ? take() : Shape::Other;
    return {{start_, at_}, shape, closed_};
  }

 private:
  Shape take() {
    // In this mode quotes and digits are parts of words too. Only the separators go on to the
    // tests below, so "||" and "(+)" still come out as operators.
    if (mode_ == TokenFlag::Words && !isOneOf(*at_, kWordSeparators)) return takeWord();
    if (isOneOf(*at_, kQuotes)) return takeQuoted();
    // Must precede the name test, which also accepts digits. Only under PathNames does a leading
    // digit get through to takeName, so that "1a:b" is one name.
    if (atNumber()) return takeNumber();
    if (atNameStart()) return takeName();
    if (*at_ == '{') return takeBraces();
    if (*at_ == '?') return takeParameter();
    if (zuIsLeadByte(at_)) return takePlainName();
    return takeOperator();
  }

  void step() { at_ += characterSize(at_, kind_); }

  template <typename Condition>
  void stepWhile(Condition goesOn) {
    while (*at_ && goesOn()) step();
  }

  bool hasExtendedNames() const {
    return mode_ == TokenFlag::ExtendedNames || mode_ == TokenFlag::OtherExtendedNames;
  }

  bool atNumber() const {
    if (*at_ == '.') return isAsciiDigit(at_[1]);
    return isAsciiDigit(*at_) && mode_ != TokenFlag::PathNames;
  }

  bool atNameStart() const {
    return zuIsAlpha(at_, kind_) || isAsciiDigit(*at_) || *at_ == '_' ||
           (*at_ == '#' && hasExtendedNames()) ||
           (*at_ == '.' && mode_ == TokenFlag::DottedNames) ||
           (*at_ == ':' && mode_ == TokenFlag::PathNames);
  }

  bool inPlainName() const {
    return *at_ == '_' || zuIsAlphaNumeric(at_, kind_) || zuIsLeadByte(at_);
  }

  bool atEscapedOperator() const { return *at_ == '\\' && isOneOf(at_[1], kEscapedOperators); }

  // What the mode adds to plain names.
  bool inNameOfMode() const {
    if (hasExtendedNames()) return isOneOf(*at_, "#$") || atEscapedOperator();
    // With DottedNames ".a.b" is one name, "a.b" ends before its dot, and ".a..b" ends after
    // ".a.". Looking back one byte stays within the token because takeName has already stepped
    // over the first character.
    if (mode_ == TokenFlag::DottedNames) return *start_ == '.' && *at_ == '.' && at_[-1] != '.';
    if (mode_ == TokenFlag::PathNames) return isOneOf(*at_, ":.");
    return mode_ == TokenFlag::RestOfText;
  }

  Shape takeName() {
    step();
    while (*at_ && (inPlainName() || inNameOfMode())) {
      // Takes the backslash, so that the step below takes the operator with it.
      if (atEscapedOperator()) step();
      step();
    }
    return Shape::Word;
  }

  Shape takePlainName() {
    stepWhile([this] { return inPlainName(); });
    return Shape::Word;
  }

  Shape takeWord() {
    const auto inWord = [this] {
      // The cast keeps bytes from 0x80 up from counting as negative, and so as blanks, where char
      // is signed.
      return static_cast<uint8_t>(*at_) > ' ' && !isOneOf(*at_, kWordSeparators);
    };
    bool quoting = false;
    // The first character is taken untested, and a backquote switches the test off until the next
    // one: `a b`.c, gives `a b`.c as one word.
    do {
      if (*at_ == '`') quoting = !quoting;
      step();
    } while (*at_ && (quoting || inWord()));
    return Shape::Word;
  }

  Shape takeNumber() {
    const auto atDigit = [this] { return isAsciiDigit(*at_); };
    stepWhile(atDigit);
    // Also takes the point of ".5", before which no digits were read. Under DottedNames "1.a"
    // gives "1" and leaves ".a" for the next token.
    if (*at_ == '.' && !(mode_ == TokenFlag::DottedNames && zuIsAlpha(at_ + 1, kind_))) {
      step();
      stepWhile(atDigit);
    }
    return Shape::Other;
  }

  void takeThrough(char closing) {
    step();
    stepWhile([&] { return *at_ != closing; });
    // Read before the step moves on. If the closing character is missing, at_ is at the terminator
    // and stays there, which also ends the loop in takeQuoted.
    closed_ = *at_ == closing;
    step();
  }

  // A doubled quote is one string that ends and another that begins.
  Shape takeQuoted() {
    while (*at_ == *start_) takeThrough(*start_);
    return Shape::Quoted;
  }

  Shape takeBraces() {
    // Braces do not nest: the first '}' ends the token.
    takeThrough('}');
    return Shape::Other;
  }

  Shape takeParameter() {
    step();
    if (zuIsAlpha(at_, kind_)) {
      stepWhile([this] { return *at_ == '_' || zuIsAlphaNumeric(at_, kind_); });
    }
    return Shape::Other;
  }

  Shape takeOperator() {
    const auto* found = std::ranges::find_if(kLongOperators, [this](std::string_view candidate) {
      // strncmp stops at the terminator, so a long candidate does not read past the end of the
      // text.
      return std::strncmp(at_, candidate.data(), candidate.size()) == 0;
    });
    at_ += found == std::end(kLongOperators) ? characterSize(at_, kind_) : found->size();
    return Shape::Other;
  }

  const char* start_;
  const char* at_;
  TokenFlag mode_;
  zuCPType kind_;
  bool closed_ = true;
};

// Stores the whole characters that fit with a terminator. False when that is not all of them.
bool spell(const Lexeme& lexeme, zuCPType kind, std::span<char> buffer) {
  if (buffer.empty()) return false;
  std::string_view rest = lexeme.text;
  size_t length = 0;
  while (!rest.empty()) {
    const size_t size = characterSize(rest.data(), kind);
    // Keeps one byte for the terminator: a buffer of 4 takes "abc" of "abcd", and the result is
    // false.
    if (length + size >= buffer.size()) break;
    // A quote that is neither the first nor the last byte can only begin a doubled pair, so its
    // second half is skipped: 'it''s' becomes 'it's', and '' stays as it is.
    const bool doubled =
        lexeme.shape == Shape::Quoted && length > 0 && rest.size() > 1 && rest[0] == lexeme.text[0];
    length += rest.copy(&buffer[length], size);
    rest.remove_prefix(doubled ? size + 1 : size);
  }
  buffer[length] = '\0';
  return rest.empty();
}

}  // namespace

ZuStatus buttoken(char* token, const char** text, TokenFlag flags, size_t size, zuCPType kind) {
  if (size == 0) return fail(Message::TokenTooLong, "");
  const Lexeme lexeme = Lexer(zuSkipBlanks(*text, kind), flags & TokenFlag::ModeMask, kind).next();

  RamPtr<char[]> grown;
  if (!spell(lexeme, kind, {token, size})) {
    // The buffer must hold the first byte, a terminator and the address, which makes 10 bytes with
    // 8-byte pointers. A smaller one fails, even with Truncate.
    if (has(flags, TokenFlag::Grow) && size >= kGrownTokenAddressOffset + sizeof(char*)) {
      grown = ramAllocArray<char>(lexeme.text.size() + 1);
      if (!grown) return ZuStatus::Failure;
      // This cannot run short, as making quotes single only shortens the token.
      spell(lexeme, kind, {grown.get(), lexeme.text.size() + 1});
    } else if (has(flags, TokenFlag::Grow) || !has(flags, TokenFlag::Truncate)) {
      return fail(Message::TokenTooLong, token);
    }
  }

  char* spelled = grown ? grown.get() : token;
  if (!lexeme.closed) return fail(Message::UnterminatedToken, spelled);
  if (lexeme.shape == Shape::Word && !has(flags, TokenFlag::KeepCase)) strUpper(spelled);
  if (grown) {
    token[1] = '\0';
    // The caller owns the block from here on. Nothing after this can fail, so it is not lost.
    storeNative(token + kGrownTokenAddressOffset, grown.release());
  }
  *text = lexeme.text.data() + lexeme.text.size();
  return ZuStatus::Success;
}

ZuStatus butxpand(char** buffer, char** cursor, uint16_t* size, uint16_t need) {
  constexpr size_t kStep = 512;
  const size_t oldSize = *buffer ? *size : 0;
  // Kept as an offset because resizing may move the block.
  const size_t used = *buffer ? static_cast<size_t>(*cursor - *buffer) : 0;
  if (*buffer && used + need <= oldSize) return ZuStatus::Success;

  // Adds more than `need` each time: 100 adds 512 bytes, and 512 adds 1024.
  const size_t newSize = oldSize + need / kStep * kStep + kStep;
  if (newSize > UINT16_MAX) return failOutOfMemory();
  void* block = *buffer;
  ZU_TRY(ramResize(&block, newSize));
  *buffer = static_cast<char*>(block);
  *cursor = *buffer + used;
  *size = static_cast<uint16_t>(newSize);
  return ZuStatus::Success;
}

}  // namespace zu
