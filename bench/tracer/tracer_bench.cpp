// The cost of tracing SQLExecDirect, entry and return, against that of merely writing its bytes.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "foundation/core/memory.h"
#include "support/comparison.h"
#include "tracer/entry_points.h"
#include "tracer/options.h"

namespace zu::bench {
namespace {

constexpr int kCalls = 100'000;
constexpr int kRounds = 15;
constexpr int kFlushedRounds = 7;

SQLCHAR statement[] = "SELECT id, name, price FROM products WHERE price > 1000";
char16_t wideStatement[] = u"SELECT id, name, price FROM products WHERE price > 1000";

void traceNarrow() { TraceReturn(TraceSQLExecDirect(statement, statement, SQL_NTS), SQL_SUCCESS); }

void traceWide() {
  auto* text = reinterpret_cast<SQLWCHAR*>(wideStatement);
  TraceReturn(TraceSQLExecDirectW(statement, text, SQL_NTS), SQL_SUCCESS);
}

// A folder for the trace and its settings.
class Folder {
 public:
  Folder() { std::filesystem::create_directory(path_); }
  ~Folder() { std::filesystem::remove_all(path_); }

  std::string operator/(const std::string& name) const { return path_ / name; }

  // Every trial starts without trace files, as a peer's does: emptying the files that the trial
  // before left would be charged to this one alone.
  void removeTraces() const {
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      if (entry.path().extension() == ".log") std::filesystem::remove(entry.path());
    }
  }

 private:
  std::filesystem::path path_ =
      std::filesystem::temp_directory_path() / ("zuodbc_bench_" + std::to_string(getpid()));
} const folder;

struct Setup {
  std::string settings;
  LayoutLevel level = LayoutLevel::Plain;
  void (*call)() = traceNarrow;
  // Threads of their own, or none: the calls are made on this thread, as the peers' writes are. A
  // process of several threads pays more for each system call.
  int threads = 0;
  int calls = kCalls;
};

void openTrace(const Setup& setup) {
  const std::string ini = folder / "odbc.ini";
  std::ofstream(ini) << "[ODBC]\n" << setup.settings << '\n';
  setenv("ODBCINI", ini.c_str(), 1);
  // Writing also makes the installer library forget the settings that it has read before.
  SQLWritePrivateProfileString("ODBC", "TraceFile", (folder / "trace.log").c_str(), "odbc.ini");
  nkSetAppUnicodeType(SQL_NK_CP_UTF16);
  nkSetTraceLevel(static_cast<int16_t>(setup.level));
  require(TraceOpenLogFile(nullptr, nullptr, 0) == 0);
}

void makeCalls(const Setup& setup) {
  const auto makeShare = [&] {
    for (int call = 0; call < setup.calls / std::max(setup.threads, 1); ++call) setup.call();
  };
  if (setup.threads == 0) return makeShare();
  std::vector<std::jthread> threads;
  for (int i = 0; i < setup.threads; ++i) threads.emplace_back(makeShare);
}

// Seconds for one call.
Trial tracing(const Setup& setup) {
  return [setup] {
    folder.removeTraces();
    openTrace(setup);
    const double seconds = secondsFor([&] { makeCalls(setup); });
    TraceCloseLogFile();
    return seconds / setup.calls;
  };
}

std::string blocksOfOneCall() {
  tracing({.calls = 1})();
  std::ostringstream text;
  text << std::ifstream(folder / "trace01.log").rdbuf();
  return text.str();
}

// The floor: the two blocks, ready made, through stdio.
Trial writingTheBytes(bool flushed) {
  return [flushed, text = blocksOfOneCall()] {
    const size_t exit = text.find("\nEXIT");
    const std::string blocks[] = {text.substr(0, exit), text.substr(exit)};
    folder.removeTraces();
    const Owned<FILE, std::fclose> file(std::fopen((folder / "trace01.log").c_str(), "w"));
    require(file != nullptr);
    const double seconds = secondsFor([&] {
      for (int i = 0; i < 2 * kCalls; ++i) {
        std::fwrite(blocks[i % 2].data(), 1, blocks[i % 2].size(), file.get());
        if (flushed) std::fflush(file.get());
      }
    });
    return seconds / kCalls;
  };
}

double residentKilobytes() {
  size_t size = 0;
  size_t resident = 0;
  std::ifstream("/proc/self/statm") >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024.0);
}

const std::string kInMemory = "ODBCTraceMode=2";

// Nothing is rotated, as with the fewer bytes of level 0.
const std::string kInOneFile = "ODBCTraceMaxFileSize=4194303";

// A busy machine spreads these times widely, and so each is set against its peer's from the same
// round, and the median of the ratios is taken.
ZU_COMPARISON(TraceToFile) {
  compareMedians(state, tracing({}), "fwrite", writingTheBytes(false), atMost(1.2), kRounds);
}

ZU_COMPARISON(TraceToFileFlushed) {
  compareMedians(state, tracing({"ODBCTraceFlush=1"}), "fwrite and fflush", writingTheBytes(true),
                 atMost(1.1), kFlushedRounds);
}

ZU_COMPARISON(TraceToMemory) {
  compareMedians(state, tracing({kInMemory}), "fwrite", writingTheBytes(false), atMost(0.4),
                 kRounds);
}

ZU_COMPARISON(TraceWideText) {
  compareMedians(state, tracing({.call = traceWide}), "narrow", tracing({}), atMost(1.5), kRounds);
}

// Level 3 reads the clock twice and has three times the bytes, for which a file charges by the
// byte.
ZU_COMPARISON(TraceLevel3ToFile) {
  compareMedians(state, tracing({kInOneFile, LayoutLevel::TimeAndProcess}), "level 0", tracing({}),
                 atMost(1.5), kRounds);
}

ZU_COMPARISON(TraceLevel3ToMemory) {
  compareMedians(state, tracing({kInMemory, LayoutLevel::TimeAndProcess}), "level 0",
                 tracing({kInMemory}), atMost(1.5), kRounds);
}

// Half the calls per second is twice the time per call.
ZU_COMPARISON(TraceOn8Threads) {
  compareMedians(state, tracing({.threads = 8}), "one thread", tracing({.threads = 1}), atMost(1.5),
                 kRounds);
}

ZU_COMPARISON(TraceMemoryAfter10MillionCalls) {
  openTrace({kInMemory});
  makeCalls({});
  const double early = residentKilobytes();
  makeCalls({.calls = 10'000'000});
  report(state, residentKilobytes(), "before", early, "KB", atMost(1.01));
  TraceCloseLogFile();
}

}  // namespace
}  // namespace zu::bench
