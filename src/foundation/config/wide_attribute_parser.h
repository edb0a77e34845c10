#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "foundation/config/basic_attribute_parser.h"
#include "foundation/core/export.h"
#include "foundation/core/object.h"
#include "foundation/core/status.h"
#include "foundation/secrets/memory_buffer.h"
#include "foundation/text/string.h"

namespace zu {

// The value of one UTF-16 attribute: either plain or secure, and the other one null.
class ZU_API AttributeObject : public ZuObject {
 public:
  explicit AttributeObject(std::unique_ptr<ZuStringW> plain) : plain_(std::move(plain)) {}
  explicit AttributeObject(ZuMemoryBuffer secure) : secure_(std::move(secure)) {}

  const ZuStringW* plainValue() const { return plain_.get(); }
  const ZuMemoryBuffer* secureValue() const { return plain_ ? nullptr : &secure_; }

 private:
  std::unique_ptr<ZuStringW> plain_;
  ZuMemoryBuffer secure_;
};

// The parser of UTF-16 attribute strings. The values of PWD, PASSWORD, UID and LOGONID are secure:
// they are enciphered as they are parsed, under a key of 8 bytes that the parser does not keep.
// The syntax, and most operations, are those of its base.
class ZU_API ZuValueParserW : public BasicValueParser<char16_t> {
 public:
  using BasicValueParser::BasicValueParser;

  // Parses the text, once. The attributes in front of a syntax error are kept.
  ZuStatus initialize(const uint8_t* cipherKey);

  using BasicValueParser::getAttributeValue;

  // The position of the key, or -1. Marks nothing.
  int32_t getAttributeValue(const char16_t* key, uint32_t length) const;

  // The plain value of the key or of its synonym, or null. It is an error that both are present,
  // but only a warning when they have the same plain value.
  ZuStatus getAttributeValue(const char16_t* key, const char16_t* synonym,
                             const ZuSubStringW*& value);

  // Make `out` an enciphered copy of a secure value; *isSecure is false when the attribute is
  // absent. A plain value is an error, and so is a key together with its synonym.
  ZuStatus getAttributeValue(const ZuSubStringW* key, bool* isSecure, ZuMemoryBuffer& out);
  ZuStatus getAttributeValue(const char16_t* key, const char16_t* synonym, bool* isSecure,
                             ZuMemoryBuffer& out);

  // A text is held plain whatever its key; of an enciphered value a copy is held.
  using BasicValueParser::addAttribute;
  ZuStatus addAttribute(const char16_t* key, const ZuMemoryBuffer* value, const char16_t* synonym);

  using BasicValueParser::removeAttribute;
  void removeAttribute(uint32_t position) { removeAt(position); }

  // Sets the number of used marks.
  using BasicValueParser::resizeUnused;

  // Replace the text of `out` by all attributes, with braces around the values that need them.
  // Secure values need the key and are written in the clear, so `out` should be a ZuStringWEx. With
  // a key, even the braces around a value count as its content.
  ZuStatus buildString(ZuStringW* out, char16_t separator) const;
  ZuStatus buildString(ZuStringW* out, const uint8_t* cipherKey, char16_t separator) const;

 private:
  std::unique_ptr<ZuObject> hold(const ZuSubStringW& key, std::unique_ptr<Value> value) override;
  const ZuSubStringW* plainValueIn(const ZuObject& holder) const override;
  const ZuMemoryBuffer* secureValue(uint32_t position) const;

  std::optional<const uint8_t*> cipherKey_;  // only while the text is parsed
};

}  // namespace zu
