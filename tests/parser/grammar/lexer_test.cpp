/*
 * Runs the lexer over short texts and compares its tokens, written as "code:text" and joined into
 * one line. Beyond plain reading, the tests cover the calls a backtracking parser depends on:
 * looking ahead, stepping back one token, taking the rest of a literal whole, and saving and
 * restoring a position. A restored position is judged by reading on to the end from it.
 */
#include "parser/grammar/lexer.h"

#include <gtest/gtest.h>

#include "parser/grammar/fixture.h"

namespace zu {
namespace {

std::string next(ZuLexer& lexer) {
  TokenCode code{};
  const char* text = nullptr;
  if (failed(lexer.nextToken(&code, &text))) return "failure";
  // The text is not looked at for End, so it may be null there.
  return code == TokenCode::End ? "end" : std::to_string(toNumber(code)) + ':' + text;
}

std::string rest(ZuLexer& lexer) {
  const std::string token = next(lexer);
  return token == "end" || token == "failure" ? token : token + ' ' + rest(lexer);
}

TEST(Lexer, GivesCodesAndTexts) {
  // Operators and decimals come apart: "1.5" is 5:1, 37:. and 5:5. Inside a literal a doubled
  // quote gives two tokens of code 33, while the quotes around it have code 40. A literal with
  // nothing but blanks still gives one empty word, and one that is never closed becomes a single
  // token of code 4.
  const std::pair<const char*, const char*> cases[] = {
      {"", "end"},
      {"a<>b", "2:a 34:< 36:> 2:b end"},
      {"x(+)==", "2:x 18:( 22:+ 19:) 23:= 23:= end"},
      {"1.5", "5:1 37:. 5:5 end"},
      {"~^[\\]|/", "8:~ 15:^ 27:[ 25:\\ 29:] 24:| 39:/ end"},
      {"'it''s' x", "40:' 2:it 33:' 33:' 2:s 40:' 2:x end"},
      {"\"`1.5\"", "40:\" 9:` 5:1 37:. 5:5 40:\" end"},
      {"'' ` `", "40:' 2: 40:' 40:` 2: 40:` end"},
      {"'abc", "4:'abc end"},
      {"a \x7F", "2:a failure"},
  };
  for (const auto& [text, tokens] : cases) {
    ZuLexer lexer(text, nullptr);
    EXPECT_EQ(rest(lexer), tokens);
  }
}

TEST(Lexer, LooksWordsUpInTheKeywordList) {
  // The entries get 254, 255 and 256, so the last one needs the high byte. While case counts,
  // "select" fits neither spelling and stays a word; once it does not, the first entry that fits
  // wins.
  ZuKeywordList keywords(test::packed({"SELECT", "Select", "FROM"}, 254).c_str());
  ZuLexer lexer("Select select FROM", &keywords);
  EXPECT_EQ(rest(lexer), "255:Select 2:select 256:FROM end");

  ASSERT_OK(keywords.setCaseSensitiveCompare(false));
  ASSERT_OK(lexer.newString("Select selects 1.5"));
  EXPECT_EQ(rest(lexer), "254:Select 2:selects 5:1 37:. 5:5 end");
}

TEST(Lexer, ExtraWordCharactersHoldInLiteralsToo) {
  // The three strings are for the first, middle and last place in a word. So '$' cannot begin
  // "$b", and in "#@c$" the '#' ends one word and '@' begins the next.
  ZuLexer lexer("@a$# $b |#@c$|", nullptr);
  ASSERT_OK(lexer.setValidChars("@", "$", "#"));
  lexer.setLiteralQuoteChars('|', 0, 0);
  EXPECT_EQ(rest(lexer), "2:@a$# 13:$ 2:b 40:| 2:# 2:@c$ 40:| end");
}

TEST(Lexer, LiteralContentsComeWholeAndAreFollowedByTheClosingQuote) {
  // Reading one token takes just the opening quote, reading two also takes the first token inside,
  // and both must still give the whole contents. 70000 characters are more than a 16-bit length
  // can hold.
  for (const std::string& contents : test::Texts{"it''s", "<= x", "", std::string(70000, 'a')}) {
    for (int tokensRead : {1, 2}) {
      const std::string text = "'" + contents + "' x";
      ZuLexer lexer(text.c_str(), nullptr);
      while (tokensRead-- > 0) next(lexer);
      const char* found = nullptr;
      ASSERT_OK(lexer.getLiteralContents(&found));
      EXPECT_EQ(found, contents);
      EXPECT_EQ(rest(lexer), "40:' 2:x end");
      EXPECT_FAILS(lexer.getLiteralContents(&found));
    }
  }
}

TEST(Lexer, LiteralContentsAfterItsFirstTokenAreTheRest) {
  // The token read last is part of the rest: three tokens are the quote, '<' and '=', so the
  // contents start at '='. Inner and trailing blanks are kept.
  const std::pair<int, const char*> cases[] = {{3, "= x  y "}, {4, "x  y "}, {5, "y "}};
  for (const auto& [tokensRead, contents] : cases) {
    ZuLexer lexer("' <= x  y ' z", nullptr);
    for (int read = 0; read < tokensRead; ++read) next(lexer);
    const char* found = nullptr;
    ASSERT_OK(lexer.getLiteralContents(&found));
    EXPECT_EQ(found, std::string(contents));
    EXPECT_EQ(rest(lexer), "40:' 2:z end");
  }
}

TEST(Lexer, ThisTokenAdvancesOnlyWhenAsked) {
  ZuLexer lexer("<> x", nullptr);
  next(lexer);
  // The order matters: had the call with false advanced, the second one would find x.
  for (const bool advance : {false, true}) {
    TokenCode code{};
    ASSERT_OK(lexer.thisToken(&code, nullptr, advance));
    EXPECT_EQ(code, TokenCode::Greater);
  }
  EXPECT_EQ(next(lexer), "2:x");
}

constexpr const char* kEveryKindOfPlace = "'a' <= (+) '' ' b <> c'\"d\" e";

TEST(Lexer, BackupRepeatsAnyToken) {
  // This lexer never steps back and so supplies the expected tokens.
  ZuLexer plain(kEveryKindOfPlace, nullptr);
  ZuLexer lexer(kEveryKindOfPlace, nullptr);
  for (std::string token; token != "end";) {
    token = next(plain);
    ASSERT_EQ(next(lexer), token);
    ASSERT_OK(lexer.backup());
    ASSERT_EQ(next(lexer), token);
  }
}

TEST(Lexer, ReturnsToAnyPosition) {
  ZuLexer lexer(kEveryKindOfPlace, nullptr);
  // The first round saves the position before any token has been read.
  for (std::string last; last != "end"; last = next(lexer)) {
    std::unique_ptr<ZuToken> token;
    int16_t index = 0;
    std::unique_ptr<ZuScanner> scanner;
    ZuToken literal;
    ASSERT_OK(lexer.getPosition(OutPointer(token), &index, OutPointer(scanner), &literal));
    const std::string text = lexer.text();
    const std::string remaining = rest(lexer);

    ASSERT_OK(lexer.setPosition(token.get(), index, scanner.get(), &literal));
    EXPECT_EQ(lexer.text(), text);
    ASSERT_EQ(rest(lexer), remaining) << "after " << last;
    // rest() has run to the end again, so the loop needs the position back. This also shows that
    // one saved position can be used twice.
    ASSERT_OK(lexer.setPosition(token.get(), index, scanner.get(), &literal));
  }
}

}  // namespace
}  // namespace zu
