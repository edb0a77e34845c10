/*
 * Checks how a saved query is read and which edits it takes. A file starts with a header line,
 * then come an optional marker, an optional database line, the statement and the named sections.
 * The tests write such files through the shared fixture, open them and compare the parts, or set
 * parts directly on a query that has no file. Refused edits must report one error apiece and leave
 * the query as it was.
 */
#include "parser/query/query_file.h"

#include <filesystem>

#include "foundation/core/scope_exit.h"
#include "parser/query/parameter.h"
#include "parser/query/query_fixture.h"

namespace zu {
namespace {

using testing::ElementsAre;
using QueryFile = test::QueryFixture;

TEST_F(QueryFile, ReadsTheHeaderAndForgetsThatOfTheFileBefore) {
  // The first case fills in every field, so the later ones show that opening another file resets
  // them: without a version it is 1.0.0, and without parentheses no method is declared. A letter
  // may follow the third number of a version, while the refused 7.0a below has one after the
  // second.
  const struct {
    const char* line;
    QueryVersion version;
    const char* type;
    bool declaresMethod;
  } cases[] = {
      {"Z+U 7.1.3a FOR My Base  ( 2 )\r\n", {7, 1, 3}, "My Base", true},
      {"z&u for X", {1, 0, 0}, "X", false},
      {"Z+U 6.5 for a+b \n", {6, 5, 0}, "a+b", false},
  };
  for (const auto& [line, version, type, declaresMethod] : cases) {
    ASSERT_OK(open(line)) << line;
    EXPECT_EQ(query_.version(), version) << line;
    EXPECT_EQ(query_.dbType(), type);
    EXPECT_EQ(query_.declaresMethod(), declaresMethod) << line;
    EXPECT_EQ(statement(), "");
  }
}

TEST_F(QueryFile, RefusesABadHeader) {
  // The long version is refused because 99999999999 does not fit in 32 bits. The last three cases
  // have parentheses that hold no number, are not closed, or are followed by more text.
  for (const char* line :
       {"", "ZU for X", "Z+U 7.0 X", "Z+U 7. for X", "Z+U 7.0a for X", "Z+U 99999999999 for X",
        "Z+U 7.0 for X (a)", "Z+U 7.0 for X (2", "Z+U 7.0 for X (2) y"}) {
    EXPECT_FAILS(open(line)) << line;
    EXPECT_THAT(errors_.take(), ElementsAre(Message::NotASavedQuery)) << line;
    EXPECT_FALSE(query_.isOpen());
  }
}

TEST_F(QueryFile, ReadsEveryPartInAnyOrder) {
  // Of the USE line, what follows the first ; is ignored. In the statement, line breaks outside
  // quotes, blank lines included, become one space, while the one inside 'b\nc' stays.
  const std::string start =
      "Z+U 7.0 for X\n\nctzuf\n \nUSE sales ; x;\nselect a,\n\n'b\nc'\nfrom t; \n\n";
  ASSERT_OK(
      open(start + "[PARAMETERS]\n\n\none\n\ntwo\n[parameters] \nlower\n[empty]\n[last]\nend"));
  EXPECT_TRUE(query_.hasMarker());
  EXPECT_EQ(query_.dbName(), "sales");
  // Section names differ by case, so [parameters] and [PARAMETERS] are two sections. They are read
  // out of file order, with the statement in between, to show that no call relies on where the one
  // before stopped. Leading blank lines are dropped and the text ends with a blank line.
  EXPECT_EQ(section("parameters"), "lower\n\n");
  EXPECT_EQ(statement(), "select a, 'b\nc' from t");
  EXPECT_EQ(section("last"), "end\n\n");
  EXPECT_EQ(section("PARAMETERS"), "one\n\ntwo\n\n");
  // A missing section reads as empty text and not as a failure, so doesSectionExist is needed to
  // tell the two apart.
  EXPECT_EQ(section("empty") + section("missing"), "");

  bool exists = false;
  // Removing a section without text succeeds but changes nothing: it still exists and the query
  // stays unmodified.
  ASSERT_OK(query_.removeSection("empty"));
  ASSERT_OK(query_.doesSectionExist("empty", &exists));
  EXPECT_TRUE(exists);
  uint32_t offset = 0;
  ASSERT_OK(query_.getFirstSectionOffset(&offset));
  EXPECT_EQ(offset, start.size());
  EXPECT_FALSE(query_.isModified());

  ASSERT_OK(open("Z+U for X\nselect 1;\n"));
  ASSERT_OK(query_.doesSectionExist(SectionType::Parameters, &exists));
  ASSERT_OK(query_.getFirstSectionOffset(&offset));
  // Offset 0 stands for a file without sections, since the header occupies the start.
  EXPECT_FALSE(exists || offset != 0 || query_.hasMarker() || query_.dbName());
}

TEST_F(QueryFile, FindsWhereTheStatementEndsAndSectionsBegin) {
  // In the long lines a misleading character ends the first 2044 bytes or starts right after them:
  // 2043 x and a ;, or [ with 2042 x and a ]. More text follows on the same line, or precedes the
  // bracket, so neither a statement's end nor a header may be seen there.
  const std::string piece(2043, 'x');
  const struct {
    std::string content;
    std::string statement;
    // In a version 2 file, the lines between the statement and the first section are the
    // definition; the same text in a version 3 file is not.
    std::string definition;
  } cases[] = {
      {"Z+U 2 for X\ns;\n\nd\ne\n[A]\na\n", "s", "d\ne\n\n"},
      {"Z+U 2 for X\ns;\n[A]\na\n", "s", ""},
      {"Z+U 3 for X\ns;\nd\n[A]\na\n", "s", ""},
      {"Z+U for X\ns\n[A]\na\n", "s", ""},
      {"Z+U for X\n[A]\na\n", "", ""},
      {"Z+U for X\n" + piece + ";and more;\n[A]\na\n", piece + ";and more", ""},
      {"Z+U for X\ns;\n[A]\na\n[DEFINITION]\n" + piece + "x[A]   \n", "s", piece + "x[A]   \n\n"},
      {"Z+U for X\n[" + piece.substr(1) + "] more;\n[A]\na\n", '[' + piece.substr(1) + "] more",
       ""},
  };
  for (const auto& expected : cases) {
    SCOPED_TRACE(expected.content.substr(0, 40));
    ASSERT_OK(open(expected.content));
    EXPECT_EQ(statement(), expected.statement);
    EXPECT_EQ(section("DEFINITION"), expected.definition);
    EXPECT_EQ(section("A"), "a\n\n");
  }
}

TEST_F(QueryFile, ParametersComeBackAsTheyWereSet) {
  ZuString line;
  // A quote inside a text is written twice, so '''' is a single quote. The number exceeds
  // 2147483647, the limit of a signed 32-bit value, and must still survive.
  ASSERT_OK(line.initialize("PARAMETER.ITEM ('it''s', '', 'a, b', '''', 4000000000)\n"));
  ZufParam parameter;
  ASSERT_OK(parameter.initialize(line));
  ZuArray given;
  // The array refers to the local parameter instead of copying it, which is why the change to
  // texts[1] further down shows up in it.
  ASSERT_OK(given.add(&parameter));
  ASSERT_OK(given.add(&parameter));
  ASSERT_OK(query_.setParams(&given));
  // The clearing line is written first, then a line for every parameter, and the blank line that
  // ends a section.
  EXPECT_EQ(section("PARAMETERS"),
            "PARAMETER.CLEAR ()\n" + std::string(line) + std::string(line) + '\n');

  ArrayOf<ZufParam> read(Ownership::Owned);
  ASSERT_OK(query_.getParams(&read));
  ASSERT_EQ(read.count(), 2u);
  const auto& texts = read.last()->texts;
  EXPECT_THAT(std::vector<std::string_view>(texts.begin(), texts.end()),
              ElementsAre("it's", "", "a, b", "'"));
  EXPECT_EQ(read.last()->number, 4000000000u);

  // A line break would split the item over two lines, so writing is refused; the x in the number's
  // place then fails on reading.
  ASSERT_OK(parameter.texts[1].concat('\n'));
  EXPECT_FAILS(query_.setParams(&given));
  ASSERT_OK(setSection("PARAMETERS", "first\nPARAMETER.ITEM ('a', 'b', 'c', 'd', x)"));
  EXPECT_FAILS(query_.getParams(&read));
  EXPECT_THAT(errors_.take(), ElementsAre(Message::UnwritableQueryText, Message::NotANumber));
}

TEST_F(QueryFile, TheDescriptionIsAddedCutAndReplaced) {
  ASSERT_OK(open("Z+U for X\ns;\n[DEFINITION]\nOTHER ()\n"));
  ZuString description;
  EXPECT_FAILS(query_.getDescription(&description));
  ASSERT_OK(setDescription(std::string(300, 'd')));
  // Of the 300 characters set, 255 come back.
  ASSERT_OK(query_.getDescription(&description));
  EXPECT_EQ(description.view(), std::string(255, 'd'));

  ASSERT_OK(setDescription("it's"));
  ASSERT_OK(query_.getDescription(&description));
  EXPECT_EQ(description.view(), "it's");
  // The new description replaces the long one and stays ahead of the other line. Its apostrophe is
  // not doubled, unlike those in parameters.
  EXPECT_EQ(section("DEFINITION"), "SET.QUERY.DESCRIPTION ('it's')\nOTHER ()\n\n");
}

TEST_F(QueryFile, RefusesLineBreaksInWhatMustStayOnItsLine) {
  // Written out, the second line of this text would start a section named B.
  EXPECT_FAILS(setDescription("a\n[B]"));
  EXPECT_FAILS(query_.setDbName("a;\ndrop table t"));
  EXPECT_FAILS(query_.setDbType("a\rb"));
  EXPECT_FAILS(query_.initialize("a\nb", "s", 1));
  EXPECT_FAILS(setSection("a\nb", "text"));
  EXPECT_EQ(errors_.take(), std::vector(5, Message::UnwritableQueryText));
  EXPECT_FALSE(query_.isModified());
}

TEST_F(QueryFile, RefusesASectionTextWithALineThatReadsAsAHeader) {
  ASSERT_OK(query_.initialize("X", "s", 1));
  // A line reads as a header if it starts with [ and ends with ], blanks after it aside; even an
  // empty name counts.
  for (const char* text : {"line one\n[note]\nline three", "[note]", "a\n[] \t\r\n"}) {
    EXPECT_FAILS(setSection("A", text)) << text;
  }
  EXPECT_EQ(errors_.take(), std::vector(3, Message::UnwritableQueryText));
  EXPECT_EQ(section("A"), "");

  // Near misses that must be accepted: something before the bracket, be it a blank, no closing
  // bracket, or text after it. Saving and reading back proves that no section named note comes of
  // them.
  const std::string kept = "x[note]\n [note]\n[note\n[note]x";
  ASSERT_OK(setSection("A", kept));
  ASSERT_OK(query_.saveAs(path_.c_str()));
  EXPECT_EQ(section("A"), kept + "\n\n");
  bool exists = true;
  ASSERT_OK(query_.doesSectionExist("note", &exists));
  EXPECT_FALSE(exists);
}

TEST_F(QueryFile, KeepsADatabaseNameOnlyIfItsLineGivesItBack) {
  // A ; inside quotes does not end the name, so 'x;y' comes back whole, while a;b would be cut at
  // the ; and 'abc never closes its quote.
  for (const char* name : {"a b", "'x;y'", ""}) {
    ASSERT_OK(query_.initialize("X", "s", 1));
    ASSERT_OK(query_.setDbName(name));
    ASSERT_OK(query_.saveAs(path_.c_str()));
    EXPECT_EQ(query_.dbName(), name);
  }
  for (const char* name : {"a;b", "a ; b", "'abc"}) EXPECT_FAILS(query_.setDbName(name)) << name;
  EXPECT_EQ(errors_.take(), std::vector(3, Message::UnwritableQueryText));
  EXPECT_EQ(query_.dbName(), "");
}

TEST_F(QueryFile, KeepsAbsoluteNamesOfUpTo1024Bytes) {
  constexpr size_t kLongest = 1024;
  // Folders of at most 201 bytes, so that the name of the file within ends at byte 1024.
  std::string folder;
  // What is left for the folders after the directory's own path and the 6 bytes of "/q.qry"; the +
  // 1 offsets the terminator that sizeof counts.
  for (size_t left = kLongest - directory_.path().size() - sizeof "/q.qry" + 1; left > 0;) {
    // A remainder above 202 loses 201 and keeps at least 2, enough for a slash and one letter, so
    // no folder gets an empty name. For example 500 is used up as 201 + 201 + 98.
    const size_t length = left > 202 ? 200 : left - 1;
    folder += '/' + std::string(length, 'f');
    left -= length + 1;
  }
  const std::string name = directory_.write(folder.substr(1) + "/q.qry", "Z+U for X\ns;\n");
  ASSERT_EQ(name.size(), kLongest);
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(directory_.path() + folder);
  // Restores the working directory even if an assertion below returns early, and before the
  // fixture takes its temporary directory away.
  const ScopeExit back([&] { std::filesystem::current_path(previous); });

  ASSERT_OK(query_.openFile("q.qry"));
  EXPECT_EQ(query_.path(), name);
  ASSERT_OK(query_.setWriteFileName("q.qry"));
  EXPECT_EQ(query_.writeFileName(), name);
  // One byte more makes 1025, which is refused, and the name set before stays in force.
  EXPECT_FAILS(query_.setWriteFileName("q.qry1"));
  EXPECT_THAT(errors_.take(), ElementsAre(Message::SystemError));
  EXPECT_EQ(query_.writeFileName(), name);
}

}  // namespace
}  // namespace zu
