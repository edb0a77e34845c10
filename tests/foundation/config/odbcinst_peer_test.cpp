/*
 * Compares our handling of ODBC's ini files with that of the driver manager, through its odbcinst
 * tool and its installer library. Both sides find the same files by way of environment variables,
 * and our answers are mostly put in the tool's own output format and compared as text. Our reader
 * caches files by name, so rpxPerTaskTerm() must run between cases that change what a name stands
 * for. Two tests start this program again, told by a variable to take a short branch, to get
 * another user or a freshly loaded library.
 */
#include <odbcinst.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "foundation/config/app_code_page.h"
#include "foundation/config/load_time_ini.h"
#include "foundation/os/file.h"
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
    // The tool reads the data source from its standard input. ASSERT_EQ leaves only this method,
    // so the calling test goes on after a failure.
    const auto outcome =
        test::run({{"odbcinst", "-i", "-s", forUser ? "-h" : "-l", "-r"}, {}, dataSource});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
  }

  static std::string askInstaller(const char* section, const char* key) {
    char value[256] = {};
    SQLGetPrivateProfileString(section, key, "?", value, sizeof value, "odbc.ini");
    return value;
  }

  // Replaces the fixture's etc folder: the system's files now lie in home itself.
  test::ScopedVariable systemFolder{"ODBCSYSINI", home.path()};
};

// Sections and entries as `odbcinst -q` prints them: of one section, or the names of all.
std::string ourListing(const char* file, const char* section = nullptr) {
  char names[1024];
  char value[256];
  // The names come one after another, each with its NUL, and an empty one ends the list. For a
  // section S with K=1 the listing is "[S]" and "K=1", each on its own line.
  zuGetPrivateProfileString(section, nullptr, "", names, sizeof names, file);
  std::string listing = section ? '[' + std::string(section) + "]\n" : "";
  for (const char* name = names; *name; name += std::strlen(name) + 1) {
    if (!section) {
      listing += '[' + std::string(name) + "]\n";
      continue;
    }
    zuGetPrivateProfileString(section, name, "", value, sizeof value, file);
    listing += std::string(name) + '=' + value + '\n';
  }
  return listing;
}

std::string driverManagersListing(const char* kind, const char* section = nullptr) {
  std::vector<std::string> command = {"odbcinst", "-q", kind};
  if (section) command.insert(command.end(), {"-n", section});
  return test::run({command}).output;
}

