/*
 * Tests the ends of a stream that live in memory: sources and sinks over one block or several
 * chunks, the shared empty source, and MemFile. They are driven call by call and compared with
 * literals or a model string. The points at issue are where one value ends and the next begins,
 * who frees a block, and what is left after a refusal or a failed allocation.
 */
#include <gmock/gmock.h>

#include <cstring>
#include <thread>

#include "streams/memory_sink.h"
#include "streams/memory_source.h"
#include "support/error_capture.h"
#include "support/faults.h"
#include "support/stream_values.h"

namespace zu {
namespace {

using testing::ElementsAre;

TEST(MemorySink, DropsWhatDoesNotFitAndSaysSo) {
  // One byte more than the sink is told of, to show that it stops at 10. Of 6 + 6 bytes the last
  // two are dropped, and only truncated() tells, as the call still succeeds.
  std::string buffer(11, '.');
  ZuMemorySink sink(buffer.data(), 10);
  ASSERT_OK(sink.writeData("abcdef", 6, true));
  EXPECT_FALSE(sink.truncated());
  ASSERT_OK(sink.writeData("ghijkl", 6, false));
  EXPECT_EQ(buffer, "abcdefghij.");
  EXPECT_EQ(sink.written(), 10U);
  EXPECT_TRUE(sink.truncated());

  ASSERT_OK(sink.reset());
  EXPECT_EQ(sink.written(), 0U);
  EXPECT_FALSE(sink.truncated());
}

TEST(MemoryEnds, FreeOnlyTheBlocksThatTheyOwn) {
  const auto block = [](const char* text) {
    return std::strcpy(ramAllocArray<char>(32).release(), text);  // NOLINT
  };
  const RamPtr<char> lent(block("a lent block"));
  const test::ReleasedMemory released;
  {
    // The sink swaps its own block for a lent one, and the source does the reverse, so a block
    // must be freed both when it is replaced and when its owner goes.
    ZuMemorySink sink(block("the first of the sink"), 32, true);
    sink.setBuffer(lent.get(), 32);
    ZuMemorySource source(lent.get(), 32);
    source.setData(block("the last of the source"), 32, true);
  }
  EXPECT_TRUE(released.contains("the first of the sink"));
  EXPECT_TRUE(released.contains("the last of the source"));
  EXPECT_FALSE(released.contains("a lent block"));
}

TEST(MemorySource, CopiesInStepsButAlwaysLendsTheWholeBlock) {
  ZuMemorySource source("0123456789", 10);
  // Copies come in steps of 4, 4 and 2 bytes and then stop, while lending hands out the whole
  // block however far the copying got.
  EXPECT_EQ(test::copyOf(source, 4), "0123456789");
  EXPECT_EQ(test::copyOf(source, 4), "");
  EXPECT_THAT(test::piecesOf(source), ElementsAre("0123456789"));
  ASSERT_OK(source.reset());
  EXPECT_EQ(test::copyOf(source, 5), "0123456789");
}

// The thread sanitizer would see a write.
TEST(EmptyDataSource, ServesManyThreadsAtOnce) {
  const auto use = [] {
    ZuDataSource& source = *getEmptyDataSource();
    EXPECT_EQ(&source, &AnEmptyDataSource);
    EXPECT_OK(source.init());
    EXPECT_THAT(test::piecesOf(source), ElementsAre(""));
    EXPECT_OK(source.reset());
    EXPECT_EQ(test::copyOf(source, 4), "");
    source.freeMemory();
  };
  // Joined when it goes out of scope, so both threads can run the same calls at the same time.
  const std::jthread other(use);
  use();
}

TEST(MultiMemorySource, HandsOutItsChunksAndIgnoresEmptyPieces) {
  ZuMultiMemorySource source(4);
  for (const std::string_view piece : {"", "012", "", "3", "", "456789"}) {
    ASSERT_OK(source.append(piece.data(), piece.size()));
  }
  // The 10 bytes fill chunks of 4, 4 and 2, however they were cut when appended.
  EXPECT_EQ(source.contents().chunkCount(), 3U);
  EXPECT_THAT(test::piecesOf(source), ElementsAre("0123", "4567", "89"));
  EXPECT_THAT(test::piecesOf(source), ElementsAre(""));
  ASSERT_OK(source.reset());
  EXPECT_EQ(test::copyOf(source, 3), "0123456789");

  ASSERT_OK(source.init());
  ASSERT_OK(source.append("abcd", 4));
  EXPECT_THAT(test::piecesOf(source), ElementsAre("abcd"));
  ASSERT_OK(source.prepareToCache());
  EXPECT_EQ(source.contents().chunkCount(), 0U);
  EXPECT_THAT(test::piecesOf(source), ElementsAre(""));
}

TEST(MultiMemorySink, PartlyFilledBuffersLeaveNoGap) {
  test::Dice dice(1);
  for (const uint32_t chunkSize : {0, 1, 7, 64}) {
    ZuMultiMemorySink sink(chunkSize);
    ASSERT_OK(sink.writeData("the value before", 16, false));
    ASSERT_OK(sink.reset());
    std::string model;
    while (model.size() < 1000) {
      void* buffer = nullptr;
      uint32_t size = 0;
      bool more = false;
      ASSERT_OK(sink.getData(&buffer, &size, &more));
      ASSERT_TRUE(more);
      // A lent buffer may be left unused or only partly filled. The next bytes must still follow
      // straight on the last ones.
      const bool inPlace = dice.flip();
      const std::string piece = dice.bytes(dice.between(0, inPlace ? size : 100));
      if (inPlace) piece.copy(static_cast<char*>(buffer), piece.size());
      ASSERT_OK(inPlace ? sink.dataWritten(piece.size(), true)
                        : sink.writeData(piece.data(), piece.size(), true));
      model += piece;
    }
    EXPECT_EQ(test::contentsOf(sink.contents()), model);
  }
}

TEST(MemFile, ReadsAndPointsNoFurtherThanItsEnd) {
  MemFile file(4);
  ASSERT_OK(file.append("0123456789", 10));
  // The blocks are 0123, 4567 and 89. Reading crosses them and leaves the buffer alone past the
  // end, while a pointer reaches only to the end of its block: 3 bytes from offset 1, but 1 from
  // offset 7.
  const struct {
    uint32_t offset;
    std::string read, lent;
  } cases[] = {{1, "123456", "123"},
               {7, "789...", "7"},
               {8, "89....", "89"},
               {10, "......", ""},
               {99, "......", ""}};
  for (const auto& [offset, read, lent] : cases) {
    std::string buffer(6, '.');
    ASSERT_OK(file.read(offset, buffer.data(), 6));
    EXPECT_EQ(buffer, read);
    void* pointer = nullptr;
    uint32_t available = 0;
    ASSERT_OK(file.tmpPointer(offset, &pointer, &available, false));
    EXPECT_EQ(std::string_view(static_cast<char*>(pointer), available), lent);
    EXPECT_EQ(pointer == nullptr, lent.empty());
  }
}

TEST(MemFile, RefusesToGrowBeyond32Bits) {
  test::ErrorCapture errors;
  MemFile file(4);
  ASSERT_OK(file.append("01", 2));
  // 2 + 4294967294 is 2^32, one more than 32 bits hold. The refusal must come before any copying,
  // since the literal has no such number of bytes to read.
  EXPECT_FAILS(file.append("", UINT32_MAX - 1));
  EXPECT_THAT(errors.lastText(), testing::HasSubstr("4294967296"));
  EXPECT_EQ(test::contentsOf(file), "01");
}

TEST(MemFile, KeepsWhatFittedWhenMemoryRunsOut) {
  const std::string value = test::Dice(2).bytes(50);
  test::forEachFailingAllocation([&] {
    MemFile file(8);
    const ZuStatus status = file.append(value.data(), value.size());
    for (uint32_t i = 0; i < file.size(); ++i) {
      char byte = 0;
      EXPECT_OK(file.read(i, &byte, 1));
      EXPECT_EQ(byte, value[i]);
    }
    // A failed append may leave part of the value, but size() must count just the bytes that can
    // be read back, and the full size must mean success.
    EXPECT_EQ(file.size() == value.size(), succeeded(status));
    return status;
  });
}

}  // namespace
}  // namespace zu
