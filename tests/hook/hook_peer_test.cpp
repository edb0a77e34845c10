#include <dlfcn.h>
#include <gmock/gmock.h>

#include <filesystem>

#include "hook/traced_runs.h"

namespace zu {
namespace {

using namespace test;
using testing::ContainsRegex;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Not;

const std::string kApplication = ZU_BUILD_DIR "/bin/odbc_application";
const std::string kByHand = ZU_BUILD_DIR "/bin/odbc_by_hand";
const std::string kPluginHost = ZU_BUILD_DIR "/bin/plugin_host";

// The sanitizers' run time refuses to load a library with RTLD_DEEPBIND, so such a build cannot
// show what the hook makes of one.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kDeepBinding = false;
#else
constexpr bool kDeepBinding = true;
#endif

Command python(const std::string& script) { return {{"/usr/bin/python3", "-"}, {}, script}; }

const Command kIsql = {{"isql", "-v", "-b", "demo", "ada", "hunter2"},
                       {},
                       "CREATE TABLE t (name TEXT)\n"
                       "INSERT INTO t VALUES ('Lovelace'), (NULL)\n"
                       "SELECT name FROM t\n"
                       "SELECT * FROM missing\n"};

TEST(Hook, TracesTheNarrowCallsOfIsql) {
  const TraceSandbox sandbox;
  EXPECT_THAT(runTraced(sandbox, kIsql), HasSubstr("Lovelace"));

  const std::string trace = sandbox.trace();
  EXPECT_THAT(trace, HasSubstr("] \"SELECT name FROM t\"\n"));
  EXPECT_THAT(trace, HasSubstr("[       8] \"Lovelace\"\n"));
  EXPECT_THAT(trace, HasSubstr("with return code -1 (SQL_ERROR)\n"));
  EXPECT_THAT(trace, HasSubstr("no such table: missing"));
  EXPECT_THAT(trace, Not(HasSubstr("hunter2")));
  EXPECT_EQ(occurrences(trace, "\nENTER "), occurrences(trace, "\nEXIT  "));
  EXPECT_EQ(occurrences(trace, " SQLGetInfo  called by Talenor Morvik trace library"), 10u);

  runIn(sandbox, kIsql, true);
  EXPECT_THAT(sandbox.sideFile(), MatchesRegex("([-0-9]{10} [:0-9]{8}\\.\n"
                                               "SQL_DBMS_NAME: SQLite\n"
                                               "SQL_DBMS_VER: 3[.0-9]+\n"
                                               "SQL_DRIVER_NAME: sqlite3odbc.so\n"
                                               "SQL_DRIVER_VER: [.0-9]+\n"
                                               "SQL_DEFAULT_TXN_ISOLATION: 8\n){2}"));
}

// Each call that the program made has its two blocks, no password is written, and the side file
// names the database.
void expectWholeTrace(const TraceSandbox& sandbox, std::string_view statement) {
  const std::string trace = sandbox.trace();
  EXPECT_THAT(trace, HasSubstr(statement));
  EXPECT_GT(occurrences(trace, "\nENTER "), 10u);
  EXPECT_EQ(occurrences(trace, "\nENTER "), occurrences(trace, "\nEXIT  "));
  EXPECT_THAT(trace, Not(HasSubstr("hunter2")));
  EXPECT_THAT(sandbox.sideFile(), HasSubstr("\nSQL_DBMS_NAME: SQLite\n"));
}

// Its ODBC extension is loaded with its own symbols first, and so binds straight to the driver
// manager.
TEST(Hook, TracesPhp) {
  if (!kDeepBinding) GTEST_SKIP() << "PHP loads its extensions with RTLD_DEEPBIND";
  const TraceSandbox sandbox;
  const std::string output = runTraced(sandbox, {{"php", "-r", R"php(
$connection = odbc_connect('demo', 'ada', 'hunter2');
odbc_exec($connection, "CREATE TABLE t (name TEXT)");
odbc_exec($connection, "INSERT INTO t VALUES ('Lovelace')");
$result = odbc_exec($connection, 'SELECT name FROM t');
while (odbc_fetch_row($result)) echo odbc_result($result, 1), "\n";
@odbc_exec($connection, 'SELECT * FROM missing');
echo odbc_errormsg($connection), "\n";
odbc_close($connection);
)php"}});
  EXPECT_THAT(output, HasSubstr("Lovelace\n"));
  EXPECT_THAT(output, HasSubstr("no such table: missing"));
  expectWholeTrace(sandbox, "\"SELECT name FROM t\"");
}

TEST(Hook, TracesPerlDbi) {
  const TraceSandbox sandbox;
  const std::string output = runTraced(sandbox, {{"perl", "-MDBI", "-e", R"perl(
my $connection = DBI->connect('dbi:ODBC:demo', 'ada', 'hunter2', {PrintError => 0});
$connection->do("CREATE TABLE t (name TEXT)");
$connection->do("INSERT INTO t VALUES ('Lovelace')");
print join(',', @{$connection->selectcol_arrayref('SELECT name FROM t')}), "\n";
$connection->do('SELECT * FROM missing') or print $connection->errstr, "\n";
$connection->disconnect;
)perl"}});
  EXPECT_THAT(output, HasSubstr("Lovelace\n"));
  EXPECT_THAT(output, HasSubstr("no such table: missing"));
  expectWholeTrace(sandbox, "\"SELECT name FROM t\"");
}

TEST(Hook, TracesAProgramThatTakesTheFunctionsFromDlsym) {
  const TraceSandbox sandbox;
  EXPECT_THAT(runTraced(sandbox, {{kByHand}}),
              MatchesRegex("not global: not found\nmissing: .*libodbc.so.2: undefined symbol: "
                           "SQLNoSuchFunction\nconnect 0\nanswer 42\n"));
  expectWholeTrace(sandbox, "\"SELECT 6 * 7\"");
  EXPECT_THAT(sandbox.trace(), HasSubstr("\"DSN=demo;UID=ada;PWD=****\""));
}

// The plug-in finds in its default scope what it was loaded with, as it would untraced.
TEST(Hook, TracesAPluginThatIsLoadedLocallyOrWithItsOwnSymbolsFirst) {
  for (const std::string mode : {"local", "deep"}) {
    if (mode == "deep" && !kDeepBinding) continue;
    const TraceSandbox sandbox;
    EXPECT_THAT(runTraced(sandbox, {{kPluginHost, mode, "demo"}}),
                MatchesRegex("missing: .*undefined symbol: noSuchFunction\n"
                             "connect 0\nexecute 0\nown value found\n"))
        << mode;
    expectWholeTrace(sandbox, "\"SELECT 6 * 7\"");
  }
}

// Its SQLExecDirect calls its own SQLPrepare and SQLExecute, which must not reach the driver
// manager with the driver's handles.
TEST(Hook, LeavesTheCallsOfADriverToItselfToTheDriver) {
  const TraceSandbox sandbox;
  EXPECT_THAT(runTraced(sandbox, {{kPluginHost, "local", "small"}}),
              HasSubstr("connect 0\nexecute 0\n"));
  const std::string trace = sandbox.trace();
  EXPECT_EQ(occurrences(trace, "ENTER SQLExecDirect "), 1u);
  EXPECT_EQ(occurrences(trace, "ENTER SQLPrepare "), 0u);
  EXPECT_EQ(occurrences(trace, "ENTER SQLExecute "), 0u);
  EXPECT_EQ(occurrences(trace, "ENTER "), occurrences(trace, "EXIT  "));
}

TEST(Hook, TracesTheWideCallsOfPyodbcThroughMemory) {
  const TraceSandbox sandbox("ODBCTraceMode=1");
  const std::string output = runTraced(sandbox, python(R"(
import pyodbc
cursor = pyodbc.connect('DSN=demo;PWD={hun;ter2};UID=ada').cursor()
print(ascii(cursor.execute("SELECT 'caf\xe9', ?, NULL", 'x' * 9000).fetchone()))
try:
    cursor.execute('SELECT * FROM missing')
except pyodbc.Error as error:
    print(error)
)"));
  EXPECT_THAT(output, HasSubstr("caf\\xe9"));

  const std::string trace = sandbox.trace();
  EXPECT_THAT(trace, ContainsRegex("ENTER SQLDriverConnectW \n([^\n]+\n){2}[^\n]+"
                                   "\"DSN=demo;PWD=\\*{4};UID=ada\"\n"));
  EXPECT_THAT(trace, HasSubstr("] \"SELECT 'caf\\c3\\a9', ?, NULL\"\n"));
  EXPECT_THAT(trace, Not(HasSubstr("ter2")));
  EXPECT_EQ(occurrences(trace, "\nENTER "), occurrences(trace, "\nEXIT  "));
  EXPECT_THAT(sandbox.sideFile(), HasSubstr("\nSQL_DBMS_NAME: SQLite\n"));
}

TEST(Hook, EachCallOfEightThreadsHasTwoWholeBlocks) {
  const TraceSandbox sandbox;
  runTraced(sandbox, python(R"(
import pyodbc, threading
def work(cursor):
    for _ in range(50):
        cursor.execute('SELECT 42').fetchall()
cursors = [pyodbc.connect('DSN=demo').cursor() for _ in range(8)]
threads = [threading.Thread(target=work, args=[cursor]) for cursor in cursors]
for thread in threads: thread.start()
for thread in threads: thread.join()
)"));

  std::string trace = sandbox.trace();
  for (size_t at = 0; (at = trace.find("0x", at)) != trace.npos;) {
    const size_t end = trace.find_first_of(" \n)", at);
    std::fill(&trace[at], &trace[end], '\0');
  }
  std::erase(trace, '\0');
  const std::string arguments =
      "\n\t\tHSTMT               "
      "\n\t\tWCHAR *              [       9] \"SELECT 42\""
      "\n\t\tSDWORD                     9\n";
  EXPECT_EQ(occurrences(trace, "\nENTER SQLExecDirectW " + arguments), 400u);
  EXPECT_EQ(
      occurrences(trace, "\nEXIT  SQLExecDirectW  with return code 0 (SQL_SUCCESS)" + arguments),
      400u);
  EXPECT_EQ(occurrences(trace, "\nENTER "), occurrences(trace, "\nEXIT  "));
}

TEST(Hook, WarningsOfAConnectOutliveTheSideFile) {
  const TraceSandbox sandbox;
  EXPECT_THAT(runTraced(sandbox, {{kApplication, "warnings"}}),
              HasSubstr("result 0, errno 33, 01000"));
  EXPECT_THAT(sandbox.sideFile(), HasSubstr("SQL_DBMS_NAME: SQLite"));
}

TEST(Hook, DriverOnTheLibraryConnectsAndKeepsAFailedQueryToTheSideFile) {
  const TraceSandbox sandbox;
  EXPECT_THAT(runTraced(sandbox, {{kApplication, "driver"}}), HasSubstr("connect 0"));
  EXPECT_THAT(sandbox.trace(), HasSubstr("Generic Trace Init: Version 1 [small]"));
  EXPECT_THAT(sandbox.sideFile(), ContainsRegex("\nHY096 : .*no such thing \\[7\\]\n$"));
}

TEST(Hook, OnlyTheQueriesForTheSideFileAreMarked) {
  const TraceSandbox sandbox;
  EXPECT_THAT(runTraced(sandbox, {{kApplication, "asks"}}), HasSubstr("connect 0"));
  const std::string trace = sandbox.trace();
  const std::string marker = " SQLGetInfo  called by Talenor Morvik trace library";
  EXPECT_EQ(occurrences(trace, "\tENTER" + marker + "\n"), 5u);
  EXPECT_EQ(occurrences(trace, "\tEXIT " + marker + " with return code"), 5u);
  EXPECT_EQ(occurrences(trace, "\tENTER SQLGetInfo \n"), 1u);
  EXPECT_EQ(occurrences(trace, "\tEXIT  SQLGetInfo  with return code -2 (SQL_INVALID_HANDLE)\n"),
            1u);
}

// Each connect's group is whole: its time stamp, and the five lines of one driver.
TEST(Hook, SideFileKeepsTheLinesOfEachConnectTogether) {
  const TraceSandbox sandbox;
  const Outcome outcome = runIn(sandbox, {{"timeout", "60", kApplication, "connects"}}, true);
  ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
  const std::string stamp = "[-0-9]{10} [:0-9]{8}\\.\n";
  const std::string sqlite =
      "SQL_DBMS_NAME: SQLite\nSQL_DBMS_VER: [^\n]+\nSQL_DRIVER_NAME: sqlite3odbc.so\n"
      "SQL_DRIVER_VER: [^\n]+\nSQL_DEFAULT_TXN_ISOLATION: 8\n";
  const std::string small =
      "SQL_DBMS_NAME: 03.52\nSQL_DBMS_VER: 03.52\nSQL_DRIVER_NAME: [^\n]+\n"
      "SQL_DRIVER_VER: 03.52\n[^\n]+\n";
  const std::string groups = sandbox.sideFile();
  EXPECT_THAT(groups, MatchesRegex("(" + stamp + "(" + sqlite + "|" + small + "))+"));
  EXPECT_EQ(occurrences(groups, "SQL_DBMS_NAME: SQLite\n"), 100u);
  EXPECT_EQ(occurrences(groups, "SQL_DBMS_NAME: 03.52\n"), 100u);
}

TEST(Hook, ForkAndExitAmidCallsLoseAndRepeatNothing) {
  for (const std::string mode : {"0", "1"}) {
    const TraceSandbox sandbox("ODBCTraceMaxFileSize=4194303\nODBCTraceMode=" + mode);
    const Outcome outcome = runIn(sandbox, {{"timeout", "60", kApplication, "forks"}}, true);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
    const std::string trace = sandbox.trace();
    EXPECT_EQ(occurrences(trace, "EXIT  SQLFetch"), 1u);
    EXPECT_EQ(occurrences(trace, "EXIT  SQLExecute"), 10u);
    EXPECT_EQ(occurrences(trace, "EXIT  SQLMoreResults"), 1u);
  }
}

TEST(Hook, DaemonsCancellationSizeLimitsAndSignalsDoNoHarm) {
  for (const char* scene : {"daemon", "cancel", "limit", "signal"}) {
    const TraceSandbox sandbox("ODBCTraceFlush=1");
    const Outcome outcome = runIn(sandbox, {{"timeout", "60", kApplication, scene}}, true);
    EXPECT_EQ(outcome.exitCode, 0) << scene;
    EXPECT_EQ(outcome.output, "") << scene;
    EXPECT_THAT(sandbox.trace(), HasSubstr("EXIT  SQLFetch")) << scene;
  }
}

TEST(Hook, ApplicationSurvivesAFullDiskAndAMissingFolder) {
  const TraceSandbox full("ODBCTraceFlush=1");
  std::filesystem::create_symlink("/dev/full", full / "trace01.log");
  std::filesystem::create_symlink("/dev/full", full / "traceINFO.log");
  runTraced(full, kIsql);
  runTraced(TraceSandbox("TraceFile=/dev/null/trace.log"), {{kApplication, "warnings"}});
}

TEST(Hook, ProcessWithoutOdbcCallsLeavesNoFile) {
  const TraceSandbox sandbox;
  runTraced(sandbox, {{kApplication, "nothing"}});
  EXPECT_THAT(sandbox.list(), ElementsAre("odbc.ini", "odbcinst.ini"));
}

}  // namespace
}  // namespace zu
