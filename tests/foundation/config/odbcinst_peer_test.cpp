#include <odbcinst.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "foundation/config/app_code_page.h"
#include "foundation/config/load_time_ini.h"
#include "ini_fixture.h"
#include "support/process.h"

namespace zu {
namespace {

using namespace std::string_literals;
using testing::HasSubstr;

class OdbcinstPeer : public test::IniFixture {
 protected:
  // For the user, or else for the whole system.
  void install(const std::string& dataSource, bool forUser = true) const {
    const auto outcome =
        test::run({{"odbcinst", "-i", "-s", forUser ? "-h" : "-l", "-r"}, {}, dataSource});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
  }

  static std::string askInstaller(const char* section, const char* key) {
    char value[256] = {};
    SQLGetPrivateProfileString(section, key, "?", value, sizeof value, "odbc.ini");
    return value;
  }

  test::ScopedVariable systemFolder{"ODBCSYSINI", home.path()};
};

TEST_F(OdbcinstPeer, WeReadWhatTheToolWrote) {
  test::writeFile(driversFile, "[Lite]\nDriver=libsqlite3odbc.so\n");
  install("[Sales]\nDriver = Lite\nServer = [::1]\nAbout = Two words\nIANAAppCodePage = 106\n");
  install("[Stock]\nDriver = Lite\nPort = 5432\n");

  EXPECT_EQ(get("sales", "server"), "[::1]");
  EXPECT_EQ(get("Sales", "About"), "Two words");
  EXPECT_EQ(get("Stock", "Server"), "?");
  EXPECT_EQ(zuGetProfileInt("Stock", "Port", 0, ".odbc.ini"), 5432U);
  const IniInitialize copies;
  EXPECT_EQ(ucnvGetProfileInt("Sales", "IANAAppCodePage", 0), 106);
}

// The tool runs apart, since the installer library keeps what it read for the rest of a process.
TEST_F(OdbcinstPeer, WeFindTheDataSourcesOfTheSystemAsTheToolDoes) {
  test::writeFile(driversFile, "[Lite]\nDriver=libsqlite3odbc.so\n");
  install("[Sales]\nDriver = Lite\nServer = mine\n");
  home.write("odbc.ini", "");  // the tool adds to the system's file, but does not make it
  install("[Sales]\nDriver = Lite\nServer = shared\nPort = 1\n", false);
  install("[Stock]\nDriver = Lite\nPort = 5432\nIANAAppCodePage = 106\n", false);
  ASSERT_THAT(test::readFile(home / "odbc.ini"), HasSubstr("[Stock]"));

  for (const char* section : {"Sales", "Stock"}) {
    std::string ours = '[' + std::string(section) + "]\n";
    char keys[256];
    char value[256];
    zuGetPrivateProfileString(section, nullptr, "", keys, sizeof keys, "odbc.ini");
    for (const char* key = keys; *key; key += std::strlen(key) + 1) {
      zuGetPrivateProfileString(section, key, "", value, sizeof value, "odbc.ini");
      ours += std::string(key) + '=' + value + '\n';
    }
    EXPECT_EQ(ours, test::run({{"odbcinst", "-q", "-s", "-n", section}}).output);
  }
  const IniInitialize copies;
  EXPECT_EQ(toNumber(ucnvGetAppCodePageFromDSN("Stock")), 106);
}

TEST_F(OdbcinstPeer, TheInstallerLibraryReadsWhatWeRewrote) {
  const std::string untouched = "; Kept by hand\n[Stock]\n# why [not]\nPort\t\t= 5432\n\n";
  test::writeFile(file, untouched + "[Sales]\nServer = [::1]\nPort = 1\nOld = x\n\n[Gone]\nA=1\n");
  ASSERT_TRUE(put("Sales", "Port", "2"));
  ASSERT_TRUE(put("Sales", "Old", nullptr));
  ASSERT_TRUE(put("Gone", nullptr, nullptr));
  ASSERT_TRUE(put("New", "About", "Two words"));

  EXPECT_EQ(askInstaller("Stock", "Port"), "5432");
  EXPECT_EQ(askInstaller("Sales", "Server"), "[::1]");
  EXPECT_EQ(askInstaller("Sales", "Port"), "2");
  EXPECT_EQ(askInstaller("Sales", "Old"), "?");
  EXPECT_EQ(askInstaller("Gone", "A"), "?");
  EXPECT_EQ(askInstaller("New", "About"), "Two words");
  EXPECT_THAT(test::readFile(file), testing::StartsWith(untouched));
}

// Runs itself again, in a process that has loaded the library with the file in place.
TEST(LoadTimeIniPeer, LoadingTheLibraryMakesTheCopiesOrGivesTheDefaults) {
  if (const char* expected = std::getenv("ZU_TEST_SECOND_RUN")) {
    EXPECT_EQ(ucnvGetProfileInt("S", "K", 0), std::atoi(expected));
    return;
  }
  const test::TempDirectory home;
  const std::string pipe = home / "pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const struct {
    std::string file;
    const char* expected;
  } cases[] = {{home.write("ini", "[S]\nK=5\n"), "5"},
               {home / "missing", "0"},
               {home.write("empty", ""), "0"},
               {home.write("binary", "\xFF[S\0]\nK=5\0\n["s), "0"},
               {home.path(), "0"},
               {pipe, "0"}};
  for (const auto& [file, expected] : cases) {
    const auto outcome = test::run(
        {{std::filesystem::read_symlink("/proc/self/exe"), "--gtest_filter=LoadTimeIniPeer.*"},
         {std::string("ZU_TEST_SECOND_RUN=") + expected, "ODBCINI=" + file,
          "ODBCINST=" + home.path()}});
    EXPECT_EQ(outcome.exitCode, 0) << file << outcome.output;
    EXPECT_THAT(outcome.output, HasSubstr("1 test from LoadTimeIniPeer"));
  }
}

}  // namespace
}  // namespace zu
