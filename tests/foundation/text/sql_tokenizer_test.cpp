/*
 * Cuts SQL text into tokens with buttoken() and checks the result for each mode. A call writes one
 * NUL-terminated token into the buffer and moves the text pointer behind it; an empty token means
 * the end. tokensOf() repeats this and puts "failed" last if a call fails, so one list shows both
 * tokens and outcome. The last test grows a block with butxpand().
 */
#include "foundation/text/sql_tokenizer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/core/byte_order.h"
#include "foundation/core/memory.h"
#include "support/error_capture.h"
#include "support/status_checks.h"

namespace zu {
namespace {

using enum TokenFlag;
using testing::ElementsAre;

// All tokens up to the end of the text, or up to "failed".
std::vector<std::string> tokensOf(const char* text, TokenFlag flags, size_t size = 64) {
  std::vector<std::string> tokens;
  std::vector<char> token(size);
  while (succeeded(buttoken(token.data(), &text, flags, size, zuCPType::Utf8))) {
    if (token[0] == '\0') return tokens;
    tokens.emplace_back(token.data());
  }
  tokens.emplace_back("failed");
  return tokens;
}

TEST(SqlTokenizer, SplitsTextAsTheModeSays) {
  // In PlainNames mode unquoted names become upper case. The outer quotes stay while a doubled
  // apostrophe between them becomes one, so "''''" gives "'''".
  const struct {
    TokenFlag flags;
    const char* text;
    std::vector<std::string> tokens;
  } cases[] = {
      {PlainNames, "  select a_1, 'it''s' ", {"SELECT", "A_1", ",", "'it's'"}},
      {PlainNames, "'''' \"\" `a'b`c", {"'''", "\"\"", "`a'b`", "C"}},
      {PlainNames, "1.5.2e 12.x", {"1.5", ".2", "E", "12.", "X"}},
      {PlainNames, "<=<a(+)(+!<#t", {"<=", "<", "A", "(+)", "(", "+", "!<", "#", "T"}},
      {PlainNames, "{fn a}b ?p_1 ?1", {"{fn a}", "B", "?p_1", "?", "1"}},
      {PlainNames | KeepCase, "aB €\xE2", {"aB", "€", "\xE2"}},
      {Words, "a.b='c `d, e`f,(g)||", {"A.B='C", "`D, E`F", ",", "(", "G", ")", "||"}},
      {ExtendedNames, "#tmp$1 a\\-b\\c", {"#TMP$1", "A\\-B", "\\", "C"}},
      {OtherExtendedNames, "a#$", {"A#$"}},
      {DottedNames, ".5 12.x a.b.c..d", {".5", "12", ".X", "A", ".B.C.", ".D"}},
      {PathNames, "1a:b.c :d", {"1A:B.C", ":D"}},
      {RestOfText, "1 all 'the rest", {"1", "ALL 'THE REST"}},
  };
  for (const auto& [flags, text, tokens] : cases) EXPECT_EQ(tokensOf(text, flags), tokens) << text;
}

TEST(SqlTokenizer, UnclosedQuoteOrBraceFails) {
  test::ErrorCapture errors;
  for (const char* text : {"'abc", "'", "'abc''", "{x", "{a long one that has to grow"}) {
    EXPECT_THAT(tokensOf(text, Grow, 16), ElementsAre("failed"));
    EXPECT_THAT(errors.take(), ElementsAre(Message::UnterminatedToken)) << text;
  }
}

TEST(SqlTokenizer, LongTokenFailsOrIsCutAtAWholeCharacter) {
  test::ErrorCapture errors;
  // The size counts the NUL, so four bytes hold "ABC" but not "ABCD".
  EXPECT_THAT(tokensOf("abc abcd", PlainNames, 4), ElementsAre("ABC", "failed"));
  EXPECT_THAT(tokensOf("abcd", Grow, 4), ElementsAre("failed"));
  EXPECT_THAT(errors.take(), ElementsAre(Message::TokenTooLong, Message::TokenTooLong));
  // The € takes three bytes and does not fit after "'a", so it is dropped whole. The rest of the
  // long token is skipped and X comes next.
  EXPECT_THAT(tokensOf("abcd 'a€b' x", Truncate, 4), ElementsAre("ABC", "'a", "X"));
}

TEST(SqlTokenizer, LongTokenGrowsIntoABlockOfItsOwn) {
  const char* text = "abcdefghijklmnop,";
  char token[kGrownTokenAddressOffset + sizeof(char*)];
  ASSERT_OK(buttoken(token, &text, Grow, sizeof token, zuCPType::Locale));
  // The block belongs to the caller, who finds its address in the buffer and must free it.
  const RamPtr<char[]> grown(loadNative<char*>(token + kGrownTokenAddressOffset));
  EXPECT_EQ(token[1], '\0');
  EXPECT_STREQ(grown.get(), "ABCDEFGHIJKLMNOP");
  EXPECT_STREQ(text, ",");
}

TEST(TextBlock, GrowsInStepsAndNeverWraps) {
  const test::ErrorCapture errors;
  char* block = nullptr;
  char* cursor = nullptr;
  uint16_t size = 0;
  ASSERT_OK(butxpand(&block, &cursor, &size, 100));
  *cursor++ = 'x';
  EXPECT_OK(butxpand(&block, &cursor, &size, 511));
  EXPECT_EQ(size, 512);
  EXPECT_OK(butxpand(&block, &cursor, &size, 600));
  // 1536 + 64000 is 65536, one more than uint16_t can hold. The call must fail and leave block,
  // cursor and size as they were.
  EXPECT_FAILS(butxpand(&block, &cursor, &size, 64000));
  EXPECT_TRUE(errors.outOfMemory());
  EXPECT_EQ(size, 1536);
  EXPECT_EQ(std::string(block, cursor), "x");
  ramFreeC(block);
}

}  // namespace
}  // namespace zu
