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

// A sanitizer's run time, which a hook that was built with it needs, is a C++ run time.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// What the quiet program must not find mapped for the hook, and the C++ run time by a name that is
// its own.
std::vector<std::string> tracersLibraries(const std::string& runTime = "libstdc++") {
  std::vector<std::string> names = {"zuodbc27.so", "libicuuc", "libodbc"};
  if (!kSanitized) names.push_back(runTime);
  return names;
}

// The quiet program, asked for those libraries and the others, and what it says of the first when
// none is mapped.
Command quietProgram(const std::string& name, const std::vector<std::string>& libraries,
                     std::string* noneMapped) {
  Command command{{kPrograms + name}};
  for (const std::string& library : libraries) {
    command.arguments.push_back(library);
    *noneMapped += library + " not mapped\n";
  }
  return command;
}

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
  std::string noneMapped;
  const Command quiet = quietProgram("quiet_program", tracersLibraries(), &noneMapped);
  EXPECT_EQ(runTraced(sandbox, quiet), noneMapped);
  for (const std::string& program : {std::string("/bin/true"), kPrograms + "quiet_program"}) {
    SCOPED_TRACE(program);
    const std::string opens = opensOf(sandbox, program);
    EXPECT_THAT(opens, HasSubstr("libzuodbchook.so"));
    std::vector<std::string> unread = tracersLibraries();
    unread.insert(unread.end(), {"odbc.ini", "odbcinst.ini", "libicu"});
    for (const std::string& name : unread) EXPECT_THAT(opens, Not(HasSubstr(name)));
  }
  EXPECT_EQ(sandbox.list(), (std::vector<std::string>{"odbc.ini", "odbcinst.ini", "opens"}));
}

// The loader takes the program's old C++ run time for any library that needs one.
TEST(Hook, AProgramThatShipsItsOwnCxxRunTimeStarts) {
  std::string noneMapped;
  Command command = quietProgram("quiet_program_bundling",
                                 tracersLibraries("x86_64-linux-gnu/libstdc++"), &noneMapped);
  command.arguments.push_back("bundled/libstdc++.so.6");
  EXPECT_EQ(runTraced(TraceSandbox(), command), noneMapped + "bundled/libstdc++.so.6 mapped\n");
}

// The tracer cannot be loaded beside that run time, and the program's calls go straight on.
TEST(Hook, AProgramWithItsOwnCxxRunTimeMakesItsCallsUntraced) {
  const TraceSandbox sandbox;
  EXPECT_THAT(runTraced(sandbox, {{kPrograms + "calls_bundling"}}), HasSubstr("answer 42\n"));
  EXPECT_THAT(sandbox.list(), Not(testing::Contains("trace01.log")));
}

}  // namespace
}  // namespace zu
