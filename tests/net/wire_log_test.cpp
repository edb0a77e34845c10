/*
 * Checks the log that a pipe keeps of its traffic: a test picks a mode, dump flags and a
 * destination, sends bytes through logDataStream or over a real connection, and compares the exact
 * text. That text comes back either from a numbered file or from a trace writer that collects it
 * in memory. The pipe tests run inside a temporary directory, because the log creates its files in
 * the current one. The last test compares ZuEbcdicToAscii with the converter of ICU.
 */
#include <sys/stat.h>
#include <unicode/ucnv.h>

#include <filesystem>

#include "net/pipe_fixture.h"
#include "net/tcp_pipe.h"
#include "support/faults.h"

namespace zu {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::MatchesRegex;

struct Transcript : ZuTracing {
  ZuStatus open(const char*) override { return ZuStatus::Success; }
  ZuStatus close() override { return ZuStatus::Success; }
  ZuStatus write(const char* piece, size_t length) override {
    text.append(piece, length);
    return ZuStatus::Success;
  }
  // Flushes leave a mark in the text, so a test also sees where and how often the log flushes.
  ZuStatus flush() override { return write("<flush>", 7); }

  std::string text;
};

class WireLogTest : public PipeTest {
 protected:
  WireLogTest() { std::filesystem::current_path(folder.path()); }
  ~WireLogTest() override { std::filesystem::current_path(previous_); }

  // Read while the members are initialized, before the constructor body changes the directory. The
  // destructor body goes back before folder is destroyed.
  std::filesystem::path previous_ = std::filesystem::current_path();
  TempDirectory folder;
  ZuTCPIP pipe;
};

const std::string kHeader = "HEX\t\t\t\t\t\t\tASCII\t\t\t\t\tEBCDIC\n";

TEST_F(WireLogTest, DumpIsTheSameInTheFileAndThroughAWriter) {
  // The explicit length keeps the leading NUL, and the split literal stops \x89 from taking the
  // letters after it as hex digits. A row holds 16 bytes, so the 17th, 5A, gets a second row,
  // padded for 15 missing bytes: 45 blanks of hex and 30 in each text column.
  const std::string data(
      "\x00\x1F \x7F\x80\xC8\x89"
      "abcdefghiZ",
      17);
  const std::string expected = "Reading 17 bytes (requested 99)\n" + kHeader +
                               "00 1F 20 7F 80 C8 89 61 62 63 64 65 66 67 68 69 \t"
                               ". .   \x7F . . . a b c d e f g h i \t"
                               ". . . \" . H i / . . . . . . . . \n"
                               "5A " +
                               std::string(45, ' ') + "\tZ " + std::string(30, ' ') + "\t! " +
                               std::string(30, ' ') + "\n\n";
  Transcript writer;
  // Without a writer the log goes to the file, which the second round must leave as it was.
  for (ZuTracing* destination : std::vector<ZuTracing*>{nullptr, &writer}) {
    pipe.setTraceWriter(destination);
    ASSERT_OK(pipe.setLogging(LogMode::On));
    EXPECT_OK(pipe.logDataStream(bytesOf(data), data.size(), WireEvent::Received, 99));
  }
  EXPECT_EQ(readFile(folder / "0.out"), expected);
  EXPECT_EQ(writer.text, expected + "<flush>");
}

TEST_F(WireLogTest, ModeAndFlagsChooseTheDumps) {
  // Even no data gives a header and a blank line. The flush belongs to the dump; event lines alone
  // cause none.
  const std::string dump = kHeader + "\n<flush>";
  const std::string sent = "Sending 0 bytes\n";
  const std::string received = "Reading 0 bytes (requested 0)\n";
  const std::tuple<LogMode, DumpFlag, std::string> cases[] = {
      {LogMode::EventsOnly, DumpFlag::None, sent + received},
      {LogMode::On, DumpFlag::SkipSent, sent + received + dump},
      {LogMode::On, DumpFlag::SkipReceived, sent + dump + received},
  };
  for (const auto& [mode, flags, expected] : cases) {
    Transcript writer;
    pipe.setTraceWriter(&writer);
    pipe.setDumpFlags(flags);
    ASSERT_OK(pipe.setLogging(mode));
    EXPECT_OK(pipe.logDataStream(nullptr, 0, WireEvent::Sending, 0));
    EXPECT_OK(pipe.logDataStream(nullptr, 0, WireEvent::Received, 0));
    EXPECT_EQ(writer.text, expected);
  }
}

TEST_F(WireLogTest, FileIsNewAndPrivateAndFollowsTheConnection) {
  // Both names are occupied, the second by a link to a file that does not exist. Following the
  // link would create "planted", which the directory list below would show.
  folder.write("0.out", "taken");
  std::filesystem::create_symlink(folder / "planted", folder / "1.out");
  // Logging starts before the connection opens, since opening writes the two buffer lines that the
  // file must begin with.
  ASSERT_OK(pipe.setLogging(LogMode::EventsOnly));
  const Listener server;
  pipe.tcpOptions().receiveBufferMinimum = 7;
  ASSERT_EQ(open(pipe, server), ZuNetStatus::Ok);
  ZuTCPIP heir(&pipe);
  const PeerSocket client = server.accept();
  client.send("pong");
  EXPECT_EQ(write(heir, "ping!"), ZuNetStatus::Ok);
  EXPECT_EQ(read(heir, 4), "pong");

  EXPECT_THAT(folder.list(), ElementsAre("0.out", "1.out", "2.out"));
  using std::filesystem::perms;
  EXPECT_EQ(std::filesystem::status("2.out").permissions(), perms::owner_read | perms::owner_write);
  EXPECT_THAT(readFile("2.out"),
              MatchesRegex("7 desired, SO_RCVBUF is [0-9]+, \n0 desired. SO_SNDBUF is [0-9]+\n"
                           "Sending 5 bytes\nReading 4 bytes \\(requested 4\\)\n"));
}

TEST_F(WireLogTest, FullDiskIsReportedOnceAndTheDataStillGoes) {
  const Listener server;
  ASSERT_EQ(open(pipe, server), ZuNetStatus::Ok);
  ASSERT_OK(pipe.setLogging(LogMode::On));
  const FullDisk disk;
  EXPECT_EQ(write(pipe, pattern(500)), ZuNetStatus::Ok);
  EXPECT_EQ(server.accept().receive(500), pattern(500));
  EXPECT_THAT(errors.take(), ElementsAre(Message::DiskFull));
}

TEST(Ebcdic, AgreesWithIcuWhereItHasACharacter) {
  int mapped = 0;
  for (int code = 0; code <= UINT8_MAX; ++code) {
    const char ours = ZuEbcdicToAscii(code);
    // '.' is the answer for a code without a character, so those codes are left out, and with them
    // 0x4B, the full stop itself. 0xB9 is checked on its own below.
    if (ours == '.' || code == 0xB9) continue;
    const char byte = static_cast<char>(code);
    char icu[4] = {};
    UErrorCode error = U_ZERO_ERROR;
    ucnv_convert("US-ASCII", "ibm-37", icu, sizeof icu, &byte, 1, &error);
    EXPECT_EQ(ours, icu[0]) << code;
    ++mapped;
  }
  // Without this count, a table that answered '.' for every code would pass.
  EXPECT_EQ(mapped, 86);
  EXPECT_EQ(ZuEbcdicToAscii(0xB9), '`');
}

}  // namespace
}  // namespace zu
