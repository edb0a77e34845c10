/*
 * Drives a ZuTmpFile with a two-block cache through allocation, transfers and failures, and
 * compares what comes back with what was put in. The fixture points ZU_TMPDIR at a folder of its
 * own, so a test can list that folder to learn whether the store has spilled to disk. Space is
 * normally claimed with find() or getContiguousSpace() and then written and read at the offset
 * returned, though writes also work at offsets that were never claimed.
 */
#include "foundation/storage/temporary_store.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "foundation/text/string.h"
#include "support/error_capture.h"
#include "support/faults.h"
#include "support/sandbox.h"

namespace zu {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr uint32_t kBlock = ZuTmpFile::kBlockSize;
constexpr uint16_t kTwoBlocks = 2 * kBlock;

class TemporaryStore : public testing::Test {
 protected:
  uint32_t find(uint32_t length) {
    uint32_t offset = 0;
    EXPECT_OK(store_.tmpFindSpace(length, &offset));
    return offset;
  }

  ZuStatus write(uint32_t offset, const std::string& bytes) {
    return store_.writeHuge(offset, bytes.data(), bytes.size());
  }

  std::string read(uint32_t offset, uint32_t length) {
    // The filler shows up if the store leaves bytes untouched where zeros are expected.
    std::string bytes(length, '?');
    EXPECT_OK(store_.readHuge(offset, bytes.data(), length));
    return bytes;
  }

  std::string randomBytes(size_t length) {
    std::string bytes(length, 0);
    for (char& byte : bytes) byte = static_cast<char>(random_());
    return bytes;
  }

