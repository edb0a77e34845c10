#include "foundation/config/attribute_writer.h"

#include "foundation/core/posting.h"
#include "foundation/text/scanned_character.h"

namespace zu {
namespace {

// The code of the last character is 0 for an empty text.
template <typename Unit>
ScannedCharacter<Unit> lastCharacter(const BasicSubString<Unit>& text) {
  for (auto rest = text.view();;) {
    const ScannedCharacter<Unit> character(rest, text.kind());
    rest.remove_prefix(character.size());
    if (rest.empty()) return character;
  }
}

// A lone lead byte would take the unit after it for its second half.
template <typename Unit>
bool wouldSwallow(const BasicSubString<Unit>& text, Unit following) {
  const auto last = lastCharacter(text);
  if (last.size() != 1) return false;
  const Unit joined[] = {last.units().front(), following};
  return ScannedCharacter<Unit>({joined, std::size(joined)}, text.kind()).size() > 1;
}

template <typename Unit>
bool holds(const BasicSubString<Unit>& text, Unit wanted) {
  for (auto rest = text.view(); !rest.empty();) {
    if (rest.front() == wanted) return true;
    rest.remove_prefix(ScannedCharacter<Unit>(rest, text.kind()).size());
  }
  return false;
}

template <typename Unit>
bool leavesQuoteOpen(const SubStringOf<Unit>& value, const QuoteChars& quotes) {
  ScannerOf<Unit> scanner(value);
  scanner.quoteChars = quotes;
  TokenOf<Unit> token;
  while (!scanner.atEnd()) scanner.getToken(token);
  return token.type() == TokenType::Unterminated;
}

// True for {a}}b}, but not for {a};b={c}.
template <typename Unit>
bool isOneBracedText(const SubStringOf<Unit>& value) {
  if (!value.isEnclosedInBraces()) return false;
  ScannerOf<Unit> scanner(value);
  scanner.braceValues = true;
  TokenOf<Unit> token;
  scanner.getDelimitedToken(token, ';');
  return token.type() == TokenType::Value && token.length() == value.length();
}

}  // namespace

template <typename Unit>
ZuStatus AttributeWriter<Unit>::write(const SubString& key, const SubString& value,
                                      OuterBraces outerBraces) {
  if (holds<Unit>(key, '=') || holds(key, separator_)) {
    return fail(Message::SyntaxError, out_->length());
  }
  if (wouldSwallow<Unit>(value, '}') || wouldSwallow(value, separator_)) {
    return fail(Message::ConversionFailed);
  }
  if (!out_->empty()) ZU_TRY(out_->concat(separator_));
  ZU_TRY(out_->concat(key.view()));
  ZU_TRY(out_->concat(Unit{'='}));
  const bool braced = outerBraces == OuterBraces::Syntax && isOneBracedText<Unit>(value);
  return !braced && needsBraces(value) ? writeBraced(value) : out_->concat(value.view());
}

template <typename Unit>
bool AttributeWriter<Unit>::needsBraces(const SubString& value) const {
  const ScannedCharacter<Unit> first(value, value.kind());
  return first.is('{') || first.isSpace() || lastCharacter(value).isSpace() ||
         holds<Unit>(value, ';') || holds(value, separator_) ||
         leavesQuoteOpen<Unit>(value, quotes_) || leavesQuoteOpen<Unit>(value, kDefaultQuotes);
}

template <typename Unit>
ZuStatus AttributeWriter<Unit>::writeBraced(const SubString& value) {
  ZU_TRY(out_->concat(Unit{'{'}));
  for (auto rest = value.view(); !rest.empty();) {
    const ScannedCharacter<Unit> character(rest, value.kind());
    ZU_TRY(out_->concat(character.units()));
    if (character.is('}')) ZU_TRY(out_->concat(character.units()));
    rest.remove_prefix(character.size());
  }
  return out_->concat(Unit{'}'});
}

template class AttributeWriter<char>;
template class AttributeWriter<char16_t>;

ZuStatus appendAttribute(ZuString* out, std::string_view key, std::string_view value) {
  return AttributeWriter<char>(out, ';', kDefaultQuotes)
      .write({key, out->kind()}, {value, out->kind()}, OuterBraces::Content);
}

}  // namespace zu
