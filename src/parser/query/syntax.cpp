/*
 * Recognises the lines of a saved query file and writes its header, use line and statement. The
 * header, marker and use lines are taken apart token by token, while section headers and statement
 * ends are told by the characters at the ends of a trimmed line. The formatting functions build
 * their text in the caller's string and test it with the reading functions, so a change to what is
 * recognised also changes what may be written.
 */
#include "parser/query/syntax.h"

#include <algorithm>
#include <charconv>

#include "foundation/core/flags.h"
#include "foundation/core/posting.h"
#include "foundation/text/ascii.h"
#include "foundation/text/line_edits.h"
#include "foundation/text/scanner.h"

namespace zu {
namespace {

constexpr uint32_t kStatementWidth = 79;
constexpr std::array<char, 3> kQuotes = {'\'', '"', 0};
constexpr std::string_view kBlanks = " \t";

std::string_view trimmed(ZuSubString text) {
  text.rightBlankTrim();
  return text;
}

// The tokens of a line, with one of them at hand.
class LineTokens {
 public:
  explicit LineTokens(std::string_view line) : scanner_(ZuSubString(line)) {}

  ZuScanner& scanner() { return scanner_; }
  const ZuToken& current() const { return token_; }
  void advance() { scanner_.getToken(token_); }

  // These move on only if the token at hand is what they are asked for.
  bool accept(std::string_view keyword) {
    return advanceIf(equalsIgnoringAsciiCase(token_, keyword));
  }
  bool acceptNumber(uint32_t* value) {
    const char* end = token_.data() + token_.length();
    return advanceIf(token_.type() == TokenType::Number &&
                     std::from_chars(token_.data(), end, *value).ec == std::errc());
  }

  // From the token at hand up to the delimiter, which is at hand afterwards.
  std::string_view takeUpTo(char delimiter) {
    // The token at hand has already left the scanner, so it is put back to become the beginning of
    // the delimited one.
    scanner_.unGetToken(token_);
    scanner_.getDelimitedToken(token_, delimiter);
    const std::string_view text = token_;
    advance();
    return text;
  }

 private:
  bool advanceIf(bool condition) {
    if (condition) advance();
    return condition;
  }

  ZuScanner scanner_;
  ZuToken token_;
};

// Its + or & is part of a word here only.
bool readSignature(LineTokens& tokens) {
  char joiners[] = "+&";
  ZuString& wordCharacters = tokens.scanner().validMiddleChars;
  // The string borrows the local array, so it has to let go of it before this function returns.
  wordCharacters.initializeWithBuffer(joiners, sizeof joiners, sizeof joiners - 1);
  tokens.advance();
  wordCharacters.unInitialize();
  // With decimal numbers off, 7.0 comes as the tokens 7, point and 0, which readVersion() takes
  // one by one. This must be set before accept() moves on to the version.
  tokens.scanner().decimalNumbers = false;
  return tokens.accept("Z+U") || tokens.accept("Z&U");
}

bool readVersion(LineTokens& tokens, QueryVersion* version) {
  if (!tokens.acceptNumber(&version->major)) return true;
  for (uint32_t* number : {&version->minor, &version->third}) {
    if (!tokens.accept(".")) return true;
    if (!tokens.acceptNumber(number)) return false;
  }
  if (tokens.current().length() == 1) tokens.advance();
  return true;
}

// The reader takes some lines for the end of the statement. Each is joined to the next one, which
// reading would do anyway; that is not possible within quotes.
ZuStatus joinMisleadingLines(ZuString* statement) {
  const std::string_view text = *statement;
  // Just past the last character that is neither a semicolon nor white space, or 0 if there is
  // none, as npos + 1 wraps. A semicolon line that ends beyond it keeps its newline.
  const size_t substanceEnd = text.find_last_not_of("; \t\n\r") + 1;
  QuoteTracker<char> quotes(kQuotes);
  size_t lineStart = 0;
  for (size_t offset = 0; offset < text.size(); ++offset) {
    const bool outsideQuotes = quotes.isOutside(text[offset]);
    if (text[offset] != '\n') continue;
    const std::string_view line = text.substr(lineStart, offset - lineStart);
    if (isSectionHeader(line) || (endsStatement(line) && offset < substanceEnd)) {
      if (!outsideQuotes) return fail(Message::UnwritableQueryText);
      // With a; on one line and b; on the next, the newline at offset 2 lies before the
      // substance's end at 4, and the result is a; b; on one line. The line's start stays where it
      // was, so the joined line is tested as a whole at its next newline.
      statement->data()[offset] = ' ';
    } else {
      lineStart = offset + 1;
    }
  }
  return ZuStatus::Success;
}

}  // namespace

std::optional<QueryHeader> parseQueryHeader(std::string_view line) {
  LineTokens tokens(line);
  QueryHeader header;
  if (!readSignature(tokens) || !readVersion(tokens, &header.version) || !tokens.accept("for")) {
    return std::nullopt;
  }
  header.databaseType = tokens.takeUpTo('(');
  if (tokens.accept("(")) {
    uint32_t method = 0;
    if (!tokens.acceptNumber(&method) || !tokens.accept(")")) return std::nullopt;
    header.method = ScrambleMethod{static_cast<uint16_t>(method)};
  }
  return tokens.current().type() == TokenType::End ? std::optional(header) : std::nullopt;
}

bool isMarkerLine(std::string_view line) {
  LineTokens tokens(line);
  tokens.advance();
  return tokens.accept("CTZUF");
}

std::optional<std::string_view> parseUseLine(std::string_view line) {
  LineTokens tokens(line);
  tokens.advance();
  if (!tokens.accept("use")) return std::nullopt;
  if (tokens.accept(";")) return std::string_view();

  // A name is written as it was given, so it may be several tokens.
  const ZuToken& first = tokens.current();
  // The search starts behind the first token, so a semicolon inside a quoted name does not end it.
  // In use my db; that token is at 4 and the semicolon at 9, which gives my db. Without a
  // semicolon the name is the first token alone.
  const size_t semicolon = line.find(';', first.offset() + first.length());
  if (semicolon == std::string_view::npos) return first.view();
  return trimmed(line.substr(first.offset(), semicolon - first.offset()));
}

std::optional<std::string_view> parseSectionHeader(std::string_view line) {
  line = trimmed(line);
  // Both tests together need two characters, so the length below cannot wrap, and [] gives an
  // empty name.
  if (!line.starts_with('[') || !line.ends_with(']')) return std::nullopt;
  return line.substr(1, line.size() - 2);
}

bool isSectionHeader(std::string_view line) { return parseSectionHeader(line).has_value(); }

bool endsStatement(std::string_view line) { return trimmed(line).ends_with(';'); }

ZuStatus joinStatement(ZuString* text) {
  ZU_TRY(text->removeLineBreaks(kQuotes[0], kQuotes[1], kQuotes[2]));
  text->rightBlankTrim();
  if (text->view().ends_with(';')) text->setLength(text->length() - 1);
  return ZuStatus::Success;
}

ZuStatus checkSingleLine(std::string_view text) {
  if (text.find_first_of("\n\r") == std::string_view::npos) return ZuStatus::Success;
  return fail(Message::UnwritableQueryText);
}

ZuStatus checkSectionText(std::string_view text) {
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    if (isSectionHeader(text.substr(start, end - start))) {
      return fail(Message::UnwritableQueryText);
    }
    start = end + 1;
  }
  return ZuStatus::Success;
}

