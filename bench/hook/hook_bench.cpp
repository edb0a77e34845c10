// A whole program, traced: pyodbc inserts and fetches a few thousand rows of an SQLite file, plain,
// through the hook, and with the driver manager's own trace.

#include "support/comparison.h"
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
    command.environment.push_back("LD_PRELOAD=" ZU_BUILD_DIR "/lib/libzuodbchook.so");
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

}  // namespace
}  // namespace zu::bench
