/*
 * Reads short texts through the scanner and compares the tokens, as pairs of text and type, with a
 * written-out list. Several tests call scan(), which makes a scanner, applies the test's settings
 * and lets readAll() drain it up to End. Settings are made before the first read, because they
 * decide where tokens begin and end. Other tests keep the scanner in hand to look at phrases,
 * delimited values, edits of the scanned string, UTF-16 and random bytes.
 */
#include "foundation/text/scanner.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "foundation/containers/array.h"
#include "support/error_capture.h"
#include "support/faults.h"
#include "support/status_checks.h"

namespace zu {
namespace {

using enum TokenType;
using Tokens = std::vector<std::pair<std::string, TokenType>>;
using Texts = std::vector<std::string>;

Tokens readAll(ZuScanner& scanner, SearchType search = SearchType::Normal) {
  Tokens tokens;
  ZuToken token;
  for (scanner.getToken(token, search); token.type() != End; scanner.getToken(token, search)) {
    // Pointers are compared, not characters: a token must be a view into the scanner's own text at
    // its offset.
    EXPECT_EQ(token.data(), scanner.text().data() + token.offset());
    tokens.emplace_back(token.view(), token.type());
  }
  return tokens;
}

Tokens scan(std::string_view text, const std::function<void(ZuScanner&)>& configure = {}) {
  ZuScanner scanner(ZuSubString(text, zuCPType::Utf8));
  if (configure) configure(scanner);
  return readAll(scanner);
}

Tokens::value_type op(const char* spelling) { return {spelling, operatorType(spelling)}; }

Texts textsOf(const ZuArray& list) {
  Texts texts;
  for (uint32_t index = 0; index < list.count(); ++index) {
    texts.emplace_back(static_cast<const ZuSubString*>(list.at(index))->view());
  }
  return texts;
}

TEST(Scanner, CutsTextWithTheDefaultSettings) {
  // Operators are cut longest first, so "|||" gives "||" and "|". The type of "==" is spelled out,
  // as the ASCII code of '=' written twice, to check it without operatorType(). The text with the
  // NUL needs its length, as a literal would end there. A cut-off UTF-8 character becomes Other
  // and must not swallow the ';' behind it.
  const std::pair<std::string_view, Tokens> cases[] = {
      {"a  ==b_1", {{"a", Word}, {"==", TokenType{0x3D3D}}, {"b_1", Word}}},
      {"<><=!>|||*=;", {op("<>"), op("<="), op("!>"), op("||"), op("|"), op("*="), op(";")}},
      {"x(+) (+", {{"x", Word}, {"(+)", OuterJoin}, op("("), op("+")}},
      {"'it''s'`'` \"abc\"\"", {{"'it''s'", Quoted}, {"`'`", Quoted}, {"\"abc\"\"", Unterminated}}},
      {"12x 1.5.5;.",
       {{"12", Number}, {"x", Word}, {"1.5", Decimal}, {".5", Decimal}, op(";"), op(".")}},
      {"--/*[", {op("--"), op("/"), op("*"), {"[", Other}}},
      {{"\0a", 2}, {{{"\0", 1}, None}, {"a", Word}}},
      {"\xE2\x82\xAC\xE2;\xF0\x9F",
       {{"\xE2\x82\xAC", Other}, {"\xE2", Other}, op(";"), {"\xF0\x9F", Other}}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(scan(text), expected) << text;
}

TEST(Scanner, GroupsNestAndSkipQuotes) {
  const auto group = [](ZuScanner& scanner) {
    scanner.groupParentheses = scanner.groupBraces = true;
    scanner.groupOpenChar = '<';
    scanner.groupCloseChar = '>';
  };
  // The ')' in quotes does not close the group, and "(b)" has to close before the outer one can.
  // Inside '<' a '(' counts for nothing, so "<(>" is complete.
  EXPECT_EQ(
      scan("(a, (b), ')'){{}}<(>(x", group),
      (Tokens{{"(a, (b), ')')", Quoted}, {"{{}}", Quoted}, {"<(>", Quoted}, {"(x", Unterminated}}));
}

TEST(Scanner, CommentsAreReturnedOrSkipped) {
  constexpr std::string_view kText = "-- note\nb/*/ **/c/* open";
  EXPECT_EQ(scan(kText, [](ZuScanner& scanner) { scanner.skipComments = true; }),
            (Tokens{{"b", Word}, {"c", Word}}));
  EXPECT_EQ(scan(kText, [](ZuScanner& scanner) { scanner.returnComments = true; }),
            (Tokens{{"-- note", Comment},
                    {"b", Word},
                    {"/*/ **/", Comment},
                    {"c", Word},
                    {"/* open", Comment}}));
}

TEST(Scanner, SettingsChangeWhatWordsNumbersAndQuotesAre) {
  const auto extend = [](ZuScanner& scanner) {
    ZuString characters;
    ASSERT_OK(characters.initialize("&\té"));
    ASSERT_OK(scanner.setValidFirstChars(&characters));
    ASSERT_OK(scanner.validMiddleChars.concat("-"));
    scanner.decimalNumbers = false;
    scanner.quoteChars = {'~', 0, 0};
  };
  // The tab and é may start a word but not continue one, so each stands alone. è shares its first
  // UTF-8 byte with é and is still Other: whole characters are compared. The new quote characters
  // replace the old ones, which makes the apostrophe an operator.
  EXPECT_EQ(scan("&a-b\téè 7.0'~ ~", extend), (Tokens{{"&a-b", Word},
                                                      {"\t", Word},
                                                      {"é", Word},
                                                      {"è", Other},
                                                      {"7", Number},
                                                      op("."),
                                                      {"0", Number},
                                                      op("'"),
                                                      {"~ ~", Quoted}}));
  EXPECT_EQ(
      scan("1 + a,b", [](ZuScanner& scanner) { ASSERT_OK(scanner.wordDelimiters.concat(",")); }),
      (Tokens{{"1 + a", Word}, op(","), {"b", Word}}));
}

TEST(Scanner, SearchesForListItemsAndNames) {
  ZuScanner items("a.b=1,2 c)");
  EXPECT_EQ(readAll(items, SearchType::ListItem),
            (Tokens{{"a.b=1", ListItem}, op(","), {"2", ListItem}, {"c", ListItem}, op(")")}));
  ZuScanner names("#t$1 $");
  EXPECT_EQ(readAll(names, SearchType::Name), (Tokens{{"#t$1", Name}, op("$")}));
}

TEST(Scanner, DelimitedTokenIsTrimmedAndLeavesTheDelimiter) {
  // Blanks around the value are dropped and the delimiter is left for the next getToken(). A quote
  // left open hides the ';' and takes the value to the end of the text. In a braced value "}}"
  // stands for a brace and an apostrophe means nothing, so "{a;}}'}" ends at its last '}' and
  // "{a}};" is not closed at all.
  const struct {
    const char* text;
    const char* value;
    TokenType type;
    TokenType next;
  } cases[] = {
      {"  key = 'a;b'  ; rest", "key = 'a;b'", Value, operatorType(";")},
      {" ;", "", None, operatorType(";")},
      {"  ", "", End, End},
      {"a'b; ", "a'b;", Value, End},
      {"f(;) ;", "f(;)", Value, operatorType(";")},
      {"{a;}}'} x", "{a;}}'}", Value, Word},
      {"{a}};", "{a}};", Unterminated, End},
  };
  for (const auto& [text, value, type, next] : cases) {
    ZuScanner scanner(text);
    scanner.braceValues = scanner.groupParentheses = true;
    ZuToken token;
    scanner.getDelimitedToken(token, ';');
    EXPECT_EQ(token.view(), value);
    EXPECT_EQ(token.type(), type) << text;
    scanner.getToken(token);
    EXPECT_EQ(token.type(), next) << text;
  }
}

TEST(Scanner, ListHasOneItemMoreThanDelimiters) {
  ZuArray list;
  ASSERT_OK(ZuScanner("a,, 'b,c' ,").parseList(&list, ','));
  EXPECT_EQ(textsOf(list), (Texts{"a", "", "'b,c'", ""}));
  ASSERT_OK(ZuScanner("").parseList(&list, ','));
  EXPECT_EQ(textsOf(list), Texts{""});
  // The std::string is gone before the list is read, so the items need text of their own.
  ASSERT_OK(ZuScanner(std::string("a||b").c_str()).parseListZuString(&list, '|'));
  EXPECT_EQ(textsOf(list), (Texts{"a", "", "b"}));

  test::forEachFailingAllocation([&list] {
    ZU_TRY(ZuScanner("a,b").parseListZuString(&list, ','));
    EXPECT_EQ(textsOf(list), (Texts{"a", "b"}));
    return ZuStatus::Success;
  });
}

TEST(Scanner, PhraseIsReadWholeOrNotAtAll) {
  ZuScanner scanner("GROUP   BY x");
  ZuToken token;
  scanner.getToken(token);
  EXPECT_FALSE(scanner.isEqual(token, "group by"));
  // The first phrase matches up to x and then fails at y, so the scanner must go back to where it
  // stood after "GROUP".
  EXPECT_FALSE(scanner.isInSet(token, "GROUP BY x y\0GROUPS\0"));
  EXPECT_EQ(token.view(), "GROUP");
  EXPECT_TRUE(scanner.isInSetCi(token, "group x\0group by\0"));
  EXPECT_EQ(token.view(), "GROUP   BY");
  EXPECT_EQ(readAll(scanner), (Tokens{{"x", Word}}));
}

TEST(Scanner, GoesOnInTheEditedString) {
  ZuString text;
  ASSERT_OK(text.initialize("first b c"));
  ZuScanner scanner(&text);
  ZuToken token;
  scanner.getToken(token);
  scanner.unGetToken(token);
  ASSERT_OK(scanner.changeToken(&token, "a"));
  scanner.getToken(token);
  ASSERT_OK(scanner.changeToken(&token, ""));
  scanner.getToken(token);
  // The longer text may need a new block, so token and scanner must both follow the string there.
  // The token stays on "b", now behind the inserted text.
  ASSERT_OK(scanner.insertToken(&token, "something much longer "));
  EXPECT_EQ(token.view(), "b");
  EXPECT_EQ(readAll(scanner), (Tokens{{"c", Word}}));
  EXPECT_EQ(text.view(), " something much longer b c");
}

TEST(Scanner, Utf16HasBracketsAndSurrogatePairs) {
  // U+2003 is a blank and U+0663 a digit outside ASCII. The lone surrogates, one before ';' and
  // one at the very end, must each be taken as one unit.
  ZuScannerW scanner(u"\u2003é\U00010400 [a]]b]\u0663\xD800;\xD800");
  scanner.groupBrackets = true;
  const std::pair<std::u16string_view, TokenType> expected[] = {
      {u"é\U00010400", Word},    {u"[a]]b]", Quoted}, {u"\u0663", Number}, {u"\xD800", Other},
      {u";", operatorType(";")}, {u"\xD800", Other},  {u"", End}};
  ZuTokenW token;
  for (const auto& [text, type] : expected) {
    scanner.getToken(token);
    EXPECT_TRUE(token.view() == text) << token.offset();
    EXPECT_EQ(token.type(), type) << token.offset();
  }
}

// The texts fill their blocks exactly, so that a sanitizer sees any read beyond them.
TEST(Scanner, MalformedTextIsReadToItsEndAndNoFurther) {
  constexpr std::string_view kAlphabet = "a1.'({})+-/*;\n \xC3\xE2\xF0\x80";
  std::mt19937 random(1);
  for (int round = 0; round < 2000; ++round) {
    std::vector<char> text(random() % 8);
    for (char& byte : text) byte = kAlphabet[random() % kAlphabet.size()];
    ZuScanner scanner(text.data(), text.size(), round % 2 ? zuCPType::Utf8 : zuCPType::Locale);
    scanner.returnComments = scanner.groupParentheses = scanner.braceValues = true;
    ZuToken token;
    for (size_t reads = 0; token.type() != End; ++reads) {
      // Each getToken() has to take at least one byte until the end. For two bytes End comes at
      // the latest when reads is 2, and a scanner that stands still fails here instead of looping
      // for ever.
      ASSERT_LE(reads, text.size());
      if (random() % 4 == 0) scanner.getDelimitedToken(token, ';');
      scanner.getToken(token);
      ASSERT_LE(token.offset() + token.length(), text.size());
    }
  }
}

}  // namespace
}  // namespace zu
