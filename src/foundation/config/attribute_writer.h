#pragma once

// Writing attributes so that no value can add or swallow others when the text is parsed.

#include <string_view>

#include "foundation/core/status.h"
#include "foundation/text/scanner.h"
#include "foundation/text/string.h"

namespace zu {

// Appends key=value, after a ; unless `out` is empty. Whatever characters the value holds, a
// ZuValueParser gives it back exactly.
ZuStatus appendAttribute(ZuString* out, std::string_view key, std::string_view value);

// What the braces mean around a value that is one well-formed braced text.
enum class OuterBraces { Syntax, Content };

template <typename Unit>
class AttributeWriter {
 public:
  using SubString = SubStringOf<Unit>;

  // The text is safe for a parser with the given quotes, and for one with the default quotes.
  AttributeWriter(StringOf<Unit>* out, Unit separator, const QuoteChars& quotes)
      : out_(out), separator_(separator), quotes_(quotes) {}

  // Refuses a key that holds = or the separator, and a value that ends in half a double-byte
  // character.
  ZuStatus write(const SubString& key, const SubString& value, OuterBraces outerBraces);

 private:
  bool needsBraces(const SubString& value) const;
  ZuStatus writeBraced(const SubString& value);

  StringOf<Unit>* out_;
  Unit separator_;
  QuoteChars quotes_;
};

}  // namespace zu
