/*
 * Checks what a query writes when it is saved, and that a save which fails leaves the old file in
 * place. Each test edits a query through the fixture, saves it by one of several calls and
 * compares the bytes on disk or reads the parts back. Later tests refuse statements that would
 * read back differently, limit the disk space and let allocations fail.
 */
#include <filesystem>

#include "parser/query/query_file.h"
#include "parser/query/query_fixture.h"
#include "support/bytes.h"
#include "support/faults.h"

namespace zu {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::repeated;
using testing::ElementsAre;
using QuerySaving = test::QueryFixture;

// Already in the layout that saving produces, so after an edit the remaining parts can be compared
// byte for byte. It has 40 characters, and sizeof adds the terminator.
constexpr char kSmallQuery[] = "Z+U 7.0 for X\n\nselect 1;\n\n[A]\na\n\n[B]\nb\n\n";

TEST_F(QuerySaving, WritesTheFormatByteForByte) {
  // Written by an earlier version and out of order: saving turns it into the 7.0 layout, drops the
  // marker, and moves [definition] and the page layout ahead of [z].
  ASSERT_OK(open("z&u 3 for X\nCTZUF\ns;\n[z]\n\nz\n[gone]\ng\n[definition]\n[a]\nold\n"));
  // New sections go to the end in the order they were set, while an edited one such as [a] keeps
  // its place. A text gets just as many line feeds as it needs to end with a blank line, so
  // "2\n\n\n" is left as it is.
  ASSERT_OK(setSection("new 2", "2\n\n\n"));
  ASSERT_OK(setSection("new 1", "1"));
  ASSERT_OK(setSection("a", "edited"));
  ASSERT_OK(query_.setHugeSectionChunk(SectionType::PageLayout, "", 0));
  ASSERT_OK(query_.removeSection("gone"));
  ASSERT_OK(query_.setDbName("sales"));
  ASSERT_OK(query_.setDbType("My Base"));
  // This makes 6 + 8 * 8 = 70 characters. The literal no longer fits on the line, and since it
  // cannot be split at its own spaces, the break replaces the space before it.
  const std::string columns = "select" + repeated(" column,", 8);
  ASSERT_OK(setStatement(columns + " 'not broken here' from t"));
  ASSERT_OK(query_.saveAndClose());
  EXPECT_FALSE(query_.isOpen());
  EXPECT_EQ(readFile(path_), "Z+U 7.0 for My Base\n\nuse sales;\n" + columns +
                                 "\n'not broken here' from t;\n\n[definition]\n\n[PAGE_LAYOUT]\n\n"
                                 "[z]\nz\n\n[a]\nedited\n\n[new 2]\n2\n\n\n[new 1]\n1\n\n");

  ASSERT_OK(query_.initialize("X", "a", 1));
  query_.setScrambleOnSave(true);
  ASSERT_OK(query_.saveToFile(path_.c_str()));
  // The header stays readable and declares the method as (2); what follows is complemented, line
  // feeds excepted, so "a;" becomes 9E C4.
  EXPECT_EQ(readFile(path_), "Z+U 7.0 for X (2)\n\n\x9E\xC4\n\n");
}

TEST_F(QuerySaving, AQuerySurvivesEditingSavingAndReopening) {
  // The double spaces inside the literals would be lost if wrapping or joining lines touched
  // quoted text.
  const std::string sql = "select " + repeated("a, 'b  c', ", 40) + "d from t";
  // 3000 lines of 26 bytes and a last one of 5000 make 83000 bytes, more than a 16-bit length can
  // hold.
  const std::string large = repeated("a line of a large section\n", 3000) + std::string(5000, 'x');
  for (const bool scrambled : {false, true}) {
    query_.setScrambleOnSave(scrambled);
    ASSERT_OK(query_.initialize("X", sql.data(), sql.size()));
    ASSERT_OK(query_.setDbName("sales-2.old copy"));
    ASSERT_OK(setSection("USER COMMANDS", large));
    EXPECT_TRUE(query_.isModified());
    ASSERT_OK(query_.saveAs(path_.c_str()));
    // This second save has to take the large section from the very file that it replaces.
    ASSERT_OK(setDescription("monthly"));
    ASSERT_OK(query_.save());

    EXPECT_FALSE(query_.isModified());
    // The word can be found in the raw file exactly when the content is not scrambled.
    EXPECT_EQ(readFile(path_).find("monthly") == std::string::npos, scrambled);
    EXPECT_EQ(query_.dbName(), "sales-2.old copy");
    EXPECT_EQ(statement(), sql);
    EXPECT_EQ(section("DEFINITION"), "SET.QUERY.DESCRIPTION ('monthly')\n\n");
    uint8_t* bytes = nullptr;
    uint32_t length = 0;
    ASSERT_OK(query_.getHugeSectionChunk(SectionType::UserCommands, &bytes, &length));
    // The caller owns the returned bytes and has to release them.
    const RamPtr<uint8_t> owner(bytes);
    EXPECT_EQ(std::string(bytes, bytes + length), large + "\n\n");
    ASSERT_OK(query_.closeFile());
  }
}

TEST_F(QuerySaving, OfTwoSectionsWithOneNameTheFirstIsFoundAndBothAreKept) {
  const struct {
    std::string content;
    const char* name;
    std::string saved;  // with the first one edited
  } cases[] = {
      {"Z+U 7.0 for X\n\ns;\n\n[A]\nfirst\n\n[B]\n\n[A]\nsecond\n\n", "A",
       "Z+U 7.0 for X\n\ns;\n\n[A]\nedited\n\n[B]\n\n[A]\nsecond\n\n"},
      {"Z+U 2 for X\ns;\nfirst\n[DEFINITION]\nsecond\n", "DEFINITION",
       "Z+U 7.0 for X\n\ns;\n\n[DEFINITION]\nedited\n\n[DEFINITION]\nsecond\n\n"},
  };
  for (const auto& [content, name, saved] : cases) {
    for (const bool editedFirst : {false, true}) {
      SCOPED_TRACE(content);
      ASSERT_OK(open(content));
      const std::string first = editedFirst ? "edited\n\n" : "first\n\n";
      if (editedFirst) {
        ASSERT_OK(setSection(name, "edited"));
      }
      EXPECT_EQ(section(name), first);
      bool exists = true;
      // Looking for a missing name goes past both sections, after which the name must still lead
      // to the first one.
      ASSERT_OK(query_.doesSectionExist("missing", &exists));
      EXPECT_EQ(section(name), first);
      ASSERT_OK(setSection(name, "edited"));
      ASSERT_OK(query_.save());
      EXPECT_EQ(readFile(path_), saved);
      EXPECT_EQ(section(name), "edited\n\n");
    }
  }
}

TEST_F(QuerySaving, TakesThePlaceOfTheOpenFileAndTouchesNoOther) {
  // The second file is saved in its own round; until then it must stay untouched, which the
  // assertion on its content at the start of that round proves.
  for (const char* name : {"report.qry", "report.qr$"}) directory_.write(name, kSmallQuery);
  // The link keeps the old content only if saving puts a new file in place of the old one instead
  // of writing into it, hence also the check that the permissions were carried over.
  fs::create_hard_link(path_, directory_ / "link");
  for (const std::string& path : {path_, directory_ / "report.qr$"}) {
    const fs::perms mode = fs::perms::owner_all | fs::perms::group_read;
    fs::permissions(path, mode);
    ASSERT_EQ(readFile(path), kSmallQuery);
    ASSERT_OK(query_.openFile(path.c_str()));
    ASSERT_OK(setStatement("select 1234"));
    ASSERT_OK(query_.saveToFile(path.c_str()));
    // The argument is the query's own path, so saveAs must cope with a name that belongs to the
    // object it is changing.
    ASSERT_OK(query_.saveAs(query_.path()));
    ASSERT_OK(query_.save());
    EXPECT_EQ(readFile(path), "Z+U 7.0 for X\n\nselect 1234;\n\n[A]\na\n\n[B]\nb\n\n");
    EXPECT_EQ(fs::status(path).permissions(), mode);
  }
  EXPECT_EQ(readFile(directory_ / "link"), kSmallQuery);
  EXPECT_THAT(directory_.list(), ElementsAre("link", "report.qr$", "report.qry"));
}

TEST_F(QuerySaving, GoesToTheWriteFileWhenThereIsOne) {
  EXPECT_FAILS(query_.save());
  EXPECT_THAT(errors_.take(), ElementsAre(Message::NoStream));

  const std::string copy = directory_ / "later/copy.qry";
  ASSERT_OK(open(kSmallQuery));
  ASSERT_OK(setStatement("select 2"));
  ASSERT_OK(query_.setWriteFileName(copy.c_str()));
  // The folder does not exist yet. The failure must keep both the edit and the chosen name, so
  // that the same call succeeds once the folder is there.
  EXPECT_FAILS(query_.save());
  fs::create_directory(directory_ / "later");
  ASSERT_OK(query_.save());
  EXPECT_EQ(query_.path(), copy);
  // The write file is used once: after the save it is the open file, and the name is cleared.
  EXPECT_STREQ(query_.writeFileName(), "");
  EXPECT_EQ(statement(), "select 2");
  EXPECT_EQ(readFile(path_), kSmallQuery);
}

TEST_F(QuerySaving, NoLineOfAStatementCutsItShort) {
  // Both statements are long enough to be wrapped. A break after a ; would end the first one
  // early, and a line such as "[a] [b]" would read as a section header, so the writer has to break
  // elsewhere.
  for (const std::string& sql :
       {repeated("update t set a = 1; ", 9) + "go", "select " + repeated("[a] [b] ", 40) + "x"}) {
    ASSERT_OK(query_.initialize("X", sql.data(), sql.size()));
    ASSERT_OK(query_.saveAs(path_.c_str()));
    EXPECT_EQ(statement(), sql);
  }
}

TEST_F(QuerySaving, RefusesWhatCouldNotBeReadBack) {
  // The types would read back as a type with a method in parentheses. The literal has a ; at the
  // end of a line, where the break cannot be moved, and the last statement begins like the line
  // that names the database.
  const std::pair<const char*, std::string_view> cases[] = {
      {"X (new)", "s"}, {"X (2)", "s"}, {"X", "select 'a;\nb'"}, {"X", "use a; select 1"}};
  ASSERT_OK(open(kSmallQuery));
  for (const auto& [type, sql] : cases) {
    ASSERT_OK(query_.initialize(type, sql.data(), sql.size()));
    EXPECT_FAILS(query_.save()) << type << sql;
    EXPECT_THAT(errors_.take(), ElementsAre(Message::UnwritableQueryText));
  }
  EXPECT_EQ(readFile(path_), kSmallQuery);
}

TEST_F(QuerySaving, AFullDiskLosesNeitherTheFileNorTheEdits) {
  ASSERT_OK(open(kSmallQuery));
  ASSERT_OK(setSection("A", "edited"));
  // The edit adds 5 bytes to the 40, so the new file needs 45, and with room for 0 to 40 no round
  // can succeed.
  for (size_t room = 0; room < sizeof kSmallQuery; room += 5) {
    const test::FullDisk disk(room);
    EXPECT_FAILS(query_.saveAndClose());
    EXPECT_EQ(readFile(path_), kSmallQuery);
    EXPECT_THAT(directory_.list(), ElementsAre("report.qry"));
  }
  // The failed saveAndClose calls left the query open with its edit, so a plain save now completes
  // it.
  ASSERT_OK(query_.save());
  EXPECT_EQ(section("A") + section("B"), "edited\n\nb\n\n");
}

TEST_F(QuerySaving, AFailedAllocationLeavesTheOldFileOrTheNewOne) {
  const std::string before =
      "Z+U 2 for X\nuse d;\ns;\nD\n[PARAMETERS]\nc\nP.I ('a', 'b', 'c', 'd', 1)\n";
  const std::string after =
      "Z+U 7.0 for X\n\nuse d;\ns;\n\n[DEFINITION]\nSET.QUERY.DESCRIPTION ('t')\nD\n\n"
      "[PARAMETERS]\nPARAMETER.CLEAR ()\nPARAMETER.ITEM ('a', 'b', 'c', 'd', 1)\n\n";
  test::forEachFailingAllocation([&] {
    // An inner function, so that ZU_TRY returns from it alone and the checks below also run after
    // a failure.
    const ZuStatus status = [&] {
      ZuArray parameters(Ownership::Owned);
      ZU_TRY(open(before));
      ZU_TRY(query_.getParams(&parameters));
      ZU_TRY(query_.setParams(&parameters));
      ZU_TRY(setDescription("t"));
      return query_.save();
    }();
    const std::string saved = readFile(path_);
    // Success demands the new file. After a failure either one is allowed, since an allocation may
    // still fail once the new file is in place, but a mixture is not.
    EXPECT_TRUE(saved == after || (failed(status) && saved == before)) << saved;
    EXPECT_OK(query_.closeFile());
    return status;
  });
}

}  // namespace
}  // namespace zu
