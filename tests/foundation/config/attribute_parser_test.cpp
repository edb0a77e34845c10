/*
 * Checks how attribute text such as "DSN=x;A=1" is split, looked up, edited and written back. The
 * constructor takes the text and the separator, initialize() does the parsing, and lookups, edits
 * and buildString() then work on the list it made. Keys match whatever their case, and a lookup by
 * key also marks its attribute as asked for, which the tests of unused attributes depend on.
 */
#include "foundation/config/attribute_parser.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "foundation/config/wide_attribute_parser.h"
#include "foundation/errors/error.h"
#include "support/error_capture.h"
#include "support/faults.h"
#include "support/status_checks.h"

namespace zu {
namespace {

using Attributes = std::vector<std::pair<std::string, std::string>>;

class Parser : public ZuValueParser {
 public:
  explicit Parser(const ZuSubString& text, char separator = ';', bool duplicatesAllowed = false)
      : ZuValueParser(&text, separator, nullptr, duplicatesAllowed) {}

  Attributes attributes() {
    Attributes all;
    for (uint32_t position = 0; position < count(); ++position) {
      const ZuSubString* key = getAttributeKey(position);
      all.emplace_back(key->view(), getAttributeValue(key)->data());
    }
    return all;
  }

  std::string built(char separator = ';') const {
    ZuString out;
    EXPECT_OK(buildString(&out, separator));
    return std::string(out.view());
  }
};

Attributes parse(const ZuSubString& text, char separator = ';', bool duplicatesAllowed = false) {
  Parser parser(text, separator, duplicatesAllowed);
  EXPECT_OK(parser.initialize()) << text.view();
  return parser.attributes();
}

TEST(AttributeParser, ReadsConnectionStrings) {
  // Of DSN and DRIVER the first one given wins and later ones are dropped, so
  // "odbc;DSN=a;Driver=b" keeps DSN alone. Inside braces }} stands for one }, which makes {a;b}}c}
  // read as a;b}c.
  const std::pair<const char*, Attributes> cases[] = {
      {"", {}},
      {";DSN=x;A=;;B=p;", {{"DSN", "x"}, {"A", ""}, {"B", "p"}}},
      {"odbc;DSN=a;Driver=b", {{"DSN", "a"}}},
      {"DRIVER={d};dsn=a;driver=e", {{"DRIVER", "d"}}},
      {"Data Source = my db ;2nd=1", {{"Data Source", "my db"}, {"2nd", "1"}}},
      {"X={a;b}}c} ;Y=a{b;Z={}", {{"X", "a;b}c"}, {"Y", "a{b"}, {"Z", ""}}},
      {"X=='q;';Y=>", {{"X", "='q;'"}, {"Y", ">"}}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(parse(text), expected) << text;
  EXPECT_EQ(parse("a=1||b=;|A=2", '|', true), (Attributes{{"a", "1"}, {"b", ";"}}));
}

TEST(AttributeParser, NullTextIsAnEmptyOneInBothWidths) {
  ZuValueParser parser(nullptr, ';', nullptr, false);
  ASSERT_OK(parser.initialize());
  EXPECT_EQ(parser.count(), 0U);
  ASSERT_OK(parser.addAttribute("DSN", "db", nullptr));
  EXPECT_STREQ(parser.getAttributeValue("dsn")->data(), "db");

  ZuValueParserW wide(nullptr, u';', nullptr, false);
  constexpr uint8_t kKey[8] = {};
  ASSERT_OK(wide.initialize(kKey));
  EXPECT_EQ(wide.count(), 0U);
}

TEST(AttributeParser, SyntaxErrorNamesItsOffset) {
  // Offsets count from 0. The text "a=1;key" ends at 7, where a = is still missing, and in
  // "a={1}2" the 2 at 5 follows a closed value. A repeated key is reported just behind its second
  // mention, at 5 in "a=1;A=2".
  const std::pair<const char*, const char*> cases[] = {
      {"ODBC=1", "Syntax error at offset 4."},
      {"a=1;=2", "Syntax error at offset 4."},
      {"a=1;key", "Syntax error at offset 7."},
      {"a={1}2", "Syntax error at offset 5."},
      {"a=1;A=2", "Syntax error at offset 5. The key before \"=\" was given twice."},
      {"PWD=1;pwd'secret'", "Syntax error at offset 9. The key before \"=\" was given twice."},
  };
  test::ErrorCapture errors;
  for (const auto& [text, message] : cases) {
    EXPECT_FAILS(Parser(text).initialize());
    EXPECT_EQ(errors.lastText(), message);
    EXPECT_EQ(errors.take(), std::vector{Message::SyntaxError});
  }

  const ZuSubString text("a=1;?");
  ZuValueParser named(&text, ';', "the settings", false);
  EXPECT_FAILS(named.initialize());
  EXPECT_EQ(errors.lastText(), "Syntax error at offset 4 of the settings.");
  // What was parsed before the error stays readable.
  EXPECT_EQ(named.getAttributeValue("A")->view(), "1");
}

TEST(AttributeParser, ErrorThatIsDroppedLeavesTheEarlierOneAlone) {
  const test::ErrorCapture withCatalogue;
  ScopedErrorList errors(/*allowMany=*/false);
  EXPECT_FAILS(Parser("?").initialize());
  EXPECT_FAILS(Parser("a=1;a=2").initialize());
  EXPECT_STREQ(errors.list().getLastError()->getErrorText(), "Syntax error at offset 0.");
}

TEST(AttributeParser, QuotesAndKeyCharactersCanBeChanged) {
  Parser parser("a.b=it's;.c=~;~");
  // Both settings must come before initialize(), which applies them. With ~ as the quote, the
  // apostrophe in "it's" is plain text.
  parser.setQuotingChars('~', 0, 0);
  ASSERT_OK(parser.setValidChars("."));
  ASSERT_OK(parser.initialize());
  EXPECT_EQ(parser.attributes(), (Attributes{{"a.b", "it's"}, {".c", "~;~"}}));
}

TEST(AttributeParser, KeyAndSynonymExcludeEachOther) {
  test::ErrorCapture errors;
  Parser parser("Host=h;Port=1");
  ASSERT_OK(parser.initialize());
  const ZuSubString* value = nullptr;
  ASSERT_OK(parser.getAttributeValue("Server", "HOST", value));
  EXPECT_EQ(value->view(), "h");
  ASSERT_OK(parser.getAttributeValue("x", "y", value));
  EXPECT_EQ(value, nullptr);
  EXPECT_FAILS(parser.getAttributeValue("Host", "Port", value));
  EXPECT_EQ(errors.lastText(),
            "Syntax error at offset 13. Only one of Host and Port may be given.");
  // Port was asked for only in the call that failed, so that call marks it too.
  EXPECT_EQ(parser.getUnusedCount(), 0);
}

TEST(AttributeParser, KnowsWhichAttributesNobodyAskedFor) {
  Parser parser("a=;b=;c=;d=;e=;f=;g=;h=");
  ASSERT_OK(parser.initialize());
  ASSERT_OK(parser.addAttribute("i", "", nullptr));
  for (const char* key : {"b", "c", "d", "e", "f", "g", "h", "i"}) parser.getAttributeValue(key);
  parser.removeAttribute("i");
  // The new j takes the place of the removed i and must not inherit its mark. So a and j are left,
  // as isAttributeValue() finds a without marking it.
  ASSERT_OK(parser.addAttribute("j", "", nullptr));
  EXPECT_TRUE(parser.isAttributeValue("A"));
  EXPECT_EQ(parser.getUnusedCount(), 2);
  EXPECT_EQ(parser.getUnusedAttribute()->view(), "a");
  EXPECT_EQ(parser.getUnusedAttribute()->view(), "j");
  EXPECT_EQ(parser.getUnusedAttribute(), nullptr);
  // Clears the marks and starts the walk again; nine attributes remain, a to h and j.
  ASSERT_OK(parser.resetUnused());
  EXPECT_EQ(parser.getUnusedCount(), 9);
  EXPECT_EQ(parser.getUnusedAttribute()->view(), "a");
}

TEST(AttributeParser, MarksMoveWithTheAttributesBehindARemovedOne) {
  Parser parser("a=;b=;c=;d=");
  ASSERT_OK(parser.initialize());
  parser.getAttributeValue("c");
  EXPECT_EQ(parser.getUnusedAttribute()->view(), "a");
  // Removing a moves b, c and d one place down. The mark of c has to follow it, and the walk has
  // to step back as well, or b would be skipped.
  parser.removeAttribute("a");
  EXPECT_EQ(parser.getUnusedCount(), 2);
  EXPECT_EQ(parser.getUnusedAttribute()->view(), "b");
  EXPECT_EQ(parser.getUnusedAttribute()->view(), "d");
  EXPECT_EQ(parser.getUnusedAttribute(), nullptr);
}

TEST(AttributeParser, EditsKeepNamesAndOrder) {
  Parser parser("Host=h;Gone=1;Port=1");
  ASSERT_OK(parser.initialize());
  // The synonym finds Host, which gets the new value but keeps its name and place. In the next
  // call port exists itself, so its synonym Host is not touched.
  ASSERT_OK(parser.addAttribute("Server", "a;b", "HOST"));
  ASSERT_OK(parser.addAttribute("port", "2", "Host"));
  ASSERT_OK(parser.addAttribute("Name", "it's", nullptr));
  parser.removeAttribute("gone");
  parser.removeAttribute("absent");
  EXPECT_EQ(parser.built(), "Host={'a;b'};Port=2;Name='it''s'");

  test::ErrorCapture errors;
  ZuString out;
  ASSERT_OK(parser.addAttribute("a=1;PWD", "2", nullptr));
  // Written out, this key would read as two attributes, one of them PWD, so buildString() refuses
  // it.
  EXPECT_FAILS(parser.buildString(&out, ';'));
}

TEST(AttributeParser, WritesBracesOnlyWhereTheyAreNeeded) {
  // Braces are left off x}y, where } is plain text, but kept where a ; or a leading blank would be
  // misread. The value {a;b} carries its own. In {a};PWD={b} the first } would end the value and
  // let a PWD in, so it is doubled.
  const std::pair<const char*, const char*> cases[] = {
      {"k={x}}y}", "k=x}y"},      {"k={{a;b}}}", "k={a;b}"},
      {"k={x}};y}", "k={x}};y}"}, {"k={{a}};PWD={b}}}", "k={{a}};PWD={b}}}"},
      {"k={it's}", "k={it's}"},   {"k={ a}", "k={ a}"},
  };
  for (const auto& [text, expected] : cases) {
    Parser parser(text);
    ASSERT_OK(parser.initialize());
    EXPECT_EQ(parser.built(), expected);
  }
}

TEST(AttributeParser, NoValueAddsOrSwallowsAttributes) {
  constexpr std::string_view kAlphabet = "{{}};|='\"` a\xE2\x82";
  std::mt19937 random(1);
  for (int round = 0; round < 3000; ++round) {
    std::string value(random() % 7, ' ');
    for (char& byte : value) byte = kAlphabet[random() % kAlphabet.size()];
    const zuCPType kind = round % 2 ? zuCPType::Utf8 : zuCPType::Locale;

    std::string text = "a={";
    for (const char byte : value) text.append(byte == '}' ? 2 : 1, byte);
    text += "};z=1";
    Parser parser({text, kind});
    ASSERT_OK(parser.initialize()) << text;
    ASSERT_EQ(parser.getAttributeValue("a")->data(), value) << text;

    // A value in braces is taken to be written as it should be read.
    const bool braced = value.size() >= 2 && value.front() == '{' && value.back() == '}';
    const std::string built = parser.built('|');
    for (const Attributes& read : {parser.attributes(), parse({built, kind}, '|')}) {
      // For a braced value the text of a is compared with itself, so there the check is that a and
      // z are still the only attributes and z is 1.
      ASSERT_EQ(read, (Attributes{{"a", braced ? read.at(0).second : value}, {"z", "1"}})) << built;
    }
  }
}

TEST(AttributeParser, ReportsEveryFailedAllocation) {
  test::forEachFailingAllocation([] {
    Parser parser("a=1;b={;}");
    ZuString out;
    ZU_TRY(parser.initialize());
    ZU_TRY(parser.addAttribute("c", "'", "d"));
    ZU_TRY(parser.addAttribute("a", "2", nullptr));
    ZU_TRY(parser.buildString(&out, ';'));
    // Reached only when no step failed. The added value ' is doubled and put in quotes, which
    // gives four in a row.
    EXPECT_EQ(out.view(), "a=2;b={;};c=''''");
    return ZuStatus::Success;
  });
}

}  // namespace
}  // namespace zu
