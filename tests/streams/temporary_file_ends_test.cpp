/*
 * Tests a sink that keeps a value in a buffer and turns to a temporary file once the value
 * outgrows it, and the source that reads such a value back. Values go in by copying or in place,
 * pass over through getDataSource or are appended to the source directly, and must come out the
 * same whether lent or copied. After each test no file or descriptor may be left.
 */
#include <gmock/gmock.h>

#include <numeric>

#include "streams/temporary_file_sink.h"
#include "streams/temporary_file_source.h"
#include "support/error_capture.h"
#include "support/faults.h"
#include "support/sandbox.h"
#include "support/stream_values.h"

namespace zu {
namespace {

using testing::ElementsAre;

class TemporaryFileEnds : public testing::Test {
 protected:
  void TearDown() override {
    EXPECT_THAT(folder_.list(), testing::IsEmpty());
    EXPECT_EQ(openFiles(), 0U);
  }

  // Counted from the start of the fixture. A count below that would wrap to a huge number, which
  // fails the comparisons too.
  size_t openFiles() const { return test::openDescriptorCount() - descriptors_; }

  // In random pieces, some copied and some written in place.
  void fill(ZuTmpFileSink& sink, std::string_view value) {
    // Runs once even for an empty value, and says each time that more follows, so ending the value
    // is left to the caller.
    do {
      void* buffer = nullptr;
      uint32_t size = 3 * sink.bufferSize();
      bool moreBuffers = false;
      const bool inPlace = dice_.flip();
      if (inPlace) {
        ASSERT_OK(sink.getData(&buffer, &size, &moreBuffers));
      }
      const std::string_view piece = value.substr(0, dice_.between(0, size));
      value.remove_prefix(piece.size());
      if (inPlace) piece.copy(static_cast<char*>(buffer), piece.size());
      ASSERT_OK(inPlace ? sink.dataWritten(piece.size(), true)
                        : sink.writeData(piece.data(), piece.size(), true));
    } while (!value.empty());
  }

  static void expectValue(ZuTmpFileSource& source, const std::string& value, uint32_t capacity) {
    const std::vector<std::string> pieces = test::piecesOf(source);
    EXPECT_EQ(std::accumulate(pieces.begin(), pieces.end(), std::string()), value);
    ASSERT_OK(source.reset());
    EXPECT_EQ(test::copyOf(source, capacity), value);
  }

  test::ErrorCapture errors_;
  test::TempDirectory folder_;
  test::ScopedVariable place_{"ZU_TMPDIR", folder_.path()};
  size_t descriptors_ = test::openDescriptorCount();
  test::Dice dice_{1};
};

TEST_F(TemporaryFileEnds, LongValueComesBackBlockByBlock) {
  const std::string value = dice_.bytes(250);
  ZuTmpFileSink sink(100);
  ZuTmpFileSource source;
  ASSERT_OK(sink.writeData(value.data(), 250, false));
  ASSERT_OK(sink.getDataSource(&source));
  EXPECT_THAT(test::piecesOf(source),
              ElementsAre(value.substr(0, 100), value.substr(100, 100), value.substr(200)));
  EXPECT_THAT(test::piecesOf(source), ElementsAre(""));
  // Sink and source share one descriptor. The source can drop the value and be given it again, as
  // the sink still holds it.
  EXPECT_EQ(openFiles(), 1U);

  source.freeMemory();
  EXPECT_EQ(source.total(), 0U);
  ASSERT_OK(sink.getDataSource(&source));
  EXPECT_EQ(test::copyOf(source, 50), value);

  ASSERT_OK(sink.prepareToCache());
  EXPECT_EQ(openFiles(), 0U);
}

TEST_F(TemporaryFileEnds, ValueThatFitsTheBufferNeedsNoFile) {
  const std::string value = dice_.bytes(100);
  ZuTmpFileSink sink(100);
  ZuTmpFileSource source;
  ASSERT_OK(sink.writeData(value.data(), 100, false));
  ASSERT_OK(sink.getDataSource(&source));
  EXPECT_THAT(test::piecesOf(source), ElementsAre(value));
  EXPECT_EQ(openFiles(), 0U);
}

TEST_F(TemporaryFileEnds, SinkKeepsValueAfterValueHoweverTheyAreWritten) {
  for (const uint32_t bufferSize : {0, 1, 5, 16}) {
    ZuTmpFileSink sink(bufferSize);
    ZuTmpFileSource source;
    for (int round = 0; round < 200; ++round) {
      const std::string value = dice_.bytes(dice_.between(0, 70));
      ASSERT_OK(round % 10 == 0 ? sink.prepareToCache() : sink.reset());
      fill(sink, value);
      // The closing call is optional: getDataSource must hand over the whole value without it too.
      if (dice_.flip()) {
        ASSERT_OK(sink.writeData(nullptr, 0, false));
      }
      ASSERT_OK(sink.getDataSource(&source));
      ASSERT_NO_FATAL_FAILURE(expectValue(source, value, dice_.between(1, 40)));
    }
  }
}

TEST_F(TemporaryFileEnds, SourceCanBeAppendedToBeforeAndAfterItIsRead) {
  ZuTmpFileSource source(16);
  std::string value;
  for (int round = 0; round < 300; ++round) {
    if (dice_.between(0, 4) == 0) {
      source.resetForAppend();
      value.clear();
    }
    const std::string piece = dice_.bytes(dice_.between(0, 40));
    ASSERT_OK(source.append(piece.data(), piece.size()));
    value += piece;
    // Skipped rounds let pieces pile up unread. In the others done() comes before reading, and the
    // next append must go on at the end of the value, wherever the reading stopped.
    if (dice_.flip()) continue;
    ASSERT_OK(source.done());
    expectValue(source, value, dice_.between(1, 40));
  }
}

TEST_F(TemporaryFileEnds, FullDiskFailsWhereverItStrikes) {
  const std::string value = dice_.bytes(50);
  for (const size_t room : {0, 20, 49}) {
    {
      // Ends with its block, before the second disk is set up.
      const test::FullDisk disk(room);
      ZuTmpFileSink sink(16);
      EXPECT_FAILS(sink.writeData(value.data(), 50, false));
    }
    const test::FullDisk disk(room);
    ZuTmpFileSource source(16);
    // The source may hold the last bytes in its buffer until done(), so either call may be the one
    // to fail. After a failed append done() is not called, and one DiskFull each is expected from
    // sink and source.
    EXPECT_TRUE(failed(source.append(value.data(), 50)) || failed(source.done()));
    EXPECT_THAT(errors_.take(), ElementsAre(Message::DiskFull, Message::DiskFull));
  }
}

TEST_F(TemporaryFileEnds, TotalBeyond32BitsIsRefused) {
  ZuTmpFileSink sink(16);
  ASSERT_OK(sink.writeData("01", 2, true));
  // 2 + 4294967294 is 2^32, too much for a 32-bit total. Both ways of writing must refuse it and
  // leave the total at 2.
  EXPECT_FAILS(sink.writeData("", UINT32_MAX - 1, true));
  EXPECT_FAILS(sink.dataWritten(UINT32_MAX - 1, true));
  EXPECT_THAT(errors_.take(), ElementsAre(Message::NumberOutOfRange, Message::NumberOutOfRange));
  EXPECT_EQ(sink.total(), 2U);
}

}  // namespace
}  // namespace zu
