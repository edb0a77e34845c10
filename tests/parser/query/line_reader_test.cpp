/*
 * Exercises a reader that hands out a file line by line from a small buffer. The fixture writes
 * the content to a temporary file, opens it with a given capacity and turns what is read into one
 * string, in which the marks + and | show where pieces and lines end. The tests cover the
 * splitting of long lines, going back, descrambling and the errors without a file.
 */
#include "parser/query/line_reader.h"

#include <gmock/gmock.h>

#include <string>

#include "support/error_capture.h"
#include "support/sandbox.h"

namespace zu {
namespace {

class LineReader : public testing::Test {
 protected:
  void open(std::string_view content, uint32_t capacity) {
    ASSERT_OK(reader_.openFile(directory_.write("lines", content).c_str(), capacity));
  }

  std::string next() {
    ZuSubString line;
    EXPECT_OK(reader_.getNextLine(line));
    return std::string(line);
  }

  // With a + after each incomplete piece, and a | after each line.
  std::string rest() {
    std::string text;
    // atEnd turns true with the read that finds nothing, not with the last line, so it is asked
    // after the read and the empty result is dropped.
    for (std::string line = next(); !reader_.atEnd(); line = next()) {
      text += line + (reader_.isLineComplete() ? '|' : '+');
    }
    return text;
  }

  // Members are destroyed in reverse order, so the reader goes before the directory that holds its
  // file.
  test::ErrorCapture errors_;
  test::TempDirectory directory_;
  ZuFileByLine reader_;
};

TEST_F(LineReader, GivesLinesAndThePiecesOfLongOnes) {
  // With a capacity of 10, a line that fits together with its terminator comes whole:
  // "123456789\n" has exactly 10 bytes. Otherwise pieces of 6 come first, so 18 digits give 6, 6
  // and then 6 with the terminator. A last line without a terminator still counts as complete.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"one\r\n\ntwo\nthree", "one\r\n|\n|two\n|three|"},
      {"123456789\n", "123456789\n|"},
      {"1234567890", "123456+7890|"},
      {"a\n123456789012345678\nb\n", "a\n|123456+789012+345678\n|b\n|"},
  };
  for (const auto& [content, expected] : cases) {
    open(content, 10);
    EXPECT_EQ(rest(), expected);
    EXPECT_EQ(next(), "");
    EXPECT_TRUE(reader_.atEnd());
  }
}

TEST_F(LineReader, GoesBackWithinAndBeyondItsBuffer) {
  // The lines start at offsets 0, 4, 8, 11 and 12, and the file ends at 18.
  open("one\ntwo\n \t\n\nthree\n", 10);
  reader_.setKeepTerminator(false);
  next();
  EXPECT_EQ(next(), "two");
  reader_.ungetLine();
  // Line two was the furthest one read, so giving it back lowers the mark to its start.
  EXPECT_EQ(reader_.highWaterOffset(), 4u);
  EXPECT_EQ(next(), "two");

  ZuSubString line;
  ASSERT_OK(reader_.getNextNonBlankLine(line));
  EXPECT_EQ(line.view(), "three");
  EXPECT_EQ(reader_.lineOffset(), 12u);

  // Offsets 4 to 18 span 14 bytes, more than the buffer of 10 can hold, so this must read the file
  // again.
  reader_.setNextLineOffset(4);
  EXPECT_EQ(next(), "two");
  reader_.ungetLine();
  // The line given back lies below the furthest point reached, so the mark stays at the end of
  // three.
  EXPECT_EQ(reader_.highWaterOffset(), 18u);
  EXPECT_EQ(rest(), "two| \t||three|");
}

TEST_F(LineReader, DescramblesALineAsOftenAsItIsRead) {
  // The bytes are the complements of a, b and c, for example 0xFF - 0x61 = 0x9E, while line feeds
  // are stored as they are. Complementing twice restores the input, so a line given back and
  // descrambled again in the buffer would come out scrambled.
  open("\x9E\x9D\n\x9C\n", 10);
  reader_.setScrambleMethod(ScrambleMethod::ComplementKeepingLines);
  EXPECT_EQ(next(), "ab\n");
  reader_.ungetLine();
  EXPECT_EQ(rest(), "ab\n|c\n|");
}

TEST_F(LineReader, FailsWithoutAFile) {
  open("one\ntwo\n", 10);
  next();
  ASSERT_OK(reader_.closeFile());
  ZuSubString line;
  EXPECT_FAILS(reader_.getNextLine(line));
  EXPECT_FAILS(reader_.openFile((directory_ / "missing").c_str(), 10));
  EXPECT_THAT(errors_.take(),
              testing::ElementsAre(Message::BadFileDescriptor, Message::FileNotFound));
}

}  // namespace
}  // namespace zu
