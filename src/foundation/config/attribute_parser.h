#pragma once

#include <memory>

#include "foundation/config/basic_attribute_parser.h"
#include "foundation/core/export.h"
#include "foundation/core/status.h"
#include "foundation/text/string.h"

namespace zu {

// The parser of 8-bit attribute strings. The syntax, and most operations, are those of its base.
class ZU_API ZuValueParser : public BasicValueParser<char> {
 public:
  using BasicValueParser::BasicValueParser;

  // Parses the text, once. The attributes in front of a syntax error are kept.
  ZuStatus initialize() { return parse(); }

  // The value of the key or of its synonym, or null. It is an error that both are present.
  using BasicValueParser::getAttributeValue;
  ZuStatus getAttributeValue(const char* key, const char* synonym, const ZuSubString*& value);

  // Replaces the text of `out` by all attributes, with braces around the values that need them.
  ZuStatus buildString(ZuString* out, char separator) const;

 private:
  std::unique_ptr<ZuObject> hold(const ZuSubString& key, std::unique_ptr<Value> value) override;
  const ZuSubString* plainValueIn(const ZuObject& holder) const override;
};

}  // namespace zu