TEST_F(OdbcinstPeer, WeReadWhatTheToolWrote) {
  test::writeFile(driversFile, "[Lite]\nDriver=libsqlite3odbc.so\n");
  install("[Sales]\nDriver = Lite\nServer = [::1]\nAbout = Two words\nIANAAppCodePage = 106\n");
  install("[Stock]\nDriver = Lite\nPort = 5432\n");

  EXPECT_EQ(get("sales", "server"), "[::1]");
  EXPECT_EQ(get("Sales", "About"), "Two words");
  EXPECT_EQ(get("Stock", "Server"), "?");
  EXPECT_EQ(zuGetProfileInt("Stock", "Port", 0, ".odbc.ini"), 5432U);
  // Makes the copies that the ucnv calls read, so it has to come after the last install().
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
  // Had the tool written nothing, both sides could agree on an empty answer below.
  ASSERT_THAT(test::readFile(home / "odbc.ini"), HasSubstr("[Stock]"));

  for (const char* section : {"Sales", "Stock"}) {
    std::string ours = '[' + std::string(section) + "]\n";
    char keys[256];
    char value[256];
    // The name odbc.ini covers the user's file and the system's. Sales is in both and comes from
    // the user's alone, without the system's Port; Stock is only in the system's.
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

TEST_F(OdbcinstPeer, DriversOfTheSystemComeBeforeTheUsersAsForTheDriverManager) {
  // With ODBCINST unset, the user's drivers are looked for in .odbcinst.ini in home.
  const test::ScopedVariable unset("ODBCINST", {});
  home.write("odbcinst.ini", "[SQLite]\nDriver=system.so\nSetup=setup.so\n[Shared]\nDriver=x\n");
  home.write(".odbcinst.ini", "[Mine]\nDriver=mine.so\n[SQLite]\nDriver=user.so\nOwn=1\n");
  home.write("other.ini", "[Other]\nDriver=other.so\n");
  const std::pair<const char*, const char*> cases[] = {
      {nullptr, nullptr},     {"SQLite", nullptr},    {"Mine", nullptr},
      {nullptr, "other.ini"}, {"Other", "other.ini"}, {"SQLite", "other.ini"}};
  for (const auto& [section, systemName] : cases) {
    const test::ScopedVariable name(
        "ODBCINSTINI", systemName ? std::optional<std::string>(systemName) : std::nullopt);
    const std::string theirs = driverManagersListing("-d", section);
    EXPECT_EQ(ourListing("odbcinst.ini", section), theirs) << systemName;
    EXPECT_EQ(ourListing(".odbcinst.ini", section), theirs) << systemName;
    rpxPerTaskTerm();  // the cache knows the files by the name that they had when first read
  }
  // Spelled out, so that two empty listings cannot pass. The system's sections come first, and
  // SQLite, which is in both files, is named once.
  EXPECT_EQ(driverManagersListing("-d"), "[SQLite]\n[Shared]\n[Mine]\n");
  const IniInitialize copies;
  char value[16];
  for (const auto& [section, driver] : {std::pair("SQLite", "system.so"), {"Mine", "mine.so"}}) {
    ucnvGetProfileStringInst(section, "Driver", "", value, sizeof value);
    EXPECT_STREQ(value, driver);
  }
}

// The driver manager's own answer for the user's file is that of `odbcinst -j`, which writes
// nothing. Ours is the path that a write would take, named in the error when the file is missing.
TEST_F(OdbcinstPeer, UsersDataSourcesAreInTheHomeOfThePasswordEntry) {
  // A file that opens leaves its path in name. Otherwise the path is cut out of the error text,
  // between the first quote and the last. Without quotes start wraps round to 0 and the whole text
  // comes back, which then fails the comparison.
  const auto ourPath = [this] {
    char name[kPathSize] = "odbc.ini";
    int noFile = kNoFile;
    const OpenFlag flags = OpenFlag::ReadWrite | OpenFlag::LogicalName | OpenFlag::ResolveOnly;
    if (succeeded(bosFileOpen(name, flags, &noFile))) return std::string(name);
    const std::string text = errors.lastText();
    errors.take();
    const size_t start = text.find('"') + 1;
    return text.substr(start, text.rfind('"') - start);
  };
  const auto theirPath = [] {
    const std::string output = test::run({{"odbcinst", "-j"}}).output;
    const std::string label = "USER DATA SOURCES..: ";
    const size_t start = output.find(label) + label.size();
    return output.substr(start, output.find('\n', start) - start);
  };
  const test::ScopedVariable unset("ODBCINI", {});
  home.write(".odbc.ini", "[Elsewhere]\nServer=here\n");
  const std::filesystem::path before = std::filesystem::current_path();
  // The file lies in $HOME and now in the current folder too, so a lookup in either place would
  // find it. The 1 expected below is the length of "?"; finding "here" would give 4.
  std::filesystem::current_path(home.path());
  for (const std::optional<std::string>& folder : {std::optional(home.path()), {}, {"/nowhere"}}) {
    const test::ScopedVariable variable("HOME", folder);
    EXPECT_EQ(ourPath(), theirPath());
    char value[8];
    EXPECT_EQ(
        zuGetPrivateProfileString("Elsewhere", "Server", "?", value, sizeof value, ".odbc.ini"),
        1U);
    EXPECT_EQ(zuGetProfileString("Elsewhere", "Server", "?", value, sizeof value, "ODBC.INI"), 1U);
    rpxPerTaskTerm();
  }
  std::filesystem::current_path(before);
}

// Runs itself again as a stranger, if need be, to whom the user's file is then another's.
TEST_F(OdbcinstPeer, UnreadableUsersFileLeavesTheSystemsDataSources) {
  if (const char* users = std::getenv("ZU_TEST_UNREADABLE")) {
    // The fixture of this second run has pointed the variables at a home of its own, so they are
    // set again to the first run's paths.
    const test::ScopedVariable named("ODBCINI", users);
    const test::ScopedVariable folder("ODBCSYSINI", std::getenv("ZU_TEST_SYSTEM_FOLDER"));
    ASSERT_NE(access(users, R_OK), 0);
    EXPECT_EQ(ourListing("odbc.ini"), driverManagersListing("-s"));
    EXPECT_EQ(ourListing("ODBC.INI", "Shared"), driverManagersListing("-s", "Shared"));
    char value[16];
    // 6 is the length of "system": the Shared section comes from the system's file, since the
    // user's cannot be read.
    EXPECT_EQ(zuGetProfileString("Shared", "Server", "?", value, sizeof value, ".odbc.ini"), 6U);
    const IniInitialize copies;
    EXPECT_EQ(toNumber(ucnvGetAppCodePageFromDSN("Shared")), 106);
    return;
  }
  using std::filesystem::perms;
  const std::string users = home.write("users.ini", "[Mine]\nServer=mine\n[Shared]\nPort=1\n");
  // Root may read a file whatever its mode, so as root the second run takes another user id, to
  // which owner_read alone shuts the file. Home must be open to all, or that user would not reach
  // the system's file either.
  std::filesystem::permissions(users, geteuid() == 0 ? perms::owner_read : perms::none);
  std::filesystem::permissions(home.path(), perms::all);
  home.write("odbc.ini", "[Shared]\nServer=system\nIANAAppCodePage=106\n[Other]\nA=1\n");
  std::vector<std::string> command = {std::filesystem::read_symlink("/proc/self/exe"),
                                      "--gtest_filter=OdbcinstPeer.Unreadable*"};
  if (geteuid() == 0) {
    command.insert(command.begin(),
                   {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
  }
  const auto outcome =
      test::run({command, {"ZU_TEST_UNREADABLE=" + users, "ZU_TEST_SYSTEM_FOLDER=" + home.path()}});
  EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
  // A run whose filter matches nothing can end with 0 too, so the count shows that the test did
  // run.
  EXPECT_THAT(outcome.output, HasSubstr("1 test from OdbcinstPeer"));
}

TEST_F(OdbcinstPeer, TheInstallerLibraryReadsWhatWeRewrote) {
  // Comments, tabs and blank lines, which our writer must carry over byte for byte.
  const std::string untouched = "; Kept by hand\n[Stock]\n# why [not]\nPort\t\t= 5432\n\n";
  test::writeFile(file, untouched + "[Sales]\nServer = [::1]\nPort = 1\nOld = x\n\n[Gone]\nA=1\n");
  ASSERT_TRUE(put("Sales", "Port", "2"));
  // A null value removes the entry, and a null key in the next call removes the whole section.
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
    // No IniInitialize is made here: the copies have to come from the loading of the library.
    EXPECT_EQ(ucnvGetProfileInt("S", "K", 0), std::atoi(expected));
    return;
  }
  const test::TempDirectory home;
  // Opening a pipe for reading normally waits for a writer, and there is none, so a load that
  // tried it would hang.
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
