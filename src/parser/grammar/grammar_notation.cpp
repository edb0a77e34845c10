// The half of ZuGrammar that reads the text of a production.

#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>

#include "foundation/core/scope_exit.h"
#include "foundation/text/ascii.h"
#include "parser/grammar/grammar.h"

namespace zu {
namespace {

using Element = std::unique_ptr<ZuBNFElement>;

constexpr std::pair<std::string_view, TokenCode> kBuiltInTerminals[] = {
    {"alphanum", TokenCode::Word},
    {"number", TokenCode::Integer},
    {"literal-quote-char", TokenCode::LiteralQuote},
    {"literal-contents", TokenCode::LiteralContents},
};

bool isName(std::string_view word) {
  return std::ranges::all_of(word, [](char c) { return isAsciiLower(c) || c == '-'; });
}

bool endsAlternative(TokenCode code) {
  return code == TokenCode::End || code == TokenCode::Bar || code == TokenCode::CloseBrace ||
         code == TokenCode::CloseBracket;
}

bool opensBracket(TokenCode code) {
  return code == TokenCode::OpenBrace || code == TokenCode::OpenBracket;
}

ZuStatus peek(ZuLexer* lexer, TokenCode* code) {
  ZU_TRY(lexer->nextToken(code, nullptr));
  return lexer->backup();
}

// A sequence of elements that is being built.
class Sequence {
 public:
  // The elements may be a sequence themselves.
  void append(Element elements) {
    if (last_) {
      last_->addToSequentialEnd(elements.release());
    } else {
      first_ = std::move(elements);
      last_ = first_.get();
    }
    while (last_->nextInSequence()) last_ = last_->nextInSequence();
  }

  // Fails if there is no element.
  ZuStatus release(ZuBNFElement** out) { return followLink(first_.release(), out); }

