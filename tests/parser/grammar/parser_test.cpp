/*
 * Runs whole parses from rule text to tree and compares the trees as outlines. The first tables
 * fix the notation, how far backtracking goes, and how literals and empty repetitions behave.
 * Later tests cover the hooks of a derived parser: ReductProc, which shapes the tree, and
 * FailProc, which hears of the productions left open. The last ones deal with links between nodes
 * and with very long or deep input on a small stack.
 */
#include "parser/grammar/parser.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include "parser/grammar/fixture.h"
#include "support/bytes.h"
#include "support/error_capture.h"
#include "support/faults.h"

namespace zu {
namespace {

using test::kNoMatch;
using test::repeated;
using test::TestParser;
using test::Texts;
using test::Tree;

struct Case {
  Texts rules;
  const char* text;
  const char* tree;
};

void expectTrees(const std::vector<Case>& cases) {
  for (const auto& [rules, text, tree] : cases) {
    TestParser parser(rules);
    // Ends only this helper, so the remaining cases of the table are skipped and the calling test
    // goes on.
    ASSERT_TRUE(parser.ok()) << rules[0];
    EXPECT_EQ(parser.outline(text), tree) << rules[0] << " on " << text;
  }
}

Texts listRules() { return {"goal ::= item { , item }*", "item ::= number | alphanum"}; }

TEST(Parser, FollowsTheNotation) {
  // A digit in a rule stands for any number, so \[7 takes "[ 12", and words match in any case but
  // keep their spelling. Only braces take a suffix: in "[ - ]* --" the star is a token of its own.
  // Braces without a suffix mean exactly once. A quote mark in a rule asks for that very mark,
  // while literal-quote-char takes any of them.
  expectTrees({
      {{"goal::=\\[7\\|\\x\\]"}, "[ 12 | X ]", "goal([ 12 | X ])"},
      {{"goal ::= [ - ]* --"}, "*--", "goal(* - -)"},
      {{"goal ::= ; { number }+"}, "; 1 2", "goal(; 1 2)"},
      {{"goal ::= ; { number }+"}, ";", kNoMatch},
      {{"goal ::= ; { number }*"}, ";", "goal(;)"},
      {{"goal ::= ; { number }"}, "; 1 2", kNoMatch},
      {{"goal ::= [ + ] [ - ] number"}, "1", "goal(1)"},
      {{"goal ::= { word }+", "word ::= ~alpha | ~beta"},
       "BETA alpha",
       "goal(word(BETA) word(alpha))"},
      {{"goal ::= ' number - number '"}, "'1-2'", "goal(' 1 - 2 ')"},
      {{"goal ::= ' literal-contents '"}, "\"a\"", kNoMatch},
      {{"goal ::= literal-quote-char literal-contents literal-quote-char"},
       "`a b`",
       "goal(` a b `)"},
      {{"goal ::= { literal-contents }+"}, "a", kNoMatch},
  });
}

// A choice stays open only until its production completes. With "a ::= 1 | 1 +" on "1 + ;", a
// completes after the 1 and is not tried again, so the '+' is a failure. The caller may still pick
// another alternative: on "1 2 ; -", a takes the 1, the goal cannot go on with 2, and b is tried
// from the 1 again. The goal completes only at the end of the text, which is why "1 | 1 +" takes
// "1 +".
TEST(Parser, BacktracksUntilAProductionCompletes) {
  expectTrees({
      {{"goal ::= a-b | a-c", "a-b ::= ~x ~y", "a-c ::= ~x ~z"}, "x z", "a-c(x z)"},
      {{"goal ::= a | b", "a ::= number", "b ::= number"}, "1", "a(1)"},
      {{"goal ::= a ;", "a ::= 1 | 1 +"}, "1 + ;", kNoMatch},
      {{"goal ::= 1 | 1 +"}, "1 +", "goal(1 +)"},
      // Several choices are open in one production.
      {{"goal ::= a ;", "a ::= { 1 + | 1 - }+"}, "1 - 2 + 3 - ;", "goal(a(1 - 2 + 3 -) ;)"},
      {{"goal ::= { a | b } { ; + | ; - }", "a ::= 1", "b ::= 1 1"}, "1 2 ; -", "goal(b(1 2) ; -)"},
      // The last alternative would leave the goal with text to spare.
      {{"goal ::= ; [ 1 + | 1 - ]"}, "; 1", kNoMatch},
      // Choices within an operator, and at each place of a literal.
      {{"goal ::= < { > + | > - }"}, "<>-", "goal(< > -)"},
      {{"goal ::= ' { ~a + | ~a - } { ' + | ' - }"}, "'a-' -", "goal(' a - ' -)"},
      {{"goal ::= ' { alphanum ' + | alphanum ' - }"}, "'' -", "goal('  ' -)"},
      {{"goal ::= ' { ~a ~b | ~a ~c | literal-contents } '"}, "'a d'", "goal(' a d ')"},
  });
}

TEST(Parser, LiteralContentsAreWhatIsLeftOfTheLiteral) {
  // The blanks around " a  b " belong to the contents, and the outline adds its own between
  // tokens. In the fourth case ~b ~c and ~b ~d both fail at the e, so the parser goes back to the
  // b and takes "b e" as one piece.
  expectTrees({
      {{"goal ::= ' literal-contents '"}, "' a  b '", "goal('  a  b  ')"},
      {{"goal ::= ' number literal-contents '"}, "'0 a b'", "goal(' 0 a b ')"},
      {{"goal ::= ' < literal-contents '"}, "'<> a'", "goal(' < > a ')"},
      {{"goal ::= ' ~a { ~b ~c | ~b ~d | literal-contents } '"}, "'a b e'", "goal(' a b e ')"},
      {{"goal ::= ' number { ~a < | ~h > 0 | literal-contents } '"},
       "'0| li-conten'",
       "goal(' 0 | li-conten ')"},
      // The opening quote cannot be taken for contents.
      {{"goal ::= literal-contents '"}, "'a'", kNoMatch},
  });
}

TEST(Parser, RepetitionOfWhatCanBeEmptyEnds) {
  const std::string option = "option ::= [ 1 + | 1 - ]";
  // A pass that takes nothing must end the repetition, or it would go on forever at the same
  // token. In the fourth case the second pass tries 1 + and 1 - on the 2, fails at ';' both times
  // and passes empty, which leaves the 2 for the number after the braces. An option that matched
  // nothing leaves no node in the tree.
  expectTrees({
      {{"goal ::= { [ ~x ] }* ;"}, "x x ;", "goal(x x ;)"},
      {{"goal ::= { [ ~x ] }* ;"}, ";", "goal(;)"},
      {{"goal ::= { { [ + ] [ - ] }* }* ;"}, "- + + - ;", "goal(- + + - ;)"},
      {{"goal ::= { [ 1 + | 1 - ] }+ 1 ;"}, "1 - 2 ;", "goal(1 - 2 ;)"},
      {{"goal ::= { [ 1 + | 1 - ] }* ;"}, "1 - 2 *", kNoMatch},
      {{"goal ::= { option }* ;", option}, "1 + 2 - ;", "goal(option(1 +) option(2 -) ;)"},
      {{"goal ::= { option }+ ;", option}, "1 *", kNoMatch},
  });
}

TEST(Parser, ProductionIsCalledOnceOnAWordThatItCanBeginWithInTwoWays) {
  // "not" fits both ~not and alphanum, so a caller has two ways to enter goal on the same word.
  // The failure is reported at the ';', past all three words.
  TestParser parser({"goal ::= number | ~not goal | alphanum"});
  EXPECT_FALSE(parser.treeOf("not not not ;"));
  EXPECT_EQ(parser.failedAt, ";");
}

TEST(Parser, ReportEndsWhenFailProcSaysSo) {
  TestParser parser({"pair ::= ( number )", "goal ::= pair"});
  EXPECT_FALSE(parser.treeOf("(1"));
  // The report goes from the outermost production inwards, one call for each that is open.
  EXPECT_EQ(parser.openProductions, "goal pair");

  parser.stopsReport = true;
  EXPECT_FALSE(parser.treeOf("(1"));
  EXPECT_EQ(parser.openProductions, "goal");

  // A character that the lexer cannot read ends the parse without any call to FailProc. The empty
  // string proves it because treeOf clears the names first.
  EXPECT_FALSE(parser.treeOf("(\x7F"));
  EXPECT_EQ(parser.openProductions, "");
}

TEST(Parser, SettingsHoldForLaterParses) {
  TestParser parser({"goal ::= { alphanum | ' | ` literal-contents ` }+", "other ::= number"});
  parser.setLiteralQuoteChars('`', 0, 0);
  ASSERT_OK(parser.setValidFirstChars("@"));
  ASSERT_OK(parser.setValidMiddleChars("$"));
  ASSERT_OK(parser.setValidChars("#"));
  // With '`' as the only quote mark, the apostrophe is an ordinary token. '@' can only begin a
  // word and '#' may stand anywhere, so "#b#@c" splits before the '@'.
  EXPECT_EQ(parser.outline("@a$ #b#@c ' `1 2`"), "goal(@a$ #b# @c ' ` 1 2 `)");

  ASSERT_OK(parser.changeGoal("other"));
  EXPECT_FAILS(parser.changeGoal("missing"));
  // The failed change of goal has left "other" in force.
  EXPECT_EQ(parser.outline("1"), "other(1)");
}

TEST(Parser, FailedInitLeavesNoGrammar) {
  TestParser parser(listRules());
  EXPECT_FAILS(parser.init(test::packedRules({"goal ::= missing"}).c_str(), nullptr));
  // The first grammar had an item, so this failure shows that it went away with the failed init.
  EXPECT_FAILS(parser.changeGoal("item"));
  ZuReduction stale;
  // Starts at a real node, so that the null below must have been written by the failed parse.
  ZuReduction* tree = &stale;
  EXPECT_FAILS(parser.parse("1", &tree, zuCPType::Locale));
  EXPECT_EQ(tree, nullptr);
}

TEST(Parser, ReductProcSeesOnlyWhatStandsAndShapesTheTree) {
  // The numbers follow the order of the rules below.
  enum : int16_t { kGoal = kFirstProductionNumber, kPair, kNoise };
  struct Shaper : TestParser {
    using TestParser::TestParser;
    ZuReduction* ReductProc(int16_t production, ZuReduction* firstChild) override {
      seen.push_back(production);
      // A procedure may hand back a chain of nodes, which takes the place of its production in the
      // parent. One that drops its children has to delete them, and null then leaves nothing in
      // the tree.
      if (production == kPair) return firstChild;
      if (production != kNoise) return ZuParser::ReductProc(production, firstChild);
      delete firstChild;
      return nullptr;
    }
    std::vector<int16_t> seen;
  } parser({"goal ::= pair noise + | pair noise -", "pair ::= number number", "noise ::= ,"});
  // The first alternative fails only at the '-', after a pair and a noise were read. They are read
  // again for the second, yet each procedure is called once, so nothing abandoned reaches
  // ReductProc.
  EXPECT_EQ(parser.outline("1 2 , -"), "goal(1 2 -)");
  EXPECT_EQ(parser.seen, (std::vector<int16_t>{kPair, kNoise, kGoal}));
}

TEST(Parser, ProceduresOverriddenAsDocumentedAreCalled) {
  // Declared as a driver declares them from the documentation, which knows no TokenCode.
  struct Driver : ZuParser {
    Driver() : ZuParser(test::packedRules({"goal ::= pair", "pair ::= ( number )"}).c_str(), "") {}
    // Neither procedure says override, so the compiler would accept a signature that merely hides
    // the one in the base. Only the recorded calls show that the parser reaches them.
    ZuReduction* ReductProc(short production, ZuReduction* firstChild) {
      reduced.push_back(production);
      return ZuParser::ReductProc(production, firstChild);
    }
    int FailProc(short tokenType, const char* text, short production, const char* name,
                 ZuStateTransition*) {
      failures.push_back(std::to_string(tokenType) + text + ' ' + std::to_string(production) +
                         name);
      return 0;
    }
    std::vector<short> reduced;
    Texts failures;
  } parser;
  ZuReduction* tree = nullptr;
  ASSERT_OK(parser.parse("(1)", &tree, zuCPType::Locale));
  // Takes over the first tree before the next parse reuses the pointer.
  const Tree owner(tree);
  EXPECT_EQ(parser.reduced,
            (std::vector<short>{kFirstProductionNumber + 1, kFirstProductionNumber}));
  EXPECT_FAILS(parser.parse("(1", &tree, zuCPType::Locale));
  // An entry is the token code, its text, the production number and the name. At the end of the
  // text the code is 1 and the text is empty, hence "1 1000goal".
  EXPECT_EQ(parser.failures, (Texts{"1 1000goal", "1 1001pair"}));
}

TEST(Parser, ReductProcWithoutMemoryEndsTheParse) {
  struct Starved : TestParser {
    using TestParser::TestParser;
    ZuReduction* ReductProc(int16_t, ZuReduction* firstChild) override {
      delete firstChild;
      // Lives until the return value has been built, so it is the allocation of the new node that
      // fails. Null is a valid answer elsewhere, but here the whole parse has to fail.
      const test::FailingAllocation failure;
      return new ZuReduction;
    }
  } parser({"goal ::= number"});
  const test::ErrorCapture errors;
  ZuReduction* tree = nullptr;
  EXPECT_FAILS(parser.parse("1", &tree, zuCPType::Locale));
}

TEST(Reduction, NodesKnowTheirKindTheirTextTheirRootAndTheirNeighbours) {
  const Tree tree = TestParser(listRules()).treeOf("1, x");
  ZuReduction* first = tree->firstChild();
  ZuReduction* comma = first->nextSibling();
  ZuReduction* last = comma->nextSibling();
  EXPECT_EQ(comma->reductNumber(), toNumber(TokenCode::Comma));
  EXPECT_EQ(last->firstChild()->reductNumber(), toNumber(TokenCode::Word));

  ZuReduction* found = nullptr;
  ASSERT_OK(last->firstChild()->getGoal(&found));
  EXPECT_EQ(found, tree.get());
  ASSERT_OK(first->getNextReduction(&found));
  // found held the goal until now, so the null was written by the call. The item beyond the comma
  // does not count as next.
  EXPECT_EQ(found, nullptr);

  // A deleted node takes itself out of the tree and joins its neighbours, so the tree will not
  // delete it again.
  delete comma;
  EXPECT_EQ(first->nextSibling(), last);
  EXPECT_EQ(last->previousSibling(), first);

  // The lengths are 21, 11, 12 and 1, so a node goes from longer to shorter text and back. The
  // second call passes the node its own text, which must not be lost before it is copied.
  for (const char* text : {"too long for the node", "eleven here", "twelve bytes", "x"}) {
    ASSERT_OK(first->setString(text));
    ASSERT_OK(first->setString(first->text()));
    EXPECT_STREQ(first->text(), text);
  }

  // Number 0 alone does not make a token: a node built with a number and a child list is a
  // production until setReductNumber makes it one. After addChild the tree owns the node.
  auto* added = new ZuReduction(0, nullptr);
  ASSERT_OK(tree->addChild(added));
  EXPECT_EQ(last->nextSibling(), added);
  EXPECT_FALSE(added->terminal());
  added->setReductNumber(0);
  EXPECT_TRUE(added->terminal());
}

TEST(Reduction, DeletingAFirstChildLeavesTheNextInItsPlace) {
  const Tree tree = TestParser(listRules()).treeOf("1, x");
  ZuReduction* comma = tree->firstChild()->nextSibling();
  ZuReduction* last = comma->nextSibling();
  // The parent points at its first child, so deleting that one has to move the pointer to the next
  // sibling, which then has none before it.
  delete tree->firstChild();
  EXPECT_EQ(tree->firstChild(), comma);
  EXPECT_EQ(comma->previousSibling(), nullptr);

  delete last->firstChild();
  EXPECT_EQ(last->firstChild(), nullptr);
  delete comma;
  EXPECT_EQ(tree->firstChild(), last);
  delete last;
  EXPECT_EQ(tree->firstChild(), nullptr);
}

// On this stack, a few bytes of recursion for each node are too many.
void runOnSmallStack(void (*work)()) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  // These are 131072 bytes, about 6.5 for each of the 20000 nodes used below.
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, 128 << 10), 0);
  const auto start = [](void* function) -> void* {
    (*static_cast<void (**)()>(function))();
    return nullptr;
  };
  pthread_t thread;
  // Passes the address of the function pointer, since a function pointer itself need not fit in a
  // void*. The join below keeps work alive for as long as the thread needs it.
  ASSERT_EQ(pthread_create(&thread, &attributes, start, &work), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

TEST(Parser, LongAndDeepTextsNeedNoStack) {
  runOnSmallStack([] {
    constexpr int kCount = 20000;
    // Two alternatives begin with '(', so each level leaves a choice open and the parser has 20000
    // of them to remember. The trees are also deleted inside this thread, which puts their
    // destructors to the same test.
    TestParser deep({"goal ::= ( goal ) | ( - ) | number"});
    EXPECT_TRUE(deep.treeOf(repeated("(", kCount) + "1" + repeated(")", kCount)));
    EXPECT_FALSE(deep.treeOf(repeated("(", kCount) + "\x7F"));
    EXPECT_TRUE(TestParser({"goal ::= { 1 + | 1 - }+"}).treeOf(repeated("1 - ", kCount)));
    EXPECT_TRUE(TestParser({"goal ::= " + repeated(";", kCount)}).treeOf(repeated(";", kCount)));
  });
}

TEST(Parser, LongChainOfProductionsNeedsNoStack) {
  runOnSmallStack([] {
    Texts rules;
    std::string name = "goal";
    for (int index = 0; index < 3000; ++index) {
      std::string next = std::to_string(index);
      // Names cannot contain digits, so 12 becomes "bc". Only the letters a to j occur, so no name
      // can turn out to be "goal".
      for (char& digit : next) digit += 'a' - '0';
      rules.push_back(name.append(" ::= ").append(next));
      name = next;
    }
    rules.push_back(name + " ::= number");
    // Compiling, parsing and deleting all have to pass through 3001 productions, each of which
    // only calls the next.
    EXPECT_TRUE(TestParser(rules).treeOf("1"));
  });
}

}  // namespace
}  // namespace zu
