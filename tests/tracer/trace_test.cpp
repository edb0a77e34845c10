/*
 * Drives the tracer as an ODBC driver manager would: an entry function writes an ENTER block and
 * returns a handle, and TraceReturn turns that handle into an EXIT block. The tests then check the
 * sandbox's file for exact text, patterns or counts of blocks. The open trace and its level belong
 * to the process, so a test configures, sets the level, makes its calls and reads last: trace()
 * closes the trace, and the next call starts it afresh. Other tests fork, kill, fill the disk or
 * fail allocations to see what survives.
 */
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "foundation/core/thread_data.h"
#include "support/error_capture.h"
#include "support/faults.h"
#include "tracer/free_text.h"
#include "tracer/side_file.h"
#include "tracer/tracing_fixture.h"

namespace zu {
namespace {

using namespace test;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;

using Trace = TracingTest;

const std::string kTime = "[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:]{8}\\.[0-9]{6}";

std::string processes() {
  return "ppid=" + std::to_string(getppid()) + ":pid=" + std::to_string(getpid()) + ":";
}

// The tests that fork build a child's expected header with the parent's value, so they count on
// this number being the same on both sides of fork().
std::string thread() {
  return (std::ostringstream() << std::hex << static_cast<uint32_t>(trc_pthread_self())).str();
}

// One complete call, of two blocks. The handle is never read, just printed as 0x00000010, so at
// level 0 each such call gives the same text.
void traceFetch() { TraceReturn(TraceSQLFetch(token()), SQL_SUCCESS); }

// Gives the writers, which take a va_list, a variadic face. The format may be null, since it is
// handed on unread.
void say(decltype(nkTraceData) writer, const char* function, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  writer(function, format, arguments);
  va_end(arguments);
}

TEST_F(Trace, FirstCallOpensTheTraceAndWritesTwoBlocks) {
  SQLCHAR* text = narrow("SELECT\t1");
  TraceReturn(TraceSQLExecDirect(token(), text, SQL_NTS), SQL_INVALID_HANDLE);

  const std::string arguments =
      "\t\tHSTMT               0x00000010\n"
      "\t\tUCHAR *             " +
      shown(text) +
      " [      -3] \"SELECT\\ 91\"\n"
      "\t\tSDWORD                    -3\n";
  EXPECT_EQ(trace(), "\nENTER SQLExecDirect \n" + arguments +
                         "\nEXIT  SQLExecDirect  with return code -2 (SQL_INVALID_HANDLE)\n" +
                         arguments);
  EXPECT_STREQ(RetToChar(3), "UNKNOWN SQL RETURN CODE!");
}

// Takes the parameter types from each entry function's own signature and passes zeros, so null
// pointers and zero lengths go through every printer that the list of functions uses.
TEST_F(Trace, EveryEntryPointWritesALineForEachArgument) {
  const auto callWithZeros = []<typename... Parameters>(int16_t (*enter)(Parameters...)) {
    TraceReturn(enter(Parameters{}...), SQL_ERROR);
  };
  size_t functions = 0;
// Each argument line starts with two tabs and appears in both blocks, hence twice the count. A
// space right after the tabs would mean an argument without a type name. Because trace() closes
// the file, the counts start from nothing for the next function.
#define CHECK_ENTRY_POINT(name, apiId, count, ...)              \
  callWithZeros(Trace##name);                                   \
  EXPECT_EQ(occurrences(trace(), "\t\t"), 2u * count) << #name; \
  EXPECT_EQ(occurrences(trace(), "\t\t "), 0u) << #name;        \
  ++functions;
  ZU_ODBC_FUNCTIONS(CHECK_ENTRY_POINT)
  EXPECT_EQ(functions, 116u);
}

TEST_F(Trace, LevelsStartTheLinesWithTimeAndProcess) {
  const auto linesAt = [&](int16_t level) {
    nkSetTraceLevel(level);
    traceFetch();
    return trace();
  };
  const std::string enter = "\tENTER SQLFetch \n";
  const std::string exit = "\tEXIT  SQLFetch  with return code 0 \\(SQL_SUCCESS\\)\n";
  const std::string argument = "\tHSTMT               0x00000010\n";
  const std::string elapsed = " \\(Time elapsed in microseconds : [ 0-9]{8}\\)";

  // Both headers of level 1 are 71 characters wide, so the blocks line up: 26 of time, 2 of " :"
  // and 43 spaces on entry; 26 of time, 42 of elapsed time and 3 of ":  " on exit.
  EXPECT_THAT(linesAt(1), MatchesRegex("\n" + kTime + " : {43}" + enter + "\t" + argument + "\n" +
                                       kTime + elapsed + ":  " + exit + "\t" + argument));

  // The process part is padded or cut to twenty characters. "ppid=1:pid=42:" has 14 and gets six
  // spaces, while "ppid=12345:pid=12346:" has 21 and loses its last colon.
  const std::string who = "\n" + (processes() + std::string(20, ' ')).substr(0, 20) + " " +
                          std::to_string(getpid()) + ":" + thread();
  EXPECT_THAT(linesAt(2), MatchesRegex(who + enter + who + argument + who + exit + who + argument));

  const std::string level3 = linesAt(3);
  EXPECT_THAT(level3, ContainsRegex("^\n" + kTime + " " + processes() + thread() + ": +" + enter));
  EXPECT_THAT(level3, ContainsRegex(kTime + elapsed + " " + processes() + "[^\n]*" + argument));
  // Each of the four lines has a header of 98 characters before the space and tab, whatever the
  // header holds, so the columns stay aligned.
  EXPECT_THAT(level3, MatchesRegex("(\n[^\n\t]{98} \t[^\n]+\n){4}"));

  // A level past the last one with a header of its own writes plain blocks, as level 0 does.
  EXPECT_EQ(linesAt(4), linesAt(0));
}

// The inner call starts after the sleep and returns before the outer one. The last elapsed time in
// the file is therefore the outer call's and must cover the 20 ms; had the inner call overwritten
// the start time, it would be far shorter.
TEST_F(Trace, NestedCallsHaveTheirOwnElapsedTimes) {
  nkSetTraceLevel(1);
  const int16_t outer = TraceSQLExecute(token());
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  traceFetch();
  TraceReturn(outer, SQL_SUCCESS);

  const std::string text = trace();
  const std::string label = "microseconds :";
  EXPECT_GE(std::stoll(text.substr(text.rfind(label) + label.size())), 20'000);
  EXPECT_EQ(findThreadInfo(), nullptr);
}

TEST_F(Trace, CallsBeyondTheTableAreOnlyEntered) {
  for (int16_t handle = 1; handle <= kMaxPendingCalls; ++handle) {
    ASSERT_EQ(TraceSQLFetch(token()), handle);
  }
  EXPECT_EQ(TraceSQLFetch(token()), kNotTraced);
  // Runs from below the first handle to one past the last, and returns twice from each. Handles
  // outside the table and second returns must write nothing, which leaves 200 EXIT blocks for 201
  // ENTER blocks.
  for (int16_t handle = -1; handle <= kMaxPendingCalls + 1; ++handle) {
    TraceReturn(handle, SQL_SUCCESS);
    TraceReturn(handle, SQL_SUCCESS);
  }
  EXPECT_EQ(occurrences(trace(), "ENTER"), 201u);
  EXPECT_EQ(occurrences(trace(), "EXIT"), 200u);
}

TEST_F(Trace, SettingsThatCannotBeReadGiveTheDefaults) {
  constexpr uid_t kNobody = 65534;
  const TempDirectory system;
  const std::string unreadable = system.write("odbc.ini", "[ODBC]\nODBCTraceMaxFileSize=1\n");
  std::filesystem::permissions(unreadable, std::filesystem::perms::none);
  // The test may go on as another user, who has to be able to create the log in this folder.
  std::filesystem::permissions(sandbox_->path(), std::filesystem::perms::all);
  const ScopedVariable systemFolder("ODBCSYSINI", system.path());
  SQLWritePrivateProfileString("Test", "Fresh", "2", "odbc.ini");
  const std::filesystem::path previous = std::filesystem::current_path();
  // The default trace file, SQL.LOG, has no folder and so lands in the working directory, which is
  // moved into the sandbox to catch it.
  std::filesystem::current_path(sandbox_->path());

  // Root reads files whatever their permissions, so a test run as root gives up that right for the
  // calls. The trace is closed before the right is taken back, so that opening and writing both
  // happen without it.
  const bool wasRoot = geteuid() == 0 && seteuid(kNobody) == 0;
  for (int i = 0; i < 3; ++i) traceFetch();
  TraceCloseLogFile();
  ASSERT_TRUE(!wasRoot || seteuid(0) == 0);
  std::filesystem::current_path(previous);
  EXPECT_EQ(occurrences(readFile(*sandbox_ / "SQL01.LOG"), "EXIT  SQLFetch"), 3u);
}

TEST_F(Trace, GivenFileNameIsTakenLiterallyAndOnlyOnce) {
  // These names hold the characters that separate or quote settings. Were the first one parsed, it
  // would set the number of files instead of naming "a;ODBCTraceMaxNumFiles=10001.log".
  for (const std::string name : {"a;ODBCTraceMaxNumFiles=100", "{b}}", "c'\"", " d}"}) {
    configure("ODBCTraceMode=1\nODBCTraceMaxFileSize=many");
    ASSERT_EQ(TraceOpenLogFile((*sandbox_ / name).c_str(), nullptr, 0), 0) << name;
    // Opening an open trace succeeds but changes nothing: the call that follows is still looked
    // for under the first name.
    EXPECT_EQ(TraceOpenLogFile((*sandbox_ / "other").c_str(), nullptr, 0), 0);
    traceFetch();
    TraceCloseLogFile();
    EXPECT_THAT(readFile(*sandbox_ / (name + "01.log")), HasSubstr("EXIT  SQLFetch"));
  }
}

TEST_F(Trace, FailuresCostTheTraceAndPostNothing) {
  ErrorCapture errors;
  // The first setting names no known mode, and the second a path below /dev/null, which is not a
  // folder. The call traced after each failed open must do no harm either.
  for (const char* settings : {"ODBCTraceMode=3", "TraceFile=/dev/null/trace.log"}) {
    configure(settings);
    EXPECT_EQ(TraceOpenLogFile(nullptr, nullptr, 0), -1);
    traceFetch();
  }

  // In this flush mode each write goes straight to the file, so the full disk is met during the
  // call and not at closing. Both blocks of that call are lost, and the two occurrences counted
  // below come from the call after it.
  configure("ODBCTraceFlush=2");
  {
    const FullDisk disk;
    traceFetch();
    EXPECT_TRUE(disk.happened());
  }
  traceFetch();
  EXPECT_EQ(occurrences(trace(), "SQLFetch"), 2u);

  configure("ODBCTraceMode=1");
  // Lets one more allocation succeed in each round before one fails, so the failure moves through
  // every allocation of opening, tracing and closing. The loop ends with the first round that
  // needs no more than it was allowed, and that round's trace must be complete.
  for (size_t successes = 0;; ++successes) {
    const FailingAllocation failure(successes);
    traceFetch();
    TraceCloseLogFile();
    if (!failure.happened()) break;
  }
  EXPECT_EQ(occurrences(trace(), "SQLFetch"), 2u);
  EXPECT_THAT(errors.numbers(), IsEmpty());
}

// The blocks of a trace, each with the line end that starts it.
std::multiset<std::string> blocksOf(const std::string& trace) {
  std::multiset<std::string> blocks;
  size_t start = 0;
  for (size_t end = 1; start < trace.size(); start = end) {
    // Searching from start + 1 skips the line end of the current block. A search that finds
    // nothing gives npos, the largest value, so the minimum picks the other one; for the last
    // block both are npos, which takes the rest of the text and ends the loop.
    end = std::min(trace.find("\nENTER ", start + 1), trace.find("\nEXIT  ", start + 1));
    blocks.insert(trace.substr(start, end - start));
  }
  return blocks;
}

// What fits stays: all but a few KB, the last block that did not fit whole, and the rest of it.
TEST_F(Trace, FullDiskLeavesOnlyWholeBlocksAndKeepsWhatFits) {
  const std::string name(1500, 'x');
  SQLCHAR* text = narrow(name.c_str());
  const auto traceCalls = [&] {
    for (int call = 0; call < 10; ++call) {
      traceFetch();
      // This block is written in several pieces.
      TraceReturn(TraceSQLTables(token(), text, SQL_NTS, text, SQL_NTS, text, SQL_NTS, text, 3),
                  SQL_SUCCESS);
    }
  };
  // 16,696 bytes in all. It is added to the written size below, not taken from the room, because
  // the sizes are unsigned and a small room would wrap round.
  constexpr size_t kLoss = 4096 + 2 * 6300;
  for (const char* mode : {"ODBCTraceFlush=0", "ODBCTraceFlush=1", "ODBCTraceMode=1"}) {
    configure(mode);
    traceCalls();
    // The run with enough room is the model for the others. It can be, because level 0 prints no
    // times or process numbers and the text keeps its address.
    const std::string whole = trace();
    const std::multiset<std::string> wholeBlocks = blocksOf(whole);
    // Steps of 997 bytes make the disk fill at different places within the blocks. The last rounds
    // have at least as much room as the whole trace needs, and must reproduce it exactly.
    for (size_t room = 0; room < whole.size() + 4096; room += 997) {
      {
        const FullDisk disk(room);
        traceCalls();
        // Closes while the disk is still limited, since buffered text may not reach the file
        // before then.
        TraceCloseLogFile();
      }
      const std::string written = trace();
      for (const std::string& block : blocksOf(written)) {
        ASSERT_TRUE(wholeBlocks.contains(block)) << mode << ", " << room << " bytes: " << block;
      }
      EXPECT_GE(written.size() + kLoss, std::min(room, whole.size())) << mode << ", " << room;
      if (room >= whole.size()) {
        EXPECT_EQ(written, whole);
      }
    }
  }
}

TEST_F(Trace, BlocksOfManyThreadsStayWholeHoweverLong) {
  const std::string name(1500, 'x');
  const auto traceTables = [&] {
    SQLCHAR* text = narrow(name.c_str());
    TraceReturn(TraceSQLTables(token(), text, SQL_NTS, text, SQL_NTS, text, SQL_NTS, text, SQL_NTS),
                SQL_SUCCESS);
  };
  // A call made alone gives the model of both blocks. The threads share one name, so their blocks
  // print the same address, and any mixing of two blocks would lower the counts of 8 * 25 = 200.
  traceTables();
  const std::string one = trace();
  const size_t exit = one.find("\nEXIT");
  {
    // The threads are joined where this scope ends, before the trace is read.
    std::vector<std::jthread> threads;
    for (int i = 0; i < 8; ++i) {
      threads.emplace_back([&] {
        for (int call = 0; call < 25; ++call) traceTables();
      });
    }
  }
  const std::string all = trace();
  EXPECT_EQ(occurrences(all, one.substr(0, exit)), 200u);
  EXPECT_EQ(occurrences(all, one.substr(exit)), 200u);
}

TEST_F(Trace, MayBeClosedWhileCallsAreTraced) {
  configure("ODBCTraceMode=2");
  // Its destructor asks the thread to stop and joins it, before the fixture is torn down. Until
  // then either thread may be the one that opens the trace, and opening and closing must still
  // succeed.
  const std::jthread caller([](const std::stop_token& stop) {
    while (!stop.stop_requested()) traceFetch();
  });
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(TraceOpenLogFile(nullptr, nullptr, 0), 0);
    EXPECT_EQ(TraceCloseLogFile(), 0);
  }
}

TEST_F(Trace, ChildLeavesBufferedOutputToItsParent) {
  for (const char* mode : {"ODBCTraceMode=0", "ODBCTraceMode=1"}) {
    configure(mode);
    nkSetTraceLevel(2);
    traceFetch();
    // The parent's SQLFetch blocks may still be in a buffer, which the child inherits as a copy.
    // Were the child to write them when it closes, the parent's own close would make them appear
    // twice.
    const pid_t child = fork();
    if (child == 0) {
      TraceReturn(TraceSQLCancel(token()), SQL_SUCCESS);
      // Leaves without the test framework's or the standard library's exit work, which belongs to
      // the parent.
      _exit(TraceCloseLogFile());
    }
    waitpid(child, nullptr, 0);
    EXPECT_EQ(occurrences(trace(), "ENTER SQLFetch"), 1u) << mode;
    EXPECT_THAT(trace(), HasSubstr(std::to_string(child) + ":" + thread() + "\tENTER SQLCancel"));
  }
}

// Of 20,000 calls, what a kill takes is what standard I/O would have held: one buffer of 4 KB.
TEST_F(Trace, KilledProcessLosesNoMoreThanOneBuffer) {
  constexpr size_t kCalls = 20'000;
  const pid_t child = fork();
  if (child == 0) {
    for (size_t i = 0; i < kCalls; ++i) traceFetch();
    raise(SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));

  const std::string text = sandbox_->trace();
  // The start of the second ENTER block is the length of one call's text. As all the calls print
  // the same, 20,000 times that length is the size of a trace without loss.
  const size_t second = text.find("\nENTER ", 1);
  ASSERT_NE(second, std::string::npos);
  EXPECT_LE(kCalls * second - text.size(), 4096u);
}

// Processes that trace into one trace, each alone in the sandbox's settings, as level 2 names them.
class SharedTrace : public TracingTest {
 protected:
  static constexpr int kCalls = 2000;

  // Starts them at once, or one after another when their starts lie so far apart. Those that
  // overlap all trace half their calls before any traces the other half; those that do not each
  // trace alone.
  std::vector<pid_t> traceInChildren(int children, std::chrono::milliseconds apart,
                                     bool overlap = true) {
    // The children must each open the trace themselves, not inherit an open one. The level set
    // next does pass to them.
    TraceCloseLogFile();
    nkSetTraceLevel(2);
    int start[2] = {};
    int half[2] = {};
    EXPECT_EQ(pipe(start), 0);
    EXPECT_EQ(pipe(half), 0);
    // The pipes serve as gates, and nothing is written to them: read() returns when the last copy
    // of the write end is closed. A child first closes its own copy, or it would wait for itself.
    // For the second gate that means a child holds back the others until it has traced its first
    // half.
    const auto wait = [](int(&pipe)[2]) {
      char word = 0;
      close(pipe[1]);
      static_cast<void>(read(pipe[0], &word, 1));
    };
    // An end closed before the forks leaves its gate open from the start, so the children run as
    // soon as they exist.
    if (apart.count() != 0 || !overlap) close(start[1]);
    if (!overlap) close(half[1]);
    std::vector<pid_t> pids;
    for (int i = 0; i < children; ++i) {
      const pid_t child = fork();
      if (child == 0) {
        wait(start);
        for (int call = 0; call < kCalls / 2; ++call) traceFetch();
        wait(half);
        for (int call = 0; call < kCalls / 2; ++call) traceFetch();
        _exit(TraceCloseLogFile());
      }
      pids.push_back(child);
      if (!overlap) waitpid(child, nullptr, 0);
      std::this_thread::sleep_for(apart);
    }
    // Gives up the parent's write ends, on which the children that are still at a gate depend.
    for (int end : {start[0], start[1], half[0], half[1]}) close(end);
    for (const pid_t child : pids) waitpid(child, nullptr, 0);
    return pids;
  }

  // All the trace files, in the order of their names.
  std::string allFiles() const {
    std::string text;
    for (const std::string& name : sandbox_->list()) {
      if (name.starts_with("trace") && name.find("INFO") == std::string::npos) {
        text += readFile(*sandbox_ / name);
      }
    }
    return text;
  }

  // Must run in the parent, as getpid() here stands for the child's parent. The process part
  // follows the same rule of twenty characters as in the test of the levels.
  static std::string block(pid_t child, const std::string& header) {
    const std::string who = "\n" +
                            ("ppid=" + std::to_string(getpid()) + ":pid=" + std::to_string(child) +
                             ":" + std::string(20, ' '))
                                .substr(0, 20) +
                            " " + std::to_string(child) + ":" + thread();
    return who + header + who + "\tHSTMT               0x00000010\n";
  }
  static std::string enter(pid_t child) { return block(child, "\tENTER SQLFetch \n"); }
  static std::string exit(pid_t child) {
    return block(child, "\tEXIT  SQLFetch  with return code 0 (SQL_SUCCESS)\n");
  }
};

// Every block of every process is there once, and nothing else is.
TEST_F(SharedTrace, ProcessesAtOnceOrApartLoseNothingInAnyModeWithOrWithoutRotation) {
  // The ring must not come round, or blocks would be overwritten. Four children make 8,000 calls
  // of under 300 bytes each, which is about 140 files of 16 KB. The limit 999 also gives the
  // numbers three digits, so names sort in the order of writing.
  const std::string rotation =
      "\nODBCTraceMaxFileSize=16\nODBCTraceMaxNumFiles=999\nODBCTraceMemBuffSize=4";
  for (const char* mode :
       {"ODBCTraceFlush=0", "ODBCTraceFlush=1", "ODBCTraceFlush=2", "ODBCTraceMode=1"}) {
    for (const std::string& ring : {std::string(), rotation}) {
      for (const auto apart : {std::chrono::milliseconds(0), std::chrono::milliseconds(3)}) {
        configure(mode + ring);
        const std::vector<pid_t> children = traceInChildren(4, apart);
        const std::string all = allFiles();
        size_t size = 0;
        for (const pid_t child : children) {
          EXPECT_EQ(occurrences(all, enter(child)), size_t{kCalls})
              << mode << ring << ", " << apart.count() << " ms apart";
          EXPECT_EQ(occurrences(all, exit(child)), size_t{kCalls});
          size += kCalls * (enter(child).size() + exit(child).size());
        }
        // The counts show that nothing is missing; the total shows that there is no other text,
        // such as a torn or repeated piece.
        EXPECT_EQ(all.size(), size);
      }
    }
  }
}

TEST_F(SharedTrace, ProcessThatTracesAloneStartsTheTraceAfresh) {
  // The second child starts after the first has ended, so no other process is using the trace, and
  // what the first wrote is discarded.
  const std::vector<pid_t> children = traceInChildren(2, std::chrono::milliseconds(0), false);
  EXPECT_EQ(occurrences(sandbox_->trace(), enter(children[0])), 0u);
  EXPECT_EQ(occurrences(sandbox_->trace(), exit(children[1])), size_t{kCalls});
}

TEST_F(Trace, FreeTextNeedsALevel) {
  say(nkTraceEntry, "connect", "%d", 1);
  EXPECT_FALSE(std::filesystem::exists(*sandbox_ / "trace01.log"));

  nkSetTraceLevel(2);
  say(nkTraceEntry, "connect", nullptr);
  say(nkTraceData, nullptr, "%s=%d", "port", 5432);
  say(nkTraceExit, "connect", "done");
  nkTraceInit(7, "driver");
  // At level 2 free text has the process part in full, unlike the blocks of calls, where it is cut
  // to twenty characters.
  const std::string start = "\n" + processes() + thread() + " \t";
  EXPECT_EQ(trace(), start + "ENTER connect \n" + start + "       port=5432\n" + start +
                         "EXIT  connect done\n" + start +
                         "Generic Trace Init: Version 7 [driver]\n");

  nkSetTraceLevel(1);
  ProcessTextTrace("one");
  nkSetTraceLevel(5);
  ProcessTextTrace("five");
  EXPECT_THAT(trace(), MatchesRegex("\n" + kTime + " " + thread() + " \tone\n\n" + kTime + " " +
                                    processes() + thread() + " \tfive\n"));

  // An entry longer than the limit is cut, header included, to 2001 bytes, and still ends its
  // line.
  say(nkTraceData, "f", "%5000d", 1);
  EXPECT_EQ(trace().size(), 2001u);
  EXPECT_EQ(trace().back(), '\n');
}

TEST_F(Trace, DriverManagersAndDriversFindTheirCallsByPlainNames) {
  // dlsym finds these names just when they are exported with C linkage; a C++ function would have
  // a mangled name.
  for (const char* name :
       {"TraceOpenLogFile", "TraceCloseLogFile", "TraceReturn", "TraceVersion",
        "getFileVersionString", "nkTraceEntry", "nkTraceExit", "nkTraceData", "nkTraceInit",
        "nkSetTraceLevel", "getTraceOption", "nkSetAppUnicodeType", "ProcessTextTrace"}) {
    EXPECT_NE(dlsym(RTLD_DEFAULT, name), nullptr) << name;
  }
  const auto write =
      reinterpret_cast<void (*)(const char*)>(dlsym(RTLD_DEFAULT, "ProcessTextTrace"));
  ASSERT_NE(write, nullptr);
  nkSetTraceLevel(2);
  write("looked up");
  EXPECT_THAT(trace(), HasSubstr(" \tlooked up\n"));
}

TEST_F(Trace, SideFileIsNamedAfterTheConfiguredTrace) {
  const TempDirectory folder;
  std::filesystem::create_directory(folder / "a.b");
  // INFO goes before the last dot of the file's own name. A dot that starts the name begins no
  // extension, and a dot in the folder's name does not count.
  const std::pair<const char*, const char*> names[] = {
      {"x.trace.log", "x.traceINFO.log"}, {".trace", ".traceINFO"}, {"a.b/c", "a.b/cINFO"}};
  for (const auto& [traceFile, sideFile] : names) {
    configure("TraceFile=" + folder / traceFile);
    sqlGetInfo(nullptr, SQL_DBMS_VER);
    EXPECT_EQ(readFile(folder / sideFile),
              "SQLGetInfo failed with -2; SQLGetDiagRec failed with -2\n");
  }
}

}  // namespace
}  // namespace zu
