#include "foundation/config/basic_attribute_parser.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "foundation/config/attribute_writer.h"
#include "foundation/core/posting.h"
#include "foundation/errors/error.h"
#include "foundation/text/ascii.h"
#include "foundation/text/twin_calls.h"

namespace zu {
namespace {

// One keyword in both widths.
struct Keyword {
  std::string_view narrow;
  std::u16string_view wide;

  template <typename Unit>
  SubStringOf<Unit> in() const {
    if constexpr (std::same_as<Unit, char>) {
      return narrow;
    } else {
      return wide;
    }
  }

  template <typename Unit>
  bool matches(const BasicSubString<Unit>& key) const {
    return in<Unit>().compare(&key) == 0;
  }
};

constexpr Keyword kOdbc{"ODBC", u"ODBC"};
constexpr Keyword kDsn{"DSN", u"DSN"};
constexpr Keyword kDriver{"DRIVER", u"DRIVER"};
constexpr Keyword kSecureKeys[] = {
    {"PWD", u"PWD"}, {"PASSWORD", u"PASSWORD"}, {"UID", u"UID"}, {"LOGONID", u"LOGONID"}};

// Where the error just posted could not be kept, the last one in the list is somebody else's.
ZuError& extend(ZuError& posted, Message detail) {
  return posted.isStatic() ? posted : appendTextToLastError(detail);
}

}  // namespace

template <typename Unit>
BasicValueParser<Unit>::BasicValueParser(const SubString* text, Unit separator,
                                         const Unit* contextName, bool duplicatesAllowed)
    : scanner_(text ? *text : SubString()),
      separator_(separator),
      contextName_(contextName),
      duplicatesAllowed_(duplicatesAllowed) {
  scanner_.braceValues = true;
  attributes_.setCaseInsensitive(true);
}

template <typename Unit>
BasicValueParser<Unit>::~BasicValueParser() {
  attributes_.deleteKeyAndData();
}

template <typename Unit>
void BasicValueParser<Unit>::setQuotingChars(char16_t first, char16_t second, char16_t third) {
  scanner_.quoteChars = {first, second, third};
}

template <typename Unit>
ZuStatus BasicValueParser<Unit>::setValidChars(const Unit* characters) {
  ZU_TRY(scanner_.validFirstChars.concat(characters));
  return scanner_.validMiddleChars.concat(characters);
}

template <typename Unit>
void BasicValueParser<Unit>::resetValidChars() {
  scanner_.validFirstChars.clear();
  scanner_.validMiddleChars.clear();
}

template <typename Unit>
bool BasicValueParser<Unit>::isSecureKey(const SubString& key) {
  return std::ranges::any_of(kSecureKeys, [&](const Keyword& word) { return word.matches(key); });
}

template <typename Unit>
ZuStatus BasicValueParser<Unit>::parse() {
  for (;;) {
    scanner_.getToken(token_);
    if (startsKey() && !tokenStartsWith(separator_)) ZU_TRY(parseAttribute());
    if (token_.type() == TokenType::End) return ZuStatus::Success;
    if (!tokenStartsWith(separator_)) return failSyntax();
    stepOverFirstUnit();
  }
}

// Ends on the token after the attribute.
template <typename Unit>
ZuStatus BasicValueParser<Unit>::parseAttribute() {
  const SubString key = readKey();
  const bool repeated = isAttributeValue(&key);
  if (repeated && !duplicatesAllowed_ && !kDriver.matches(key)) return failRepeated(key);
  if (kOdbc.matches(key)) return ZuStatus::Success;
  if (!tokenStartsWith('=')) return failSyntax();
  stepOverFirstUnit();  // the token may be an operator such as ==
  scanner_.getDelimitedToken(token_, codeOf(separator_));
  if (!repeated && !isOverruled(key)) ZU_TRY(storeParsed(key));
  scanner_.getToken(token_);
  return ZuStatus::Success;
}

// Only an 8-bit key may start with a number.
template <typename Unit>
bool BasicValueParser<Unit>::startsKey() const {
  const bool number = token_.type() == TokenType::Number || token_.type() == TokenType::Decimal;
  return token_.type() == TokenType::Word || (number && std::same_as<Unit, char>);
}

template <typename Unit>
auto BasicValueParser<Unit>::readKey() -> SubString {
  const Unit* start = token_.data();
  const Unit* end = nullptr;
  do {
    end = token_.data() + token_.length();
    scanner_.getToken(token_);
  } while (token_.type() == TokenType::Word);
  return twin::withKind(View(start, end), kind());
}

template <typename Unit>
bool BasicValueParser<Unit>::isOverruled(const SubString& key) const {
  return (kDsn.matches(key) && find(kDriver.in<Unit>()) < count()) ||
         (kDriver.matches(key) && find(kDsn.in<Unit>()) < count());
}

template <typename Unit>
ZuStatus BasicValueParser<Unit>::storeParsed(const SubString& key) {
  auto value = twin::newCopy<Value>(token_);
  if (!value) return ZuStatus::Failure;
  if (token_.isEnclosedInBraces()) {
    value->clear();
    ZU_TRY(token_.copySpecialStr(value.get(), '}'));
    value->terminated();
  }
  return append(std::make_unique<SubString>(key), hold(key, std::move(value)));
}

template <typename Unit>
ZuStatus BasicValueParser<Unit>::append(std::unique_ptr<SubString> key,
                                        std::unique_ptr<ZuObject> holder) {
  if (!key || !holder) return ZuStatus::Failure;
  const uint32_t position = count();
  if (position >= usedMarks_.count()) ZU_TRY(usedMarks_.resize(position + 1));
  usedMarks_.clear(position);
  ZU_TRY(attributes_.addAssoc(key.get(), holder.get()));
  static_cast<void>(key.release());
  static_cast<void>(holder.release());
  return ZuStatus::Success;
}

template <typename Unit>
ZuError& BasicValueParser<Unit>::syntaxError() const {
  if (!contextName_) return addError(Message::SyntaxError) << token_.offset();
  return addError(Message::SyntaxErrorIn) << token_.offset() << contextName_;
}

template <typename Unit>
void BasicValueParser<Unit>::raiseParseError() const {
  syntaxError();
}

template <typename Unit>
ZuStatus BasicValueParser<Unit>::failSyntax() const {
  raiseParseError();
  return ZuStatus::Failure;
}

template <typename Unit>
ZuStatus BasicValueParser<Unit>::failRepeated(const SubString& key) const {
  ZuError& error = extend(syntaxError(), Message::RepeatedKey);
  // The token may reach into the value, as the operator =* does.
  if (isSecureKey(key)) {
    error << "=";
  } else {
    error << token_;
  }
  return ZuStatus::Failure;
}

template <typename Unit>
ZuError& BasicValueParser<Unit>::raiseConflict(const SubString& key,
                                               const SubString& synonym) const {
  ZuError& error = syntaxError();
  extend(error, Message::KeyAndSynonym) << key << synonym;
  return error;
}

template <typename Unit>
auto BasicValueParser<Unit>::getAttributeKey(uint32_t position) const -> const SubString* {
  return attributes_.getSubKeyAtIndex(position);
}

template <typename Unit>
uint32_t BasicValueParser<Unit>::use(const SubString& key) {
  const uint32_t position = find(key);
  if (position < count()) usedMarks_.set(position);
  return position;
}

template <typename Unit>
auto BasicValueParser<Unit>::plainValue(uint32_t position) const -> const SubString* {
  return position < count() ? plainValueIn(*holderAt(position)) : nullptr;
}

template <typename Unit>
ZuStatus BasicValueParser<Unit>::addAttribute(const Unit* key, uint32_t keyLength,
                                              const Unit* value, uint32_t valueLength,
                                              const Unit* synonym, uint32_t synonymLength) {
  auto text = twin::newCopy<Value>(twin::withKind(View(value, valueLength), kind()));
  if (!text) return ZuStatus::Failure;
  const auto holds = [&text](Unit unit) { return text->findChar(unit) < text->length(); };
  if (holds('\'') || holds('"') || holds(separator_)) ZU_TRY(text->addQuotes('\''));
  const SubString name(key, keyLength);
  return put(name, {synonym, synonym ? synonymLength : 0}, hold(name, std::move(text)));
}

template <typename Unit>
ZuStatus BasicValueParser<Unit>::addAttribute(const Unit* key, const Unit* value,
                                              const Unit* synonym) {
  const auto length = [](const Unit* text) { return SubString(text).length(); };
  return addAttribute(key, length(key), value, length(value), synonym, length(synonym));
}

template <typename Unit>
ZuStatus BasicValueParser<Unit>::put(const SubString& key, const SubString& synonym,
                                     std::unique_ptr<ZuObject> holder) {
  if (!holder) return ZuStatus::Failure;
  uint32_t position = find(key);
  if (position == count() && !synonym.empty()) position = find(synonym);
  if (position == count()) {
    return append(twin::newCopy<StringOf<Unit>>(twin::withKind(key, kind())), std::move(holder));
  }
  const std::unique_ptr<ZuObject> replaced(holderAt(position));
  attributes_.at(position)->changeData(holder.release());
  return ZuStatus::Success;
}

template <typename Unit>
void BasicValueParser<Unit>::removeAt(uint32_t position) {
  if (position >= count()) return;
  attributes_.deleteKeyAndDataAtIndex(position);
  // The attributes behind it move down, and take their marks with them.
  for (uint32_t next = position + 1; next < usedMarks_.count(); ++next) {
    if (usedMarks_.isSet(next)) {
      usedMarks_.set(next - 1);
    } else {
      usedMarks_.clear(next - 1);
    }
  }
  if (unusedCursor_ > position) --unusedCursor_;
}

template <typename Unit>
auto BasicValueParser<Unit>::getUnusedAttribute() -> const SubString* {
  while (unusedCursor_ < count()) {
    const uint32_t position = unusedCursor_++;
    if (!usedMarks_.isSet(position)) return getAttributeKey(position);
  }
  return nullptr;
}

template <typename Unit>
uint16_t BasicValueParser<Unit>::getUnusedCount() const {
  uint32_t unused = 0;
  for (uint32_t position = 0; position < count(); ++position) {
    if (!usedMarks_.isSet(position)) ++unused;
  }
  return std::min<uint32_t>(unused, std::numeric_limits<uint16_t>::max());
}

template <typename Unit>
ZuStatus BasicValueParser<Unit>::resetUnused() {
  usedMarks_.clearAll();
  unusedCursor_ = 0;
  return usedMarks_.resize(count());
}

template <typename Unit>
AttributeWriter<Unit> BasicValueParser<Unit>::startWriting(StringOf<Unit>* out,
                                                           Unit separator) const {
  out->clear();
  return {out, separator, scanner_.quoteChars};
}

template class BasicValueParser<char>;
template class BasicValueParser<char16_t>;

}  // namespace zu
