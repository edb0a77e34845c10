// A driver's grammar for SELECT, from the table to the tree.

#include <gtest/gtest.h>

#include "parser/grammar/fixture.h"
#include "support/faults.h"

namespace zu {
namespace {

using test::Texts;

// A keyword's code follows from its position: the expectations below show 100 for SELECT, 101 for
// FROM and 104 for JOIN, so a word inserted in the middle shifts the codes after it. A listed word
// is reserved and cannot serve as a name, as the case "FROM where" shows.
Texts keywords() {
  return {"SELECT", "FROM",  "WHERE", "AS", "JOIN", "ON",  "LEFT", "AND",
          "OR",     "ORDER", "BY",    "IN", "IS",   "NOT", "NULL", "DISTINCT"};
}

// Braces group, with * for none or more, brackets make a part optional, and ~ marks a word matched
// by its spelling although keywords() does not list it, such as OUTER or DESC. Parsing starts at
// goal even though query stands first. The text rule must stay last, because the last test
// replaces it through back().
Texts rules() {
  return {
      "query ::= SELECT [ DISTINCT ] item { , item }* FROM source [ WHERE any ] [ order ]",
      "goal ::= query [ ; ]",
      "item ::= * | alphanum . * | sum [ AS alphanum ]",
      "source ::= table { [ LEFT [ ~outer ] ] JOIN table ON any }*",
      "table ::= alphanum [ alphanum ] | ( query ) alphanum",
      "order ::= ORDER BY column [ direction ]",
      "direction ::= ~asc | ~desc",
      "any ::= all { OR all }*",
      "all ::= test { AND test }*",
      "test ::= sum operator sum | sum IS [ NOT ] NULL | sum IN ( query ) | ( any )",
      "operator ::= = | < > | < = | > = | < | >",
      "sum ::= product { { + | - } product }*",
      "product ::= value { { * | / } value }*",
      "value ::= call | column | number [ . number ] | text | ? | ( sum )",
      "call ::= alphanum ( { * | sum { , sum }* } )",
      "column ::= alphanum [ . alphanum ] | \" literal-contents \"",
      "text ::= ' literal-contents '",
  };
}

// The last case cannot be decided by its first token. Its outer parenthesis cannot be a ( sum ),
// since >= follows (a) where the closing parenthesis would be due, so it becomes the ( any ) of a
// test, while the inner (a) stays a value.
TEST(SelectGrammar, StatementsGiveTheirTrees) {
  // A production that holds nothing but one other production vanishes from the outline. So t.a
  // shows as column(t . a) without item, sum, product or value around it, count(*) AS n keeps its
  // item because of the alias, and goal appears just where a ; follows the query. Words keep the
  // spelling of the statement. An empty literal still has a contents token, which shows as two
  // spaces between its quotes.
  const std::pair<const char*, const char*> cases[] = {
      {"select * From t;", "goal(query(select item(*) From table(t)) ;)"},
      {"SELECT DISTINCT t.*, t.a, count(*) AS n FROM t",
       "query(SELECT DISTINCT item(t . *) , column(t . a) , item(call(count ( * )) AS n) "
       "FROM table(t))"},
      {"SELECT (a + 1.5) * f(b, ?) FROM t ORDER BY a DESC",
       "query(SELECT product(value(( sum(column(a) + value(1 . 5)) )) * "
       "call(f ( column(b) , value(?) ))) FROM table(t) "
       "order(ORDER BY column(a) direction(DESC)))"},
      {"SELECT 'it''s, FROM', '', \"order by\" FROM t",
       "query(SELECT text(' it''s, FROM ') , text('  ') , column(\" order by \") FROM table(t))"},
      {"SELECT * FROM a x LEFT OUTER JOIN b ON x.k<>k JOIN (SELECT 1 FROM c) d ON k<2",
       "query(SELECT item(*) FROM source(table(a x) "
       "LEFT OUTER JOIN table(b) ON test(column(x . k) operator(< >) column(k)) "
       "JOIN table(( query(SELECT value(1) FROM table(c)) ) d) "
       "ON test(column(k) operator(<) value(2))))"},
      {"SELECT * FROM t WHERE ((a) >= 'x' OR b IS NOT NULL) AND (c) IN (SELECT c FROM u)",
       "query(SELECT item(*) FROM table(t) WHERE all("
       "test(( any(test(value(( column(a) )) operator(> =) text(' x ')) "
       "OR test(column(b) IS NOT NULL)) )) "
       "AND test(value(( column(c) )) IN ( query(SELECT column(c) FROM table(u)) ))))"},
  };
  test::TestParser parser(rules(), keywords());
  for (const auto& [statement, tree] : cases) EXPECT_EQ(parser.outline(statement), tree);
}

TEST(SelectGrammar, WrongStatementsTellWhatWasExpected) {
  const struct {
    const char* statement;
    // The text where parsing could not go on; it is empty when the statement ends too early.
    const char* failedAt;
    // The unfinished productions at that point, from the outermost inwards.
    const char* openProductions;
    // Optional continuations are not listed: after "t u" the query is complete, so the ; of goal
    // is the one expectation, though WHERE or ORDER could follow by the rules. For "a IS 1" the
    // failure lies at a and not at 1, because three of the four alternatives of test begin with
    // the same sum and none of them matched to its end.
    std::set<std::string> expected;
  } cases[] = {
      {"UPDATE t", "UPDATE", "goal", {"100:SELECT"}},
      {"SELECT 1 t", "t", "goal query", {"101:FROM"}},
      {"SELECT 1 FROM where", "where", "goal query", {"2", "18:("}},
      {"SELECT 1 FROM t u v", "v", "goal", {"31:;"}},
      {"SELECT 1 FROM t LEFT u", "u", "goal query source", {"104:JOIN"}},
      {"SELECT 1 FROM t ORDER BY", "", "goal query order", {"2", "32:\""}},
      {"SELECT 2 * 'cut off",
       "'cut off",
       "goal query item sum product",
       {"2", "5", "18:(", "32:\"", "33:'", "38:?"}},
      {"SELECT 1 FROM t WHERE a IS 1",
       "a",
       "goal query any all test",
       {"2", "5", "18:(", "32:\"", "33:'", "38:?"}},
  };
  test::TestParser parser(rules(), keywords());
  for (const auto& [statement, failedAt, openProductions, expected] : cases) {
    SCOPED_TRACE(statement);
    EXPECT_FALSE(parser.treeOf(statement));
    EXPECT_EQ(parser.failedAt, failedAt);
    EXPECT_EQ(parser.openProductions, openProductions);
    EXPECT_EQ(parser.expected, expected);
  }
}

TEST(SelectGrammar, CompilingSurvivesEveryFailingAllocation) {
  // Small but awkward on purpose: the same word is both optional and a possible item, goal
  // contains itself through selected-item, and the last repetition has a body that may match
  // nothing.
  const resourceElement grammar[] = {
      {"goal ::= SELECT { [ ~alphabetically ] selected-item }+ { [ , ] }*", 1000},
      {"selected-item ::= ~alphabetically | alphanum | ( goal )", 1001},
  };
  const resourceElement words[] = {{"SELECT", test::kFirstKeyword}};
  test::forEachFailingAllocation([&] {
    // Built inside the callback, so that compiling the grammar is exposed to the failures as well
    // as the parse.
    ZuParser parser;
    ZU_TRY(parser.init(grammar, std::size(grammar), words, std::size(words)));
    test::Tree tree;
    return parser.parse("select alphabetically a ( select b ) , ,", OutPointer(tree),
                        zuCPType::Locale);
  });
}

TEST(SelectGrammar, ParsingSurvivesEveryFailingAllocation) {
  Texts withWordsInLiterals = rules();
  // Both alternatives begin with ~a, so the literal 'a c' matches the second after the first has
  // already accepted its a.
  withWordsInLiterals.back() = "text ::= ' { ~a ~b | ~a ~c } '";
  // Built outside the callback, so one parser goes through all rounds and must still give the
  // whole tree after a round that failed.
  test::TestParser parser(withWordsInLiterals, keywords());
  // Makes $ part of a name, so that a$ in the statement is one token.
  ASSERT_OK(parser.setValidChars("$"));
  const char* statement = "SELECT the_long_table.a$, f(1) FROM t WHERE (\"b\" < 'a c')";
  const std::string whole = parser.outline(statement);
  test::forEachFailingAllocation([&] {
    const std::string tree = parser.outline(statement);
    // No match is the one wrong answer accepted under a failed allocation; a tree that is cut
    // short or altered fails the comparison below.
    if (tree == test::kNoMatch) return ZuStatus::Failure;
    EXPECT_EQ(tree, whole);
    return ZuStatus::Success;
  });
}

}  // namespace
}  // namespace zu
