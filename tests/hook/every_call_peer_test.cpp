// Programs of every shape that linkers and loaders give them, each traced call by call: every call
// that the program makes is traced once, and none that the driver manager makes for it.

#include <gmock/gmock.h>

#include <filesystem>

#include "hook/traced_runs.h"

namespace zu {
namespace {

using namespace test;
using testing::HasSubstr;

const std::string kPrograms = ZU_BUILD_DIR "/bin/";
const std::string kLibraries = ZU_BUILD_DIR "/lib/";

// The calls of odbc_calls.c, made so many times.
Calls twelveCalls(size_t times) {
  return {{"SQLAllocHandle", 3 * times}, {"SQLSetEnvAttr", times}, {"SQLConnect", times},
          {"SQLExecDirect", times},      {"SQLFetch", times},      {"SQLGetData", times},
          {"SQLFreeHandle", 3 * times},  {"SQLDisconnect", times}};
}

void expectTwelveCalls(const TraceSandbox& sandbox, const Command& command, size_t times = 1) {
  // What each call returned and left in errno, which the hook must keep, is compared there.
  const std::string output = runTraced(sandbox, command);
  EXPECT_EQ(occurrences(output, "\nconnect 0, errno "), times);
  EXPECT_EQ(occurrences(output, "answer 42\n"), times);
  EXPECT_EQ(occurrences(output, "free environment 0, errno "), times);
  const std::string trace = sandbox.trace();
  expectEachCallOnce(trace, twelveCalls(times));
  // Traces are long: a failure names what it missed, and not all that it looked through.
  EXPECT_NE(trace.find("[      -3] \"demo\""), trace.npos);
  EXPECT_EQ(trace.find("hunter2"), trace.npos);
  EXPECT_THAT(sandbox.sideFile(), HasSubstr("\nSQL_DBMS_NAME: SQLite\n"));
}

struct Shape {
  std::vector<std::string> arguments;  // the program, in the build's folder, and its arguments
  size_t times = 1;
};

TEST(Hook, EachCallOfAProgramIsTracedOnceWhateverItsShape) {
  const Shape shapes[] = {
    {{"calls_pie"}},
    {{"calls_non_pie"}},  // SQLConnect's address is its own
    {{"calls_lazy"}},
    {{"calls_now"}},
    {{"calls_no_plt"}},
    {{"calls_no_plt_now"}},
    {{"calls_no_relro"}},
    {{"calls_gold"}},
    {{"calls_gold_non_pie"}},
    {{"calls_lld"}},
    {{"calls_lld_non_pie"}},
    {{"calls_from_default_scope"}},
    {{"calls_reloading"}, 2},      // the driver manager, loaded, unloaded and loaded again
    {{"calls_before_main"}},       // and the following, while the loader runs constructors
#if !defined(__SANITIZE_THREAD__)  // whose run time cannot yet follow a library loaded then
    {{"calls_through_library_when_loaded"}},
#endif
    {{"calls_host", "local", kLibraries + "libcalls_plugin_when_loaded.so"}},
    {{"calls_through_text_relocations"}},
    {{"calls_through_fixed_library"}},
    {{"calls_through_fixed_libraries"}, 2},
    {{"calls_host", "local", kLibraries + "libcalls_plugin.so"}},
    {{"calls_host_with_odbc", "lazy", kLibraries + "libcalls_plugin_on_host.so"}},
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.arguments[0]);
    Command command{shape.arguments};
    command.arguments[0].insert(0, kPrograms);
    expectTwelveCalls(TraceSandbox(), command, shape.times);
  }
}

// Copies of one plug-in, each a file of its own so that the loader keeps them apart, under names
// of the given length.
std::string manyObjects(const TempDirectory& folder, size_t count, size_t nameLength) {
  const std::string path = folder / std::string(nameLength, 'n');
  std::filesystem::create_directory(path);
  for (size_t i = 0; i < count; ++i) {
    std::filesystem::copy_file(kLibraries + "liblifetime_plugin.so",
                               path + "/" + std::to_string(i) + ".so");
  }
  return path;
}

TEST(Hook, EachCallIsTracedOnceAfterThousandsOfObjectsOrLongNames) {
  struct Case {
    size_t objects;
    size_t nameLength;
  };
  for (const Case& each : {Case{2100, 8}, Case{700, 240}}) {
    SCOPED_TRACE(std::to_string(each.objects) + " objects");
    const TempDirectory folder;
    const std::string objects = manyObjects(folder, each.objects, each.nameLength);
    const TraceSandbox sandbox;
    expectTwelveCalls(
        sandbox, {{kPrograms + "calls_host", "local", kLibraries + "libcalls_plugin.so", objects}});
    EXPECT_THAT(
        runIn(sandbox,
              {{kPrograms + "calls_host", "local", kLibraries + "libcalls_plugin.so", objects}},
              false)
            .output,
        HasSubstr("loaded " + std::to_string(each.objects) + " objects\n"));
  }
}

// The tracer is taken in once, whichever thread calls first.
TEST(Hook, FirstCallsOfManyThreadsAtOnceAreEachTracedOnce) {
  for (int run = 0; run < 5; ++run) {
    const TraceSandbox sandbox;
    runTraced(sandbox, {{"timeout", "20", kPrograms + "odbc_application", "together"}});
    expectEachCallOnce(sandbox.trace(), {{"SQLAllocHandle", 8}, {"SQLFreeHandle", 8}});
  }
}

// The program's own SQLExecDirect comes first in the global scope, where the plug-in finds it.
TEST(Hook, APluginThatBindsLazilyCallsTheProgramsOwnOdbcFunction) {
  const TraceSandbox sandbox;
  EXPECT_THAT(runTraced(sandbox, {{kPrograms + "calls_host_with_own_exec_direct", "lazy",
                                   kLibraries + "libcalls_plugin_on_host.so"}}),
              HasSubstr("the program's own SQLExecDirect: SELECT 6 * 7\nexecute 0, errno "));
  Calls calls = twelveCalls(1);
  std::erase_if(calls, [](const auto& call) { return call.first == "SQLExecDirect"; });
  expectEachCallOnce(sandbox.trace(), calls);
}

// After a connect that warned, calls that the driver manager answers itself leave the warning to
// be read, and the side file is still written.
TEST(Hook, ACallThatTheDriverManagerAnswersLeavesTheWarningOfTheConnect) {
  const TraceSandbox sandbox;
  const std::string output = runTraced(sandbox, {{kPrograms + "odbc_application", "answered"}});
  EXPECT_THAT(output, HasSubstr("trace 0, 0\nresult -1, errno 33\nresult -1, errno 33\n"
                                "result 1, errno 33, 01000, native 0, length 71"));
  EXPECT_THAT(output, HasSubstr("disconnect 0\n"));
  EXPECT_THAT(sandbox.sideFile(), HasSubstr("\nSQL_DBMS_NAME: SQLite\n"));
}

}  // namespace
}  // namespace zu
