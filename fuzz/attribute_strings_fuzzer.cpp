// Whatever buildString writes parses back to the same attributes, in both widths. The input is a
// byte of options, an attribute string and, after its last line break, a value to add.

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <string_view>
#include <vector>

#include "foundation/config/attribute_parser.h"
#include "foundation/config/wide_attribute_parser.h"
#include "foundation/errors/error_keeper.h"
#include "support.h"

namespace zu::fuzz {
namespace {

// Cuts the input into options, a source and an added value, then sends them through the narrow
// parser as bytes and through the wide one as 16-bit units. Each side parses the source, adds two
// attributes, builds a string, parses that again and compares the two parsers. A source that is
// refused does not end the check: adding and building must still work on whatever the parser holds
// then. Both widths share one set of options, and so the same separator and rule on duplicates.
constexpr uint8_t kCipherKey[] = {1, 35, 69, 103, 137, 171, 205, 239};

struct Options {
  // Only the three lowest bits count: 5, binary 101, gives '|', the locale's encoding and
  // duplicates allowed.
  explicit Options(uint8_t bits)
      : separator((bits & 1) != 0 ? '|' : ';'),
        kind((bits & 2) != 0 ? zuCPType::Utf8 : zuCPType::Locale),
        duplicatesAllowed((bits & 4) != 0) {}

  char separator;
  zuCPType kind;
  bool duplicatesAllowed;
};

// The highest bytes become surrogates and other units beyond Latin-1.
std::vector<char16_t> widen(std::string_view text) {
  std::vector<char16_t> units(text.size());
  // The parameter must be unsigned, since a negative char would always pass as less than 0xD0. So
  // 0xCF stays 0x00CF, while 0xD8 becomes the surrogate 0xD800.
  std::ranges::transform(text, units.begin(), [](uint8_t byte) {
    return static_cast<char16_t>(byte < 0xD0 ? byte : byte << 8);
  });
  return units;
}

template <typename Parser>
void requireSameKeys(const Parser& a, const Parser& b) {
  require(a.count() == b.count());
  for (uint32_t position = 0; position < a.count(); ++position) {
    require(a.getAttributeKey(position)->view() == b.getAttributeKey(position)->view());
  }
}

void checkNarrow(Options options, std::string_view source, std::string_view added) {
  const ScopedErrorList errors;
  const std::vector<char> bytes(source.begin(), source.end());  // nothing readable follows them
  const ZuSubString text(bytes.data(), bytes.size(), options.kind);
  ZuValueParser parser(&text, options.separator, "text", options.duplicatesAllowed);
  const bool parsed = succeeded(parser.initialize());
  require(parsed == (errors.list().errorCount() == 0));
  require(succeeded(parser.addAttribute("a", 1, added.data(), added.size(), "b", 1)));
  require(succeeded(parser.addAttribute("Last", "1", nullptr)));

  ZuString built(options.kind);
  require(succeeded(parser.buildString(&built, options.separator)));
  // Duplicates are refused here whatever the options say, so the built string must not repeat a
  // key.
  ZuValueParser again(&built, options.separator, nullptr, false);
  require(succeeded(again.initialize()));
  requireSameKeys(parser, again);
  while (const ZuSubString* key = parser.getUnusedAttribute()) {
    const ZuSubString* value = parser.getAttributeValue(key);
    // Values in braces are exempt from the comparison; for them only the keys have been compared.
    require(value->isEnclosedInBraces() || value->view() == again.getAttributeValue(key)->view());
  }
}

void checkWide(Options options, const std::vector<char16_t>& source,
               const std::vector<char16_t>& added) {
  const ScopedErrorList errors;
  const ZuSubStringW text(source.data(), source.size());
  ZuValueParserW parser(&text, options.separator, u"text", options.duplicatesAllowed);
  const bool parsed = succeeded(parser.initialize(kCipherKey));
  require(parsed == (errors.list().errorCount() == 0));
  require(succeeded(parser.addAttribute(u"PWD", 3, added.data(), added.size(), u"b", 1)));
  require(succeeded(parser.addAttribute(u"Last", u"1", nullptr)));

  // Without the key nothing is built while a value is secure; with it even the values come back.
  for (const uint8_t* key : {static_cast<const uint8_t*>(nullptr), +kCipherKey}) {
    ZuStringW built;
    if (failed(parser.buildString(&built, key, options.separator))) {
      // Building may fail only in the round without the key.
      require(!key);
      continue;
    }
    ZuValueParserW again(&built, options.separator, nullptr, false);
    require(succeeded(again.initialize(kCipherKey)));
    requireSameKeys(parser, again);
    ZuStringW rebuilt;
    require(succeeded(again.buildString(&rebuilt, kCipherKey, options.separator)));
    // The second string is always built with the key, so the two must match only if the first was
    // too.
    require(!key || rebuilt.view() == built.view());
  }
}

void check(std::string_view input) {
  if (input.empty()) return;
  const Options options(input.front());
  input.remove_prefix(1);
  const std::string_view source = input.substr(0, input.rfind('\n'));
  // For "a=1\nxy" the source is "a=1" and the added value starts at 4. Without a line break the
  // source is the whole input, and the minimum keeps substr from throwing.
  const std::string_view added = input.substr(std::min(source.size() + 1, input.size()));
  checkNarrow(options, source, added);
  checkWide(options, widen(source), widen(added));
}

}  // namespace

// In this locale some characters have two bytes.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  require(std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  check({reinterpret_cast<const char*>(data), size});
  return 0;
}

}  // namespace zu::fuzz