ZuStatus formatHeader(std::string_view databaseType, ScrambleMethod method, ZuString* out) {
  ZU_TRY(out->initialize("Z+U 7.0 for "));
  ZU_TRY(out->concat(databaseType));
  if (method != ScrambleMethod::None) {
    ZU_TRY(out->concat(" ("));
    ZU_TRY(out->concat(uint32_t{toNumber(method)}));
    ZU_TRY(out->concat(')'));
  }
  // A parenthesis or an open quote in the type would make the whole file unreadable.
  const std::optional<QueryHeader> readBack = parseQueryHeader(*out);
  // With the type Abc (3) and no method, the line reads back with method 3 and is refused.
  if (!readBack || readBack->method.value_or(ScrambleMethod::None) != method) {
    return fail(Message::UnwritableQueryText);
  }
  return out->forceEol(kClosingNewlines);
}

// Blanks around the name are lost, and do no harm.
ZuStatus formatUseLine(std::string_view databaseName, ZuString* out) {
  ZU_TRY(out->initialize("use "));
  ZU_TRY(out->concat(databaseName));
  ZU_TRY(out->concat(';'));
  const std::optional<std::string_view> readBack = parseUseLine(*out);
  std::string_view name = databaseName;
  name.remove_prefix(std::min(name.find_first_not_of(kBlanks), name.size()));
  // A name a;b reads back as a and is refused, while an empty one reads back as empty and passes.
  if (!readBack || *readBack != trimmed(name)) return fail(Message::UnwritableQueryText);
  return out->concat('\n');
}

ZuStatus formatStatement(std::string_view statement, bool afterUseLine, ZuString* out) {
  if (!afterUseLine && (isMarkerLine(statement) || parseUseLine(statement))) {
    return fail(Message::UnwritableQueryText);
  }
  ZU_TRY(out->initialize(statement));
  if (!statement.ends_with(';')) ZU_TRY(out->concat(';'));
  // Breaking comes before joining, because a new break can leave a line that ends in a semicolon
  // or looks like a section header. A joined line may therefore be wider than the limit.
  ZU_TRY(out->insertLineBreaks(kStatementWidth, kQuotes[0], kQuotes[1], kQuotes[2]));
  ZU_TRY(joinMisleadingLines(out));
  return out->forceEol(kClosingNewlines);
}

}  // namespace zu