  test::ErrorCapture errors_;
  test::TempDirectory folder_;
  // Declaration order matters here: the variable needs the folder's path, and the store, being
  // last, is destroyed first, while its folder still exists.
  test::ScopedVariable variable_{"ZU_TMPDIR", folder_.path()};
  // The fixed seed makes a failing sequence repeatable.
  std::mt19937 random_{1};
  ZuTmpFile store_{kTwoBlocks};
};

TEST_F(TemporaryStore, ContiguousSpaceIsAlignedAndStaysInOneBlockIfItCan) {
  // Free space begins at 1 and is rounded up to 4, so ten bytes end at 14. Another 2040 would
  // cross the end of a 2048-byte block and move to the next one, where 8 more fit exactly. 5000
  // bytes fit in no block and start on a fresh one.
  EXPECT_EQ(store_.getContiguousSpace(10), 4);
  EXPECT_EQ(store_.getContiguousSpace(2040), kBlock);
  EXPECT_EQ(store_.getContiguousSpace(8), kBlock + 2040);
  EXPECT_EQ(store_.getContiguousSpace(1), 2 * kBlock);
  EXPECT_EQ(store_.getContiguousSpace(5000), 3 * kBlock);
  EXPECT_EQ(store_.endOffset(), 3 * kBlock + 5000);
}

TEST_F(TemporaryStore, FreedSpaceIsReusedFirstFitUnlessItIsSmall) {
  ASSERT_EQ(find(10000), 1);
  // The 255 bytes at 100 are too few to be remembered; 256 are enough. Pieces are searched by
  // offset, not in the order of release.
  store_.tmpFreeSpace(100, 255);
  store_.tmpFreeSpace(2000, 400);
  store_.tmpFreeSpace(1000, 256);
  // Taking 100 of 256 leaves 156, which is dropped, so the next request goes to 2000. There 300
  // bytes remain: too few for 301, which goes to the end, but an exact fit for 300.
  EXPECT_EQ(find(100), 1000);  // and the rest of it
  EXPECT_EQ(find(100), 2000);
  EXPECT_EQ(find(301), 10001);
  EXPECT_EQ(find(300), 2100);
  EXPECT_EQ(find(1), 10302);
}

TEST_F(TemporaryStore, FreedNeighboursJoinAndLowerTheEnd) {
  ASSERT_EQ(find(10000), 1);
  // The piece at 2000 closes the gap between its neighbours, giving 3000 bytes from 1000 on.
  for (const uint32_t offset : {1000, 3000, 2000, 8000}) store_.tmpFreeSpace(offset, 1000);
  EXPECT_EQ(find(3000), 1000);
  // Bytes 9000 to 10000 touch the end at 10001 and the free piece at 8000, so the end drops to
  // 8000 instead of 9000.
  store_.tmpFreeSpace(9000, 1001);
  EXPECT_EQ(store_.endOffset(), 8000);

  EXPECT_EQ(find(ZuTmpFile::kAllTheRest), 8000);
  EXPECT_EQ(store_.endOffset(), UINT32_MAX);
  store_.tmpFreeSpace(9000, 1000);
  // Releasing the rest must swallow the piece freed at 9000; left in the list, it would be handed
  // out before 8000.
  store_.tmpFreeSpace(8000, ZuTmpFile::kAllTheRest);
  EXPECT_EQ(find(1000), 8000);
  EXPECT_EQ(find(1000), 9000);
}

TEST_F(TemporaryStore, SpaceBeyondTheLastOffsetIsRefused) {
  // Writing five bytes moves the end to 5, so the next claim ends at UINT32_MAX - 100. Exactly 100
  // bytes remain, and 101 are refused.
  ASSERT_OK(write(0, "first"));
  find(UINT32_MAX - 105);
  uint32_t offset = 0;
  char bytes[200] = {};
  EXPECT_FAILS(store_.tmpFindSpace(101, &offset));
  // Rounding the start up to a multiple of 4 costs one byte, so even 100 do not fit. Zero is the
  // failure value, as offset 0 is never handed out.
  EXPECT_EQ(store_.getContiguousSpace(100), 0);
  EXPECT_FAILS(store_.tmpWrite(UINT32_MAX - 100, bytes, sizeof bytes));
  EXPECT_FAILS(store_.tmpRead(UINT32_MAX - 100, bytes, sizeof bytes));
  EXPECT_EQ(errors_.take(), std::vector(4, Message::TemporaryStoreFull));

  ASSERT_OK(write(find(100), std::string(100, 'z')));
  EXPECT_EQ(read(UINT32_MAX - 1, 1), "z");
  // An offset that wrapped around would have overwritten the start.
  EXPECT_EQ(read(0, 5), "first");
}

TEST_F(TemporaryStore, BehavesAsAnArrayOfBytes) {
  // The sizes include no cache at all and one that is not a whole number of blocks.
  for (const uint16_t cacheSize : {0, 8192, 20000, 32768}) {
    ZuTmpFile store(cacheSize, Locking::Off);
    std::string model(100'000, 0);
    for (int step = 0; step < 600; ++step) {
      // Every fourth step may span several blocks; the others mostly stay inside one.
      const uint32_t length = random_() % (step % 4 == 0 ? 4 * kBlock : 50);
      const uint32_t offset = random_() % (model.size() - length);
      std::string bytes = randomBytes(length);
      void* pointer = nullptr;
      uint16_t available = 0;
      switch (random_() % 4) {
        case 0:
          ASSERT_OK(store.tmpWrite(offset, bytes.data(), length));
          model.replace(offset, length, bytes);
          break;
        case 1:
          ASSERT_OK(store.tmpPointer(offset, &pointer, &available, true));
          ASSERT_EQ(available, kBlock - offset % kBlock);
          *static_cast<char*>(pointer) = model[offset] = 'p';
          break;
        // What was written must survive losing focus, so this case goes on to the comparison.
        case 2: ASSERT_OK(store.tmpLoseFocus()); [[fallthrough]];
        default:
          // The buffer still holds random bytes, so a read that transfers nothing is noticed.
          ASSERT_OK(store.tmpRead(offset, bytes.data(), length));
          ASSERT_EQ(bytes, model.substr(offset, length)) << step;
      }
    }
  }
  // Each store has been destroyed by now and must have taken its file with it.
  EXPECT_THAT(folder_.list(), IsEmpty());
}

TEST_F(TemporaryStore, SpaceInUseIsNeverHandedOutAgain) {
  std::map<uint32_t, std::string> kept;
  for (int step = 0; step < 1000; ++step) {
    const auto victim = kept.lower_bound(random_() % store_.endOffset());
    if (victim != kept.end() && random_() % 5 < 2) {
      // Overlapping claims would have damaged this content. Pieces never released are compared
      // after the loop.
      ASSERT_EQ(read(victim->first, victim->second.size()), victim->second);
      store_.tmpFreeSpace(victim->first, victim->second.size());
      kept.erase(victim);
    } else {
      const std::string bytes = randomBytes(1 + random_() % 1200);
      const uint32_t offset = find(bytes.size());
      ASSERT_OK(write(offset, bytes));
      ASSERT_TRUE(kept.emplace(offset, bytes).second);
    }
  }
  for (const auto& [offset, bytes] : kept) ASSERT_EQ(read(offset, bytes.size()), bytes);
}

TEST_F(TemporaryStore, FileExistsOnlyFromTheFirstEvictionToTruncation) {
  const size_t descriptors = test::openDescriptorCount();
  const std::string bytes = randomBytes(200'000);
  // This fills the cache exactly, so nothing has to be evicted yet.
  ASSERT_OK(write(0, bytes.substr(0, kTwoBlocks)));
  EXPECT_THAT(folder_.list(), IsEmpty());

  ASSERT_OK(write(1, bytes));
  ASSERT_OK(store_.tmpLoseFocus());
  EXPECT_THAT(folder_.list(), SizeIs(1));
  // Losing focus closes the file but keeps it on disk; the read below has to open it again.
  EXPECT_EQ(test::openDescriptorCount(), descriptors);
  EXPECT_EQ(read(1, bytes.size()), bytes);

  ASSERT_OK(store_.tmpTruncate(true));
  EXPECT_THAT(folder_.list(), IsEmpty());
  EXPECT_EQ(test::openDescriptorCount(), descriptors);
  EXPECT_EQ(find(3), 1);
  // After truncation offsets start over at 1 and the old content reads as zeros.
  EXPECT_EQ(read(1, 3), std::string(3, 0));
}

TEST_F(TemporaryStore, FailedTransfersLoseNothing) {
  const std::string bytes = randomBytes(size_t{4} * kBlock);
  ASSERT_OK(write(0, bytes));
  {
    const test::FullDisk disk(100);
    // A fifth block needs room in a cache full of unsaved data. When the eviction fails, the block
    // must stay cached, or the comparison below would miss its bytes.
    EXPECT_FAILS(write(4 * kBlock, "more"));
    EXPECT_THAT(errors_.take(), ElementsAre(Message::DiskFull));
  }
  EXPECT_EQ(read(0, bytes.size()), bytes);

  const std::string file = folder_ / folder_.list().at(0);
  const std::string content = test::readFile(file);
  std::filesystem::resize_file(file, 100);
  char byte = 0;
  // Block 0 has to come from the file, which is now too short. The failed read must not leave a
  // block behind that passes for loaded once the file is restored.
  EXPECT_FAILS(store_.tmpRead(0, &byte, 1));
  test::writeFile(file, content);
  EXPECT_EQ(read(2 * kBlock, kTwoBlocks), bytes.substr(kTwoBlocks));
  EXPECT_EQ(read(0, bytes.size()), bytes);
}

TEST_F(TemporaryStore, SurvivesLackOfMemory) {
  const std::string bytes = randomBytes(size_t{4} * kBlock);
  test::forEachFailingAllocation([&] {
    // A new store for each run keeps a failed attempt from influencing the next.
    ZuTmpFile store(kTwoBlocks);
    ZuString text;
    ZU_TRY(store.tmpWrite(1, bytes.data(), bytes.size()));
    ZU_TRY(text.initialize("replaced"));
    ZU_TRY(store.read(1, &text, bytes.size()));
    EXPECT_EQ(std::string_view(text.data(), text.length()), bytes);
    return ZuStatus::Success;
  });

  find(1000);
  const test::FailingAllocation allocation;
  // 500 bytes are enough to be remembered and stop short of the end at 1001, so the release needs
  // memory for its record. Without it no error is reported.
  store_.tmpFreeSpace(1, 500);
  EXPECT_TRUE(allocation.happened());
  EXPECT_FALSE(errors_.outOfMemory());
}

}  // namespace
}  // namespace zu
