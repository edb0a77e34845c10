#pragma once

// Attribute strings, such as ODBC connection strings: key=value;key={value; in braces}
//
// Keys ignore case and may be several words. Values lose the white space around them, and their
// braces, within which }} stands for }; quotes protect a separator too, but stay in the value. The
// bare word ODBC is ignored, and of DSN and DRIVER only the one that comes first counts.

#include <cstdint>
#include <memory>
#include <string_view>

#include "foundation/config/bit_array.h"
#include "foundation/containers/sequential_dictionary.h"
#include "foundation/core/export.h"
#include "foundation/core/object.h"
#include "foundation/core/status.h"
#include "foundation/text/scanner.h"
#include "foundation/text/string.h"

namespace zu {

template <typename Unit>
class AttributeWriter;
class ZuError;

// What ZuValueParser and ZuValueParserW share. The attributes keep their order, and each is marked
// as used when its value is asked for. A key or value that was handed out is valid until its
// attribute is changed or removed. Values are terminated; keys are not.
template <typename Unit>
class ZU_API BasicValueParser : public ZuObject {
 public:
  using View = std::basic_string_view<Unit>;
  using SubString = SubStringOf<Unit>;

  // The text, and the name by which syntax errors call it (or null), must outlive the parser. A
  // null text is an empty one. Where duplicates are allowed, a repeated key keeps its first value.
  BasicValueParser(const SubString* text, Unit separator, const Unit* contextName,
                   bool duplicatesAllowed);
  BasicValueParser(const BasicValueParser&) = delete;
  BasicValueParser& operator=(const BasicValueParser&) = delete;
  ~BasicValueParser() override;

  // The quotes, and the characters that keys may hold besides letters, digits and _. They count
  // when the text is parsed.
  void setQuotingChars(char16_t first, char16_t second, char16_t third);
  ZuStatus setValidChars(const Unit* characters);
  void resetValidChars();

  uint32_t count() const { return attributes_.count(); }
  const SubString* getAttributeKey(uint32_t position) const;

  // Null when there is no such attribute, or its value is held enciphered.
  const SubString* getAttributeValue(const SubString* key) { return plainValue(use(*key)); }
  const SubString* getAttributeValue(const Unit* key) { return plainValue(use(key)); }

  // These mark nothing.
  bool isAttributeValue(const SubString* key) const { return find(*key) < count(); }
  bool isAttributeValue(const Unit* key) const { return find(key) < count(); }

  // Sets the value of the key, or else that of its synonym (which may be null), or else appends an
  // attribute. A value that holds ' or " or the separator is stored in single quotes.
  ZuStatus addAttribute(const Unit* key, uint32_t keyLength, const Unit* value,
                        uint32_t valueLength, const Unit* synonym, uint32_t synonymLength);
  ZuStatus addAttribute(const Unit* key, const Unit* value, const Unit* synonym);

  // The used marks stay with their attributes.
  void removeAttribute(const Unit* key) { removeAt(find(key)); }

  // The keys that nobody has asked for, one with each call, and then null.
  const SubString* getUnusedAttribute();
  uint16_t getUnusedCount() const;
  ZuStatus resetUnused();

  // Posts a syntax error at the token that was read last.
  void raiseParseError() const;

 protected:
  // Any value may be a secret, so all are wiped when they go.
  using Value = SecretStringOf<Unit>;

  static bool isSecureKey(const SubString& key);

  ZuStatus parse();

  // The position of a key, or count(). use() also marks it.
  uint32_t find(const SubString& key) const { return attributes_.getIndexForKey(key); }
  uint32_t use(const SubString& key);

  ZuObject* holderAt(uint32_t position) const { return attributes_.getPtrDataAtIndex(position); }
  const SubString* plainValue(uint32_t position) const;

  // As addAttribute. A null holder is one that could not be made.
  ZuStatus put(const SubString& key, const SubString& synonym, std::unique_ptr<ZuObject> holder);
  void removeAt(uint32_t position);

  ZuStatus resizeUnused(uint32_t count) { return usedMarks_.resize(count); }

  // Posts the error for a key that was given together with its synonym.
  ZuError& raiseConflict(const SubString& key, const SubString& synonym) const;

  // Empties the string and gives a writer to it.
  AttributeWriter<Unit> startWriting(StringOf<Unit>* out, Unit separator) const;

 private:
  // How a twin holds a value that was parsed or added (null: it failed), and finds it again.
  virtual std::unique_ptr<ZuObject> hold(const SubString& key, std::unique_ptr<Value> value) = 0;
  virtual const SubString* plainValueIn(const ZuObject& holder) const = 0;

  zuCPType kind() const { return scanner_.text().kind(); }
  bool tokenStartsWith(Unit unit) const { return token_.view().starts_with(unit); }
  void stepOverFirstUnit() { scanner_.setScanPosition(token_.offset() + 1); }
  ZuError& syntaxError() const;
  ZuStatus failSyntax() const;

  ZuStatus parseAttribute();
  bool startsKey() const;
  SubString readKey();
  ZuStatus failRepeated(const SubString& key) const;
  bool isOverruled(const SubString& key) const;
  ZuStatus storeParsed(const SubString& key);
  ZuStatus append(std::unique_ptr<SubString> key, std::unique_ptr<ZuObject> holder);

  ScannerOf<Unit> scanner_;
  TokenOf<Unit> token_;
  Unit separator_;
  const Unit* contextName_;
  bool duplicatesAllowed_;
  TwinOf<Unit, ZuSeqDictionary, ZuSeqDictionaryW> attributes_;
  ZuBitArray usedMarks_;
  uint32_t unusedCursor_ = 0;
};

extern template class BasicValueParser<char>;
extern template class BasicValueParser<char16_t>;

}  // namespace zu
