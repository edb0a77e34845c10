// A whole program, traced: pyodbc inserts and fetches a few thousand rows of an SQLite file, plain,
// through the hook, and with the driver manager's own trace. And what the hook costs a process that
// never uses ODBC: its start, and the loader's work for a plug-in.

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/comparison.h"
#include "support/hook_switch.h"
#include "support/process.h"
#include "support/trace_sandbox.h"

namespace zu::bench {
namespace {

using test::Command;
using test::TraceSandbox;

constexpr const char* kScript = R"(
import pyodbc
connection = pyodbc.connect('DSN=demo;UID=ada;PWD=hunter2', autocommit=False)
cursor = connection.cursor()
cursor.execute('CREATE TABLE t (id INTEGER, name TEXT)')
cursor.executemany('INSERT INTO t VALUES (?, ?)', [(i, 'name %d' % i) for i in range(3000)])
connection.commit()
assert len(cursor.execute('SELECT id, name FROM t').fetchall()) == 3000
)";

enum class Tracing { None, Hook, DriverManager };

double secondsOfRun(Tracing tracing) {
  const TraceSandbox sandbox;
  if (tracing == Tracing::DriverManager) {
    sandbox.write("odbcinst.ini", "[ODBC]\nTrace=Yes\nTraceFile=" + sandbox / "manager.log" +
                                      "\n[SQLite3]\nDriver=libsqlite3odbc.so\n");
  }
  Command command{{"/usr/bin/python3", "-"}, sandbox.environment(), kScript};
  if (tracing == Tracing::Hook) {
    for (const std::string& setting : test::hookSwitch()) command.environment.push_back(setting);
  }
  test::Outcome outcome{};
  const double seconds = secondsFor([&] { outcome = test::run(command); });
  require(outcome.exitCode == 0);
  require(tracing != Tracing::Hook || sandbox.trace().find("INSERT INTO t") != std::string::npos);
  return seconds;
}

Trial runOf(Tracing tracing) {
  return [=] { return secondsOfRun(tracing); };
}

ZU_COMPARISON(PyodbcThroughTheHook) {
  compare(state, runOf(Tracing::Hook), "untraced", runOf(Tracing::None), atMost(3), 3);
}

ZU_COMPARISON(PyodbcThroughTheHookAgainstTheManagersTrace) {
  compare(state, runOf(Tracing::Hook), "the driver manager's trace", runOf(Tracing::DriverManager),
          atMost(1), 3);
}

Command hooked(Command command, bool hook) {
  if (hook) command.environment = test::hookSwitch();
  return command;
}

// The time of one start of a program that does nothing, over many. It is started directly, so that
// little else is timed with it.
double secondsOfStart(bool hook) {
  constexpr int kStarts = 500;
  std::vector<std::string> settings = hook ? test::hookSwitch() : std::vector<std::string>{};
  std::vector<char*> environment;
  for (std::string& setting : settings) environment.push_back(setting.data());
  environment.push_back(nullptr);
  char program[] = "/bin/true";
  char* arguments[] = {program, nullptr};
  return secondsFor([&] {
           for (int i = 0; i < kStarts; ++i) {
             pid_t child = 0;
             int status = 0;
             require(posix_spawn(&child, program, nullptr, nullptr, arguments,
                                 environment.data()) == 0 &&
                     waitpid(child, &status, 0) == child && status == 0);
           }
         }) /
         kStarts;
}

// What the hook adds to a start, the best of each against the best of the other, against what it
// may add.
ZU_COMPARISON(StartOfTrueBeyondUntraced) {
  constexpr double kAllowance = 0.5e-3;
  double plain = 1;
  double traced = 1;
  for (int round = 0; round < 5; ++round) {
    plain = std::min(plain, secondsOfStart(false));
    traced = std::min(traced, secondsOfStart(true));
  }
  report(state, (traced - plain) * 1e6, "the allowance", kAllowance * 1e6, "us", atMost(1));
}

// The seconds of one load, lookup and unload of a plug-in, and of one lookup with its handle, as
// the program measures them itself.
struct LoaderTimes {
  double cycle;
  double lookup;
};

LoaderTimes loaderTimes(bool hook, const std::vector<std::string>& objects = {}) {
  Command command{{ZU_BUILD_DIR "/bin/loader_cycles", ZU_BUILD_DIR "/lib/libbench_plugin.so",
                   objects.empty() ? "20000" : "2000"}};
  command.arguments.insert(command.arguments.end(), objects.begin(), objects.end());
  const test::Outcome outcome = test::run(hooked(command, hook));
  LoaderTimes times{};
  require(outcome.exitCode == 0 &&
          std::sscanf(outcome.output.c_str(), "%lf %lf", &times.cycle, &times.lookup) == 2);
  return times;
}

ZU_COMPARISON(PluginLoadLookupUnloadUnderTheHook) {
  compare(
      state, [] { return loaderTimes(true).cycle; }, "untraced",
      [] { return loaderTimes(false).cycle; }, atMost(1.5));
}

// With many objects loaded before, as in a large program.
ZU_COMPARISON(PluginLoadLookupUnloadAmong500ObjectsUnderTheHook) {
  const test::TempDirectory folder;
  std::vector<std::string> objects;
  for (int i = 0; i < 500; ++i) {
    objects.push_back(folder / (std::to_string(i) + ".so"));
    std::filesystem::copy_file(ZU_BUILD_DIR "/lib/libbench_plugin.so", objects.back());
  }
  compare(
      state, [&] { return loaderTimes(true, objects).cycle; }, "untraced",
      [&] { return loaderTimes(false, objects).cycle; }, atMost(1.5), 3);
}

ZU_COMPARISON(LookupWithAHandleUnderTheHook) {
  compare(
      state, [] { return loaderTimes(true).lookup; }, "untraced",
      [] { return loaderTimes(false).lookup; }, atMost(1.5));
}

}  // namespace
}  // namespace zu::bench
