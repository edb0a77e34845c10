/*
 * Tests the trace writers below the entry points: they are opened with a string of settings, given
 * text, flushed and closed, and the numbered files or the memory are then compared with what
 * should be there. The sizes in the settings are in KB, and many texts are chosen to just fit or
 * just exceed 1024 bytes. A file is read at the exact step under test, since whether text has left
 * the writer by then depends on the flush mode and the kind of writer.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "support/error_capture.h"
#include "support/faults.h"
#include "support/sandbox.h"
#include "tracer/writers/memory_file_tracing.h"
#include "tracer/writers/tracing_manager.h"

namespace zu {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::EndsWith;

// Gives each test an empty folder and catches the errors that the writers post. With the default
// name "t", the first file is t01.log, or t1.log where the number of files is set with a single
// digit.
class TraceWriters : public testing::Test {
 protected:
  ZuStatus open(ZuTracing& writer, const std::string& settings, const std::string& name = "t") {
    return writer.open((settings + ";TraceFile=" + folder_ / name).c_str());
  }

  static ZuStatus write(ZuTracing& writer, const std::string& text) {
    return writer.write(text.data(), text.size());
  }

  std::string file(const std::string& name = "t01.log") { return readFile(folder_ / name); }

  ErrorCapture errors_;
  TempDirectory folder_;
};

TEST_F(TraceWriters, ModeChoosesTheWriter) {
  using Writer = std::unique_ptr<ZuTracing>;
  // The caller owns the writer that getTracing returns, so it goes straight into a unique_ptr.
  const auto make = [](const char* settings) { return Writer(ZuTracingMgr::getTracing(settings)); };
  EXPECT_TRUE(dynamic_cast<ZuFileTracing*>(make("ODBCTraceMode=0").get()));
  EXPECT_TRUE(dynamic_cast<ZuMemFileTracing*>(make("a=b;ODBCTraceMode=1").get()));
  EXPECT_TRUE(dynamic_cast<ZuMemoryTracing*>(make("odbctracemode=2").get()));
  // A missing mode counts as an unknown one, while text that is no number has an error of its own.
  // The order of the errors below follows the order of these settings.
  for (const char* settings : {"ODBCTraceMode=3", "", "ODBCTraceMode=x"}) {
    EXPECT_EQ(make(settings), nullptr);
  }
  EXPECT_THAT(errors_.numbers(), ElementsAre(Message::UnknownTraceMode, Message::UnknownTraceMode,
                                             Message::NotANumber));
}

TEST_F(TraceWriters, NumberGoesBeforeTheFirstDot) {
  ZuFileTracing writer;
  for (const char* name : {"SQL.LOG", "a.b.c", "trace", "x.abcd"}) {
    ASSERT_OK(open(writer, "", name));
  }
  ASSERT_OK(open(writer, "ODBCTraceMaxNumFiles=005", "y"));
  // Without an extension the file gets .log. A longer one is cut to three characters, and what
  // follows a second dot is dropped. The number has as many digits as the setting is written with,
  // so 005 gives 001.
  EXPECT_THAT(folder_.list(),
              ElementsAre("SQL01.LOG", "a01.b", "trace01.log", "x01.abc", "y001.log"));
}

TEST_F(TraceWriters, FilesRotateBeforeAWriteThatDoesNotFit) {
  ZuFileTracing writer;
  ASSERT_OK(open(writer, "ODBCTraceMaxFileSize=1;ODBCTraceMaxNumFiles=3"));
  const std::string half(512, 'h');
  const std::string huge(100'000, 'x');
  // The huge text does not fit behind "lost" and goes whole into the second file, though it
  // exceeds the limit by itself. The two halves fill the third to exactly 1024 bytes, so "again"
  // comes round to the first file and replaces "lost".
  for (const std::string& text : {std::string("lost"), huge, half, half, std::string("again")}) {
    ASSERT_OK(write(writer, text));
  }
  ASSERT_OK(writer.close());
  EXPECT_EQ(file("t1.log"), "again");
  EXPECT_EQ(file("t2.log"), huge);
  EXPECT_EQ(file("t3.log"), half + half);
}

// Two writers of one trace are as two processes: each holds a lock on the file it writes.
TEST_F(TraceWriters, WritersOfOneTraceShareItsRing) {
  const std::string settings = "ODBCTraceMaxFileSize=1;ODBCTraceMaxNumFiles=5;ODBCTraceFlush=1";
  const auto text = [](char letter, size_t length) { return std::string(length, letter); };
  ZuFileTracing first;
  ZuFileTracing second;
  const auto writeBlock = [&](ZuFileTracing& writer, const std::string& block) {
    ASSERT_OK(write(writer, block));
    ASSERT_OK(writer.flush());
  };
  ASSERT_OK(open(first, settings));
  writeBlock(first, text('a', 300));
  ASSERT_OK(open(second, settings));
  writeBlock(second, text('b', 300));
  EXPECT_EQ(file("t1.log"), text('a', 300) + text('b', 300));

  // Each steps on when the file is full with what both wrote, and the second joins the first.
  writeBlock(first, text('c', 500));
  writeBlock(second, text('d', 500));
  EXPECT_EQ(file("t2.log"), text('c', 500) + text('d', 500));

  // The second leaves the third file as the first wrote it after the second came to the trace.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  writeBlock(first, text('e', 800));
  // Once closed, the first writer holds no lock on the third file, yet its text must stay. As 800
  // + 800 bytes do not fit in one file, the second writer goes on to the fourth.
  ASSERT_OK(first.close());
  writeBlock(second, text('f', 800));
  ASSERT_OK(second.close());
  EXPECT_EQ(file("t3.log"), text('e', 800));
  EXPECT_EQ(file("t4.log"), text('f', 800));

  // One that writes the trace alone starts it afresh.
  ZuFileTracing third;
  ASSERT_OK(open(third, settings));
  writeBlock(third, "g");
  ASSERT_OK(third.close());
  EXPECT_EQ(file("t1.log"), "g");
}

TEST_F(TraceWriters, FlushModeSaysWhenTextReachesTheFile) {
  // What the file holds after the write, a bar, and what it holds after the flush, for modes 0, 1
  // and 2.
  const char* expected[] = {"|", "|a", "a|a"};
  for (int mode = 0; mode < 3; ++mode) {
    ZuFileTracing writer;
    ASSERT_OK(open(writer, "ODBCTraceFlush=" + std::to_string(mode)));
    ASSERT_OK(write(writer, "a"));
    const std::string afterWrite = file();
    ASSERT_OK(writer.flush());
    EXPECT_EQ(afterWrite + "|" + file(), expected[mode]);
  }
}

TEST_F(TraceWriters, FileErrorsSayWhatIsWrong) {
  ZuFileTracing writer;
  EXPECT_FAILS(writer.open("ODBCTraceFlush=1"));
  EXPECT_EQ(errors_.lastText(), "System error 0. No trace file");

  const std::string longName(1023, '/');
  EXPECT_FAILS(writer.open(("TraceFile=" + longName).c_str()));
  EXPECT_THAT(errors_.lastText(), EndsWith(" Trace file too long: " + longName));

  // A folder takes the place of the second file. With a size of 0 the first write already rotates
  // and so fails to open it; later writes succeed, but their text is dropped.
  std::filesystem::create_directory(folder_ / "t02.log");
  ASSERT_OK(open(writer, "ODBCTraceMaxFileSize=0"));
  EXPECT_FAILS(write(writer, "rotates"));
  EXPECT_EQ(errors_.lastText(),
            "System error " + std::to_string(EISDIR) + "." + folder_ / "t02.log");
  EXPECT_OK(write(writer, "dropped"));
}

TEST_F(TraceWriters, MemoryStartsAgainWhenAWriteDoesNotFit) {
  ZuMemoryTracing writer;
  EXPECT_OK(write(writer, "not open"));
  ASSERT_OK(writer.open("ODBCTraceMemBuffSize=1"));
  ASSERT_OK(write(writer, std::string(600, 'a')));
  ASSERT_OK(write(writer, std::string(500, 'b')));
  EXPECT_EQ(writer.contents(), std::string(500, 'b'));
  // Of a text longer than the whole buffer the end is kept: the last 1024 of 1029 bytes, without
  // "start".
  ASSERT_OK(write(writer, "start" + std::string(1024, 'c')));
  EXPECT_EQ(writer.contents(), std::string(1024, 'c'));

  EXPECT_FAILS(writer.open("ODBCTraceMemBuffSize=4194303"));
  EXPECT_TRUE(errors_.outOfMemory());
}

TEST_F(TraceWriters, MemoryReachesTheFilesWhenFullAndOnClose) {
  ZuMemFileTracing writer;
  // Flush mode 2 has no effect while text is held in memory: neither the write nor the flush below
  // reaches the file.
  ASSERT_OK(open(writer, "ODBCTraceMemBuffSize=1;ODBCTraceFlush=2"));
  ASSERT_OK(write(writer, "first"));
  ASSERT_OK(writer.flush());
  EXPECT_EQ(file(), "");
  // The 5 bytes already held are written out first, then two full buffers of 1024 bytes, and
  // "rest" stays in memory until the close.
  ASSERT_OK(write(writer, std::string(2048, 'x') + "rest"));
  EXPECT_EQ(file(), "first" + std::string(2048, 'x'));
  ASSERT_OK(writer.close());
  EXPECT_THAT(file(), EndsWith("xrest"));

  ASSERT_OK(open(writer, "ODBCTraceMemBuffSize=0"));
  ASSERT_OK(write(writer, "straight"));
  EXPECT_EQ(file(), "straight");
}

TEST_F(TraceWriters, FullDiskLosesTheBufferButNotWhatFollows) {
  ZuMemFileTracing writer;
  ASSERT_OK(open(writer, "ODBCTraceMemBuffSize=1"));
  // Fills the buffer exactly, so nothing is written until the next text needs room. That happens
  // on the full disk and costs both the buffer and "lost", but the writer starts again with an
  // empty buffer.
  ASSERT_OK(write(writer, std::string(1024, 'x')));
  {
    const FullDisk disk;
    EXPECT_FAILS(write(writer, "lost"));
  }
  ASSERT_OK(write(writer, "kept"));
  ASSERT_OK(writer.close());
  EXPECT_EQ(file(), "kept");
}

}  // namespace
}  // namespace zu
