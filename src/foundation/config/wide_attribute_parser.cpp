#include "foundation/config/wide_attribute_parser.h"

#include "foundation/config/attribute_writer.h"
#include "foundation/core/posting.h"
#include "foundation/core/scope_exit.h"
#include "foundation/errors/error.h"

namespace zu {
namespace {

ZuStatus encipher(const ZuSubStringW& secret, const uint8_t* cipherKey, ZuMemoryBuffer* out) {
  if (!cipherKey) return fail(Message::SecureValueUnreadable, SqlState::GeneralError);
  return out->set(secret.data(), static_cast<int32_t>(secret.length()), cipherKey);
}

}  // namespace

ZuStatus ZuValueParserW::initialize(const uint8_t* cipherKey) {
  cipherKey_ = cipherKey;
  const ScopeExit forgetKey([this] { cipherKey_.reset(); });
  return parse();
}

int32_t ZuValueParserW::getAttributeValue(const char16_t* key, uint32_t length) const {
  const uint32_t position = find({key, length});
  return position < count() ? static_cast<int32_t>(position) : -1;
}

ZuStatus ZuValueParserW::getAttributeValue(const char16_t* key, const char16_t* synonym,
                                           const ZuSubStringW*& value) {
  const ZuSubStringW* ofKey = getAttributeValue(key);
  const ZuSubStringW* ofSynonym = getAttributeValue(synonym);
  value = isAttributeValue(key) ? ofKey : ofSynonym;
  if (!isAttributeValue(key) || !isAttributeValue(synonym)) return ZuStatus::Success;
  const bool agree = ofKey && ofSynonym && ofKey->view() == ofSynonym->view();
  ZuError& conflict = raiseConflict(key, synonym);
  if (agree) conflict.setWarning();
  return successIf(agree);
}

ZuStatus ZuValueParserW::getAttributeValue(const ZuSubStringW* key, bool* isSecure,
                                           ZuMemoryBuffer& out) {
  *isSecure = false;
  const uint32_t position = use(*key);
  if (position == count()) return ZuStatus::Success;
  const ZuMemoryBuffer* secure = secureValue(position);
  if (!secure) return fail(Message::ValueNotSecure, SqlState::GeneralError);
  *isSecure = true;
  return out.init(secure);
}

ZuStatus ZuValueParserW::getAttributeValue(const char16_t* key, const char16_t* synonym,
                                           bool* isSecure, ZuMemoryBuffer& out) {
  const bool keyPresent = isAttributeValue(key);
  const ZuSubStringW name(keyPresent ? key : synonym);
  ZU_TRY(getAttributeValue(&name, isSecure, out));
  if (!keyPresent || use(synonym) == count()) return ZuStatus::Success;
  raiseConflict(key, synonym);
  return ZuStatus::Failure;
}

ZuStatus ZuValueParserW::addAttribute(const char16_t* key, const ZuMemoryBuffer* value,
                                      const char16_t* synonym) {
  ZuMemoryBuffer copy;
  ZU_TRY(copy.init(value));
  return put(key, synonym, std::make_unique<AttributeObject>(std::move(copy)));
}

ZuStatus ZuValueParserW::buildString(ZuStringW* out, char16_t separator) const {
  return buildString(out, nullptr, separator);
}

ZuStatus ZuValueParserW::buildString(ZuStringW* out, const uint8_t* cipherKey,
                                     char16_t separator) const {
  const OuterBraces outerBraces = cipherKey ? OuterBraces::Content : OuterBraces::Syntax;
  auto writer = startWriting(out, separator);
  for (uint32_t position = 0; position < count(); ++position) {
    const ZuMemoryBuffer* secure = secureValue(position);
    ZuMemoryBuffer deciphered;
    if (secure && (!cipherKey || failed(deciphered.init(secure, cipherKey)))) {
      return fail(Message::SecureValueUnreadable, SqlState::GeneralError);
    }
    const ZuSubStringW value = secure ? deciphered.view() : plainValue(position)->view();
    ZU_TRY(writer.write(*getAttributeKey(position), value, outerBraces));
  }
  return ZuStatus::Success;
}

std::unique_ptr<ZuObject> ZuValueParserW::hold(const ZuSubStringW& key,
                                               std::unique_ptr<Value> value) {
  if (!cipherKey_ || !isSecureKey(key)) return std::make_unique<AttributeObject>(std::move(value));
  ZuMemoryBuffer secure;
  if (failed(encipher(*value, *cipherKey_, &secure))) return nullptr;
  return std::make_unique<AttributeObject>(std::move(secure));
}

const ZuSubStringW* ZuValueParserW::plainValueIn(const ZuObject& holder) const {
  return static_cast<const AttributeObject&>(holder).plainValue();
}

const ZuMemoryBuffer* ZuValueParserW::secureValue(uint32_t position) const {
  return static_cast<const AttributeObject*>(holderAt(position))->secureValue();
}

}  // namespace zu
