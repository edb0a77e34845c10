/*
 * Tests how the application's code page is found from a connection string and the ODBC
 * configuration files. Constructing an IniInitialize copies the files, and the lookups read these
 * copies, so a test has to write its files and set its variables first. Both fixture names stand
 * for the same class and merely group the tests: the first group covers reading the files, the
 * second the order in which the settings win.
 */
#include "foundation/config/app_code_page.h"

#include <sys/stat.h>

#include "foundation/config/load_time_ini.h"
#include "ini_fixture.h"
#include "support/code_pages.h"

namespace zu {
namespace {

using namespace std::string_literals;

using LoadTimeIni = test::IniFixture;
using AppCodePage = test::IniFixture;

TEST_F(LoadTimeIni, ReadsTheFilesAsTheyWereAtLoad) {
  const std::string text =
      "[S]\r\nHost=[::1]\r\n;c=1\r\nSigned= -42x\r\nText=abc\r\nSpaced =1\r\nBig=3000000000\r\n";
  test::writeFile(file, text);
  const IniInitialize copies;
  // Emptied after the copies were made, so the values below cannot come from the file.
  test::writeFile(file, "");
  EXPECT_EQ(KRELT_UCNV_INI_BufSize, text.size() + 1);

  // Section and key match in any case, and the number ends at the first character that is not a
  // digit.
  EXPECT_EQ(ucnvGetProfileInt("s", "signed", 7), -42);
  // A value without digits gives 0, while one too big for 32 bits, such as 3000000000, gives the
  // default of 7.
  EXPECT_EQ(ucnvGetProfileInt("S", "Text", 7), 0);
  EXPECT_EQ(ucnvGetProfileInt("S", "Big", 7), 7);
  EXPECT_EQ(ucnvGetProfileInt("S", "Spaced", 7), 1);
  EXPECT_EQ(ucnvGetProfileIntInst("S", "Signed", 7), 7);

  char value[64];
  // A size of 4 includes the terminator, so 3 characters are returned.
  EXPECT_EQ(ucnvGetProfileString("S", "Host", "", value, 4), 3U);
  EXPECT_STREQ(value, "[::");
  // Without a key, the names of all keys are listed, each with its zero and one more at the end,
  // all included in the returned count. The commented line is left out.
  EXPECT_EQ(std::string(value, ucnvGetProfileString("S", nullptr, "", value, sizeof value)),
            "Host\0Signed\0Text\0Spaced\0Big\0\0"s);
}

TEST_F(LoadTimeIni, TriesTheOtherVariableAndThenTheHome) {
  const test::ScopedVariable unset[] = {{"ODBCINI", {}}, {"ODBCINST", {}}, {"ODBCINSTINI", {}}};
  const test::ScopedVariable other("ODBC_INI", home.write("other", "[S]\nK=1"));
  home.write(".odbc.ini", "[S]\nK=2");
  home.write(".odbcinst.ini", "[S]\nK=3");
  const IniInitialize copies;
  // The file named by ODBC_INI is preferred to the one in the home directory, which would give 2.
  EXPECT_EQ(ucnvGetProfileInt("S", "K", 0), 1);
  EXPECT_EQ(ucnvGetProfileIntInst("S", "K", 0), 3);
}

TEST_F(LoadTimeIni, SectionsThatTheUsersFilesLackComeFromTheSystems) {
  test::writeFile(file, "[S]\nK=1\n");
  home.write("etc/odbc.ini", "[s]\nK=2\nL=2\n[T]\nK=3\n[d]\nIANAAppCodePage = 2252\n");
  home.write("etc/odbcinst.ini", "[ODBC]\nIANAAppCodePage=106\n");
  const IniInitialize copies;
  EXPECT_EQ(ucnvGetProfileInt("S", "K", 0), 1);
  // A section in the user's file hides the system's section of that name completely, so L is not
  // found there.
  EXPECT_EQ(ucnvGetProfileInt("S", "L", 0), 0);
  EXPECT_EQ(ucnvGetProfileInt("T", "K", 0), 3);
  EXPECT_EQ(ucnvGetProfileIntInst("ODBC", "IANAAppCodePage", 0), 106);
  EXPECT_EQ(ucnvGetAppCodePageFromDSN("d"), test::kWindows1252);
  EXPECT_EQ(toNumber(ucnvGetAppCodePageFromDSN("S")), 106);
  // The user's file has 8 bytes and a terminator makes 9; the system's file is not counted.
  EXPECT_EQ(KRELT_UCNV_INI_BufSize, 9U);
}

TEST_F(LoadTimeIni, UselessFilesGiveTheDefault) {
  const std::string pipe = home / "pipe";
  // Nobody writes to this pipe, so a plain blocking open for reading would hang the test.
  ASSERT_EQ(mkfifo(pipe.c_str(), S_IRWXU), 0);
  const std::string unreadable = home.write("unreadable", "");
  ASSERT_EQ(chmod(unreadable.c_str(), 0), 0);
  for (const std::string& name : {file, pipe, unreadable, home.path(), home.write("empty", ""),
                                  home.write("binary", "\xFF[\n[ODBC\0]\n=\n["s)}) {
    const test::ScopedVariable variable("ODBCINI", name);
    const IniInitialize copies;
    EXPECT_EQ(ucnvGetAppCodePageFromDSN("S"), CodePage::Latin1) << name;
  }
  EXPECT_THAT(errors.numbers(), testing::IsEmpty());
}

TEST_F(AppCodePage, FilesDecideFromTheDataSourceDownToOdbcinst) {
  const struct {
    const char *sources, *drivers;
    int32_t codePage;
  } cases[] = {
      {"[d]\nAppCodePage=1252\nIANAAppCodePage=5\n[ODBC]\nIANAAppCodePage=6", "", 5},
      {"[d]\nIANAAppCodePage=-1\nAppCodePage=1252\n[ODBC]\nIANAAppCodePage=6", "", 2252},
      {"[d]\nAppCodePage=99999\n[ODBC]\nAppCodePage=1250", "[ODBC]\nIANAAppCodePage=7", 2250},
      {"[d]\nAppCodePage=-1", "[ODBC]\nIANAAppCodePage=106", 106},
      {"[d]\n IANAAppCodePage = 106\n\tAppCodePage\t=1252", "", 106},  // as odbcinst writes it
      {"[d]\nAppCodePage\t= 1250", "", 2250},
      {"[other]\nIANAAppCodePage=5", "[d]\nIANAAppCodePage=5", 4},
  };
  for (const auto& [sources, drivers, codePage] : cases) {
    test::writeFile(file, sources);
    test::writeFile(driversFile, drivers);
    const IniInitialize copies;
    EXPECT_EQ(toNumber(ucnvGetAppCodePageFromDSN("d")), codePage) << sources;
  }
}

TEST_F(AppCodePage, ConnectionStringComesBeforeTheFiles) {
  test::writeFile(file, "[d]\nIANAAppCodePage=5\n");
  const IniInitialize copies;
  const struct {
    std::string connection;
    int32_t codePage;
    std::string dataSource;
  } cases[] = {
      {"DSN=d;AppCodePage=1252;IACP=106", 106, "d"},
      {" ianaAppCodePage = 6x;DSN=d", 6, "-"},
      {"acp=1250;AppCodePage=1252", 2252, "-"},
      {"ACP=1252;ACP=99999;UID=a; dsn = d;DSN=e", 5, "d"},
      {"DSN=d;IACP=", 5, "d"},
      {"IACP;IACP=99999999999999999999;DSN", 4, "-"},
      {"", 4, "-"},
  };
  for (const auto& [connection, codePage, dataSource] : cases) {
    const auto length = static_cast<int32_t>(connection.size());
    char* name = nullptr;
    // The added 9 lies beyond the given length. Reading past it would turn 106 into 1069.
    EXPECT_EQ(toNumber(ucnvGetAppCodePage((connection + '9').c_str(), length, &name)), codePage)
        << connection;
    EXPECT_EQ(name ? name : "-", dataSource) << connection;
    // The name is allocated for the caller, who has to release it with ucnv_free; it stays null
    // without a DSN.
    ucnv_free(name);

    // This copy has no terminator at all, so the wide form has to rely on the length alone.
    const std::vector<char16_t> wide(connection.begin(), connection.end());
    char16_t* wideName = nullptr;
    EXPECT_EQ(toNumber(ucnvGetAppCodePageW(wide.data(), length, &wideName)), codePage)
        << connection;
    ucnv_free(wideName);
  }
}

TEST(AppCodePageKeyword, MatchesAsAPrefixWithinTheText) {
  const std::u16string_view text = u"dSnX";
  EXPECT_TRUE(ucnvEquals(text.begin(), text.end(), "DSN", "dsn"));
  // Just two units are in range, so the keyword must not match, although the third unit would fit.
  EXPECT_FALSE(ucnvEquals(text.begin(), text.begin() + 2, "DSN", "dsn"));
}

}  // namespace
}  // namespace zu