 private:
  Element first_;
  ZuBNFElement* last_ = nullptr;
};

ZuStatus readNamedTerm(ZuLexer* lexer, ZuBNFElement& term) {
  RamPtr<char> name;
  TokenCode type{};
  ZU_TRY(ZuGrammar::compReductName(lexer, OutPointer(name), &type));
  term.setTokenType(type);
  return term.setTokenString(name.get());
}

ZuStatus readTerminal(ZuLexer* lexer, ZuBNFElement& term) {
  TokenCode code{};
  const char* text = nullptr;
  ZU_TRY(lexer->nextToken(&code, &text));
  if (const TokenCode prefix = code; prefix == TokenCode::Backslash || prefix == TokenCode::Tilde) {
    ZU_TRY(lexer->nextToken(&code, &text));
    if (code == TokenCode::End) return ZuStatus::Failure;
    if (prefix == TokenCode::Tilde) code = TokenCode::Word;
  }
  term.setTokenType(code);
  term.setLiteral(code == TokenCode::Word);
  return term.setTokenString(text);
}

ZuStatus readClosure(ZuLexer* lexer, ZuBNFElement& group) {
  TokenCode code{};
  ZU_TRY(lexer->nextToken(&code, nullptr));
  if (code != TokenCode::Star && code != TokenCode::Plus) return lexer->backup();
  group.setClosure(code == TokenCode::Star ? ClosureType::ZeroOrMore : ClosureType::OneOrMore);
  return ZuStatus::Success;
}

}  // namespace

ZuStatus ZuGrammar::compReduct(ZuLexer* lexer, ZuProduction** out) {
  auto production = std::make_unique<ZuProduction>();
  if (!production || !production->top()) return ZuStatus::Failure;

  RamPtr<char> name;
  ZU_TRY(compReductName(lexer, OutPointer(name), nullptr));
  if (!name) return ZuStatus::Failure;
  ZU_TRY(production->setName(name.get()));
  for (const TokenCode code : {TokenCode::Colon, TokenCode::Colon, TokenCode::Equals}) {
    ZU_TRY(compValidateToken(lexer, code));
  }

  ZuBNFElement* alternatives = nullptr;
  ZU_TRY(compBraceContents(lexer, &alternatives));
  ZU_TRY(production->setCompiledProduction(alternatives));
  ZU_TRY(compValidateToken(lexer, TokenCode::End));
  *out = production.release();
  return ZuStatus::Success;
}

ZuStatus ZuGrammar::compBraceContents(ZuLexer* lexer, ZuBNFElement** out) {
  Element first;
  ZU_TRY(compReductElement(lexer, OutPointer(first)));
  for (ZuBNFElement* last = first.get();; last = last->nextAlternative()) {
    TokenCode code{};
    ZU_TRY(lexer->nextToken(&code, nullptr));
    if (code != TokenCode::Bar) break;
    ZuBNFElement* alternative = nullptr;
    ZU_TRY(compReductElement(lexer, &alternative));
    last->addToAlternationEnd(alternative);
  }
  ZU_TRY(lexer->backup());
  *out = first.release();
  return ZuStatus::Success;
}

ZuStatus ZuGrammar::compReductElement(ZuLexer* lexer, ZuBNFElement** out) {
  for (Sequence sequence;;) {
    TokenCode code{};
    ZU_TRY(peek(lexer, &code));
    if (endsAlternative(code)) return sequence.release(out);
    Element item;
    ZU_TRY(opensBracket(code) ? compileBracket(lexer, OutPointer(item))
                              : compReductTerm(lexer, OutPointer(item)));
    sequence.append(std::move(item));
  }
}

// All later steps recurse into brackets, and rely on the limit that is set here.
ZuStatus ZuGrammar::compileBracket(ZuLexer* lexer, ZuBNFElement** out) {
  const ScopeExit leave([this] { --nesting_; });
  if (++nesting_ > kMaxNesting) return ZuStatus::Failure;
  auto bracket = std::make_unique<ZuBNFElement>();
  if (!bracket) return ZuStatus::Failure;

  TokenCode opening{};
  ZU_TRY(lexer->nextToken(&opening, nullptr));
  const bool group = opening == TokenCode::OpenBrace;
  bracket->setBracket(group ? BracketType::Group : BracketType::Optional);

  ZuBNFElement* contents = nullptr;
  ZU_TRY(compBraceContents(lexer, &contents));
  bracket->setContains(contents);
  ZU_TRY(compValidateToken(lexer, group ? TokenCode::CloseBrace : TokenCode::CloseBracket));
  if (group) ZU_TRY(readClosure(lexer, *bracket));
  *out = bracket.release();
  return ZuStatus::Success;
}

ZuStatus ZuGrammar::compReductTerm(ZuLexer* lexer, ZuBNFElement** out) {
  for (Sequence run;;) {
    TokenCode code{};
    ZU_TRY(peek(lexer, &code));
    if (!isLegalReductTerm(code)) return run.release(out);
    auto term = std::make_unique<ZuBNFElement>();
    if (!term) return ZuStatus::Failure;
    ZU_TRY(code == TokenCode::Word ? readNamedTerm(lexer, *term) : readTerminal(lexer, *term));
    run.append(std::move(term));
  }
}

ZuStatus ZuGrammar::compReductName(ZuLexer* lexer, char** name, TokenCode* type) {
  ZuScanner* scanner = lexer->getScanner();
  const ScopeExit plainWords([scanner] {
    scanner->validFirstChars.clear();
    scanner->validMiddleChars.clear();
  });
  ZU_TRY(scanner->validMiddleChars.concat('-'));
  TokenCode code{};
  const char* text = nullptr;
  ZU_TRY(lexer->nextToken(&code, &text));
  if (code != TokenCode::Word || !isName(text)) return ZuStatus::Failure;

  const auto* builtIn = std::ranges::find_if(
      kBuiltInTerminals, [text](const auto& terminal) { return terminal.first == text; });
  const bool isBuiltIn = builtIn != std::end(kBuiltInTerminals);
  *name = isBuiltIn ? nullptr : newTextCopy(text);
  if (type) *type = isBuiltIn ? builtIn->second : TokenCode::Word;
  return successIf(isBuiltIn || *name);
}

ZuStatus ZuGrammar::compValidateToken(ZuLexer* lexer, TokenCode code) {
  TokenCode found{};
  ZU_TRY(lexer->nextToken(&found, nullptr));
  return successIf(found == code);
}

bool ZuGrammar::isLegalReductTerm(TokenCode code) {
  return !endsAlternative(code) && !opensBracket(code) && code != TokenCode::Unterminated;
}

}  // namespace zu
