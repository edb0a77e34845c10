#include "foundation/config/attribute_parser.h"

#include "foundation/config/attribute_writer.h"

namespace zu {

ZuStatus ZuValueParser::getAttributeValue(const char* key, const char* synonym,
                                          const ZuSubString*& value) {
  const ZuSubString* ofKey = getAttributeValue(key);
  const ZuSubString* ofSynonym = getAttributeValue(synonym);
  value = ofKey ? ofKey : ofSynonym;
  if (!ofKey || !ofSynonym) return ZuStatus::Success;
  raiseConflict(key, synonym);
  return ZuStatus::Failure;
}

ZuStatus ZuValueParser::buildString(ZuString* out, char separator) const {
  auto writer = startWriting(out, separator);
  for (uint32_t position = 0; position < count(); ++position) {
    ZU_TRY(writer.write(*getAttributeKey(position), *plainValue(position), OuterBraces::Syntax));
  }
  return ZuStatus::Success;
}

std::unique_ptr<ZuObject> ZuValueParser::hold(const ZuSubString&, std::unique_ptr<Value> value) {
  return value;
}

const ZuSubString* ZuValueParser::plainValueIn(const ZuObject& holder) const {
  return static_cast<const Value*>(&holder);
}

}  // namespace zu
