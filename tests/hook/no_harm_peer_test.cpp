// Programs that need no ODBC, or need it only a little, run under the hook as they run without it.

#include <gmock/gmock.h>

#include "hook/traced_runs.h"

namespace zu {
namespace {

using namespace test;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

const std::string kPrograms = ZU_BUILD_DIR "/bin/";
const std::string kLibraries = ZU_BUILD_DIR "/lib/";

// One thread loads and unloads a plug-in while another looks a symbol up. A plug-in that looks up
// from its constructor does so under the loader's lock. Each destructor runs where the program
// unloads the plug-in, and nowhere else.
TEST(Hook, LoadingUnloadingAndLookingUpAtOnceNeitherCrashNorHangNorMoveDestructors) {
  for (const std::string plugin : {"liblifetime_plugin.so", "liblifetime_plugin_looking_up.so"}) {
    for (int run = 0; run < 4; ++run) {
      SCOPED_TRACE(plugin + ", run " + std::to_string(run));
      EXPECT_EQ(runTraced(TraceSandbox(), {{"timeout", "10", kPrograms + "loader_threads",
                                            kLibraries + plugin, "2000"}}),
                "rounds 2000, destructors in their dlclose 2000, elsewhere 0\n");
    }
  }
}

// Its names are looked up the program's way, and those of the tracer never meet them.
TEST(Hook, AProgramThatDefinesTheTracersNamesCallsItsOwn) {
  const TraceSandbox sandbox;
  const std::string output = runTraced(sandbox, {{kPrograms + "own_names"}});
  EXPECT_THAT(output,
              AllOf(HasSubstr("environment 0\nfree environment 0\n"),
                    HasSubstr("own ConnectionOpen, found the same\n"),
                    HasSubstr("own getTraceOption, found the same\n"), Not(HasSubstr("another"))));
  expectEachCallOnce(sandbox.trace(), {{"SQLAllocHandle", 1}, {"SQLFreeHandle", 1}});
}

const std::string kNothingMapped =
    "zuodbc27.so not mapped\nlibicuuc not mapped\nlibstdc++ not mapped\nlibodbc not mapped\n";

// The files that a program opens, with the hook.
std::string opensOf(const TraceSandbox& sandbox, const std::string& program) {
  Command command{
      {"strace", "-f", "-qq", "-e", "trace=open,openat,openat2", "-o", sandbox / "opens"}};
  for (const std::string& setting : hookSwitch()) {
    command.arguments.insert(command.arguments.end(), {"-E", setting});
  }
  command.arguments.push_back(program);
  const Outcome outcome = runIn(sandbox, command, false);
  EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
  return readFile(sandbox / "opens");
}

// Such a process maps neither the tracer library nor what it needs, reads no ODBC file, and
// leaves none.
TEST(Hook, AProcessWithoutOdbcLoadsAndReadsNothingForTheTracer) {
  const TraceSandbox sandbox;
  EXPECT_EQ(runTraced(sandbox, {{kPrograms + "quiet_program"}}), kNothingMapped);
  for (const std::string& program : {std::string("/bin/true"), kPrograms + "quiet_program"}) {
    SCOPED_TRACE(program);
    const std::string opens = opensOf(sandbox, program);
    EXPECT_THAT(opens, HasSubstr("libzuodbchook.so"));
    for (const char* name : {"odbc.ini", "odbcinst.ini", "zuodbc27.so", "libicu", "libstdc++"}) {
      EXPECT_THAT(opens, Not(HasSubstr(name)));
    }
  }
  EXPECT_EQ(sandbox.list(), (std::vector<std::string>{"odbc.ini", "odbcinst.ini", "opens"}));
}

// The loader takes the program's old C++ run time for any library that needs one.
TEST(Hook, AProgramThatShipsItsOwnCxxRunTimeStarts) {
  EXPECT_EQ(runTraced(TraceSandbox(), {{kPrograms + "quiet_program_bundling"}}),
            "zuodbc27.so not mapped\nlibicuuc not mapped\nlibstdc++ mapped\nlibodbc not mapped\n");
}

}  // namespace
}  // namespace zu
