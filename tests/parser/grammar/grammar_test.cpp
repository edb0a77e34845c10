/*
 * Compiles small grammars and looks at what comes out, without parsing any text. Tables that must
 * be refused are checked through ok(), which has to turn false without an error being posted. For
 * accepted grammars the tests read the production list, the tokens a production can begin with,
 * and the states and transitions that the parser would follow.
 */
#include "parser/grammar/grammar.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "parser/grammar/fixture.h"
#include "support/error_capture.h"

namespace zu {
namespace {

using test::packedRules;
using test::Texts;
using test::tokensOf;
using testing::ElementsAre;

std::string nested(int depth) {
  return "goal ::= " + std::string(depth, '[') + '1' + std::string(depth, ']');
}

TEST(Grammar, WrongTablesDoNotCompileAndPostNothing) {
  const Texts cases[] = {
      {},
      {"other ::= 1"},
      {"goal ::= missing-name"},
      {"goal ::="},
      {"goal := 1"},
      {"goal ::= 1 |"},
      {"goal ::= 1 || 2"},
      {"goal ::= [ ]"},
      {"goal ::= [ 1 }"},
      {"goal ::= { 1"},
      {"goal ::= 1 ]"},
      {"goal ::= 1 ~"},
      {"goal ::= 1 \\"},
      {"goal ::= 1 \x7F"},
      {"goal ::= Select"},  // a keyword, but not in the case of its table
      {"goal ::= 1", "Other ::= 1"},
      {"goal ::= x1", "x1 ::= 1"},
      {"goal ::= my-na_me", "my-na_me ::= 1"},
      {"goal ::= 1", "number ::= 1"},
      {nested(ZuGrammar::kMaxNesting + 1)},
      {nested(100000)},
  };
  // Spans the whole loop and the checks after it, so an error posted by any of these grammars
  // would show at the end.
  test::ErrorCapture errors;
  for (const Texts& rules : cases) {
    ZuKeywordList keywords(test::packed({"SELECT"}, test::kFirstKeyword).c_str());
    // The message is cut to 80 characters because the deepest case is 200,000 brackets long.
    EXPECT_FALSE(ZuGrammar(packedRules(rules).c_str(), &keywords).ok())
        << testing::PrintToString(rules).substr(0, 80);
  }
  EXPECT_FALSE(ZuGrammar(nullptr, nullptr).ok());
  // The limit itself still compiles, while one level more was refused above.
  EXPECT_TRUE(ZuGrammar(packedRules({nested(ZuGrammar::kMaxNesting)}).c_str(), nullptr).ok());
  EXPECT_THAT(errors.numbers(), testing::IsEmpty());
}

TEST(Grammar, LeftRecursionDoesNotCompile) {
  // A production that reaches itself before taking a token would be entered again at the same
  // place without end. The way there may lead through another production, or past something that
  // can be empty, such as [ - ] or a sign that matched nothing.
  const Texts cases[] = {
      {"goal ::= goal + 1 | 1"},
      {"goal ::= 1 | goal + 1"},
      {"goal ::= a", "a ::= 1 | b", "b ::= { a }+ 1"},
      {"goal ::= [ - ] goal | 1"},
      {"goal ::= sign goal | 1", "sign ::= [ - ]"},
      {"goal ::= { [ - ] } goal | 1"},
  };
  for (const Texts& rules : cases) {
    EXPECT_FALSE(ZuGrammar(packedRules(rules).c_str(), nullptr).ok()) << rules[0];
  }
  // Recursion is fine here, since the '-' is taken first.
  EXPECT_TRUE(ZuGrammar(packedRules({"goal ::= - goal | 1"}).c_str(), nullptr).ok());
}

TEST(Grammar, ArrayGivesNamesAndNumbers) {
  // The numbers come from the array and need not be consecutive, and the goal is found by its
  // name, not its place. With a count of 2 the empty rule is never reached; with 3 it makes the
  // grammar fail.
  const resourceElement rules[] = {{"item ::= 1", 1024}, {"goal ::= item", 1279}, {"", 1001}};
  const ZuGrammar grammar(rules, 2, nullptr);
  ZuProduction* goal = nullptr;
  ASSERT_OK(grammar.getParseTable(&goal));
  EXPECT_EQ(goal->getNumber(), 1279);
  EXPECT_STREQ(grammar.productions()->numberToName(1024), "item");
  // The search runs forward from the node it is called on, and item stands before goal.
  EXPECT_EQ(goal->numberToName(1024), nullptr);

  EXPECT_FALSE(ZuGrammar(rules, 3, nullptr).ok());
}

TEST(Grammar, FirstListHoldsEachBeginningOnce) {
  // In the second case ~ALPHA adds nothing to ~alpha, as case does not count. In the third, ';' is
  // absent because { , }+ takes at least one comma. In the last, alphanum covers the later ~beta,
  // but the earlier ~alpha keeps its entry.
  const std::pair<Texts, Texts> cases[] = {
      {{"goal ::= item { , item }*", "item ::= number | alphanum"}, {"5", "2"}},
      {{"goal ::= ( 1 | ( + | ~alpha | ~beta | ~ALPHA"}, {"18:(", "2:alpha", "2:beta"}},
      {{"goal ::= [ + ] { - }* { , }+ ;"}, {"22:+", "20:-", "35:,"}},
      {{"goal ::= ~alpha | alphanum | ~beta"}, {"2:alpha", "2"}},
  };
  for (const auto& [rules, tokens] : cases) {
    const ZuGrammar grammar(packedRules(rules).c_str(), nullptr);
    const ZuTokenNode* list = grammar.productions()->firstList();
    EXPECT_THAT(tokensOf(list), testing::UnorderedElementsAreArray(tokens));
    const ZuTokenNode copy(list);
    EXPECT_THAT(tokensOf(&copy), testing::UnorderedElementsAreArray(tokens));
  }
}

TEST(ParseNetwork, AlternativesComeInOrderAndTheOthersTransitionLast) {
  const ZuGrammar grammar(packedRules({"goal ::= [ + 1 | - | + 2 ] ;"}).c_str(), nullptr);
  const ZuStateTransition* entries = grammar.productions()->top()->getTransitionList();
  EXPECT_THAT(tokensOf(entries), ElementsAre("22:+", "20:-", "22:+", "31:;"));

  const ZuParseState& option = *entries->target();
  // The alternative counts only the transitions that fit the token. For '+' in this option, 0 is
  // the first entry, 1 the third, 2 the way past the option, and 3 is a failure.
  const auto chosen = [](const ZuParseState& state, TokenCode type, int16_t alternative) {
    ZuStateTransition* transition = nullptr;
    return succeeded(state.nextState(type, "", &transition, alternative)) ? transition : nullptr;
  };
  const ZuStateTransition* plus = option.getTransitionList();
  EXPECT_EQ(chosen(option, TokenCode::Plus, 0), plus);
  EXPECT_EQ(chosen(option, TokenCode::Plus, 1), plus->next()->next());
  EXPECT_EQ(chosen(option, TokenCode::Plus, 2), option.others());
  EXPECT_EQ(chosen(option, TokenCode::Plus, 3), nullptr);
  EXPECT_TRUE(plus->getDuplicate() && plus->next()->next()->getDuplicate());
  EXPECT_FALSE(plus->next()->getDuplicate());

  // Past the ';' only the return is left, and it is found even when alternative 7 is asked for.
  const ZuParseState& last = *option.others()->target()->getTransitionList()->target();
  EXPECT_EQ(chosen(last, TokenCode::End, 7)->getAction(), ActionType::ActionReturn);
}

}  // namespace
}  // namespace zu
