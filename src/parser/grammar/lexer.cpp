#include "parser/grammar/lexer.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "foundation/core/flags.h"

namespace zu {
namespace {

// In the order of their codes.
constexpr std::string_view kPunctuation = R"(~`!@#$%^&*()-_+=|\{[}]:;"'<,>.?/)";
static_assert(kPunctuation.size() == toNumber(TokenCode::Slash) - toNumber(TokenCode::Tilde) + 1);

ZuStatus classifyPunctuation(char character, TokenCode* code) {
  const size_t index = kPunctuation.find(character);
  if (index == std::string_view::npos) return ZuStatus::Failure;
  *code = static_cast<TokenCode>(toNumber(TokenCode::Tilde) + index);
  return ZuStatus::Success;
}

// Whether the token is an operator of several characters.
bool isCompound(const ZuToken& token) {
  return token.type() == TokenType::OuterJoin || toNumber(token.type()) > UINT8_MAX;
}

void startOn(ZuScanner& scanner, const ZuSubString& text) {
  scanner.setScanString(text.data(), text.length(), text.kind());
  scanner.decimalNumbers = false;
}

ZuStatus appendUnlessNull(ZuString& set, const char* characters) {
  return characters ? set.concat(characters) : ZuStatus::Success;
}

std::unique_ptr<ZuScanner> newCopy(const ZuScanner& scanner) {
  auto copy = std::make_unique<ZuScanner>();
  if (!copy || failed(copy->setValidFirstChars(&scanner.validFirstChars)) ||
      failed(copy->setValidMiddleChars(&scanner.validMiddleChars))) {
    return nullptr;
  }
  copy->quoteChars = scanner.quoteChars;
  startOn(*copy, scanner.text());
  copy->setScanPosition(scanner.scanPosition());
  return copy;
}

}  // namespace

ZuLexer::ZuLexer(const char* text, zuCPType kind, const ZuKeywordList* keywords)
    : keywords_(keywords) {
  startOn(mainScanner_, {text, kind});
}

ZuStatus ZuLexer::newString(const char* text, zuCPType kind) {
  startOn(mainScanner_, {text, kind});
  inLiteral_ = false;
  token_ = ZuToken(kind);
  charIndex_ = 0;
  return ZuStatus::Success;
}

ZuStatus ZuLexer::setValidChars(const char* first, const char* middle, const char* both) {
  for (ZuScanner* scanner : {&mainScanner_, &literalScanner_}) {
    ZU_TRY(appendUnlessNull(scanner->validFirstChars, first));
    ZU_TRY(appendUnlessNull(scanner->validFirstChars, both));
    ZU_TRY(appendUnlessNull(scanner->validMiddleChars, middle));
    ZU_TRY(appendUnlessNull(scanner->validMiddleChars, both));
  }
  return ZuStatus::Success;
}

ZuStatus ZuLexer::nextToken(TokenCode* code, const char** text) {
  if (!operatorHasMore()) readScannerToken();
  if (atOpeningQuote() || atClosingQuote()) {
    *code = TokenCode::LiteralQuote;
  } else if (inLiteral_ && token_.type() == TokenType::End) {
    *code = TokenCode::Word;
  } else {
    ZU_TRY(thisToken(code, nullptr, true));
  }
  return handOut(spelling(), text);
}

ZuStatus ZuLexer::thisToken(TokenCode* code, const char** text, bool advance) {
  ZU_TRY(classify(code));
  if (advance && isCompound(token_) && std::cmp_less(charIndex_, token_.length())) ++charIndex_;
  if (text) *text = this->text();
  return ZuStatus::Success;
}

ZuStatus ZuLexer::backup() {
  if (atClosingQuote()) {
    openLiteral();
    skipLiteralContents();
  } else if (atOpeningQuote()) {
    inLiteral_ = false;
    mainScanner_.unGetToken(quotedToken_);
  } else if (inLiteral_ && token_.type() == TokenType::End) {
    token_ = quotedToken_;
    openLiteral();
  } else if (charIndex_ == 0 || --charIndex_ == 0) {
    getScanner()->unGetToken(token_);
  }
  return ZuStatus::Success;
}

ZuStatus ZuLexer::getLiteralContents(const char** text) {
  if (!inLiteral_) return ZuStatus::Failure;
  const uint32_t from = dueOffset();
  skipLiteralContents();
  return handOut(literalContents().substr(from), text);
}

ZuStatus ZuLexer::getPosition(ZuToken** token, int16_t* index, ZuScanner** literalScanner,
                              ZuToken* literalToken) const {
  const ZuScanner& scanner = inLiteral_ ? literalScanner_ : mainScanner_;
  const bool started = scanner.scanPosition() != 0 || token_.type() == TokenType::End;
  auto tokenCopy = started ? std::make_unique<ZuToken>(token_) : nullptr;
  auto scannerCopy = inLiteral_ ? newCopy(scanner) : nullptr;
  if ((started && !tokenCopy) || (inLiteral_ && !scannerCopy)) return ZuStatus::Failure;

  *token = tokenCopy.release();
  *index = charIndex_;
  *literalScanner = scannerCopy.release();
  if (inLiteral_) *literalToken = quotedToken_;
  return ZuStatus::Success;
}

ZuStatus ZuLexer::setPosition(const ZuToken* token, int16_t index, const ZuScanner* literalScanner,
                              const ZuToken* literalToken) {
  inLiteral_ = false;
  charIndex_ = 0;
  if (literalScanner) {
    mainScanner_.unGetToken(*literalToken);
    mainScanner_.getToken(token_);
    if (token_.type() != TokenType::Quoted) return ZuStatus::Failure;
    openLiteral();
  } else {
    mainScanner_.setScanPosition(0);
    token_ = ZuToken(mainScanner_.text().kind());
  }
  if (token) {
    getScanner()->unGetToken(*token);
    getScanner()->getToken(token_);
    charIndex_ = static_cast<int16_t>(std::clamp<int64_t>(index, 0, token_.length()));
  }
  return handOut(spelling(), nullptr);
}

bool ZuLexer::atOpeningQuote() const {
  return inLiteral_ && token_.type() == TokenType::Quoted && literalScanner_.scanPosition() == 0;
}

bool ZuLexer::atClosingQuote() const {
  return !inLiteral_ && token_.type() == TokenType::Quoted && charIndex_ != 0;
}

bool ZuLexer::operatorHasMore() const {
  return isCompound(token_) && charIndex_ != 0 && std::cmp_less(charIndex_, token_.length());
}

// In a literal without tokens the first read stays at the end, and only the second one closes it.
void ZuLexer::readScannerToken() {
  const bool fresh = token_.type() != TokenType::End && getScanner()->scanPosition() == 0;
  getScanner()->getToken(token_);
  charIndex_ = 0;
  if (!inLiteral_ && token_.type() == TokenType::Quoted) {
    openLiteral();
  } else if (inLiteral_ && token_.type() == TokenType::End && !fresh) {
    closeLiteral();
  }
}

void ZuLexer::openLiteral() {
  quotedToken_ = token_;
  startOn(literalScanner_, {literalContents(), mainScanner_.text().kind()});
  literalScanner_.quoteChars = {};
  inLiteral_ = true;
  charIndex_ = 0;
}

void ZuLexer::closeLiteral() {
  inLiteral_ = false;
  token_ = quotedToken_;
  charIndex_ = static_cast<int16_t>(std::min<uint32_t>(token_.length(), INT16_MAX));
}

void ZuLexer::skipLiteralContents() {
  literalScanner_.setScanPosition(literalScanner_.text().length());
  literalScanner_.getToken(token_);
  charIndex_ = 0;
}

// Where the contents that are still due begin: at the character last handed out, or at the very
// start while that is in the literal's first token, so that the blanks in front come along.
uint32_t ZuLexer::dueOffset() {
  if (atOpeningQuote()) return 0;
  const uint32_t due =
      token_.offset() + (isCompound(token_) && charIndex_ != 0 ? charIndex_ - 1 : 0);
  ZuToken first;
  literalScanner_.setScanPosition(0);
  literalScanner_.getToken(first);
  return first.offset() == due ? 0 : due;
}

std::string_view ZuLexer::literalContents() const {
  return quotedToken_.view().substr(1, quotedToken_.length() - 2);
}

// The text of what nextToken has just come to.
std::string_view ZuLexer::spelling() const {
  const std::string_view whole = token_.view();
  if (atOpeningQuote()) return whole.substr(0, 1);
  if (atClosingQuote()) return whole.substr(whole.size() - 1);
  return isCompound(token_) && charIndex_ != 0 ? whole.substr(charIndex_ - 1, 1) : whole;
}

ZuStatus ZuLexer::classify(TokenCode* code) const {
  const TokenType type = token_.type();
  if (type <= TokenType::Number) {
    *code = static_cast<TokenCode>(type);  // so far, the numbers are the same
    if (type == TokenType::Word && keywords_) static_cast<void>(keywords_->lookup(token_, code));
    return ZuStatus::Success;
  }
  if (type < TokenType::Other || type == TokenType::Comment) return ZuStatus::Failure;
  const uint32_t due = std::min<uint32_t>(charIndex_, token_.length() - 1);
  return classifyPunctuation(token_.data()[due], code);
}

ZuStatus ZuLexer::handOut(std::string_view spelling, const char** text) {
  ZU_TRY(text_.resize(uint64_t{spelling.size()} + 1));
  *std::ranges::copy(spelling, text_.begin()).out = '\0';
  if (text) *text = text_.data();
  return ZuStatus::Success;
}

}  // namespace zu
