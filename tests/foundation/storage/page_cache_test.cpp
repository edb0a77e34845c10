/*
 * Checks the shared page cache by comparing what it returns with what was written, and by looking
 * at which pages it holds. The fixture owns one user's share of the cache, and the helpers pass
 * every read and write through it. Files are changed directly only to show whether an answer came
 * from a page. Tests that need a cache of another size must first release the fixture's share,
 * because bvmInit() returns the existing cache while it has a user.
 */
#include "foundation/storage/page_cache.h"

#include <gmock/gmock.h>

#include <random>
#include <string>
#include <thread>

#include "foundation/core/memory.h"
#include "foundation/core/task_data.h"
#include "foundation/os/file.h"
#include "support/error_capture.h"
#include "support/faults.h"
#include "support/sandbox.h"

namespace zu {
namespace {

using testing::ElementsAre;
using Cache = Owned<void, bvmTerm>;

constexpr int64_t kPage = kVmPageSize;

class PageCache : public testing::Test {
 protected:
  FileDescriptor open(const std::string& name, const std::string& content) {
    FileDescriptor file;
    EXPECT_OK(file.open(folder_.write(name, content).c_str(), OpenFlag::ReadWrite));
    return file;
  }

  // Returns only the bytes that were delivered, so a read across the end of the file gives a
  // shorter string and one beyond it an empty string.
  std::string read(int file, int64_t offset, uint32_t length,
                   VmHintType hint = VmHintType::Normal) {
    std::string bytes(length, '?');
    uint32_t count = 0;
    EXPECT_OK(bvmFileRead(cache_.get(), file, offset, bytes.data(), length, &count, hint));
    return bytes.substr(0, count);
  }

  ZuStatus write(int file, int64_t offset, const std::string& bytes) {
    return bvmFileWrite(cache_.get(), file, offset, bytes.data(), bytes.size());
  }

  // Counts as a use of the page.
  bool isCached(int file, uint16_t page) {
    vm_map* map = nullptr;
    uint8_t* data = nullptr;
    // The false argument keeps the call from loading a missing page, which is reported as null
    // data; the check itself therefore never fills the cache.
    EXPECT_OK(bvmmap(static_cast<vm_info*>(cache_.get()), file, page, &map, &data, false,
                     VmHintType::Normal));
    return data != nullptr;
  }

  // Applies random reads and writes to a file and to a string that models it. The file may grow
  // past 20 pages while the cache holds eight, so pages are replaced all the time. The seed also
  // names the file, which keeps two walks apart.
  void walk(uint32_t seed) {
    std::mt19937 random(seed);
    const FileDescriptor file = open(std::to_string(seed), "");
    std::string model;
    for (int step = 0; step < 3000; ++step) {
      // May lie beyond the end: a write there leaves a gap that the model fills with zeros, and a
      // read gives nothing.
      const size_t offset = random() % std::min<size_t>(model.size() + 3000, 20 * kPage);
      const size_t length = 1 + random() % (step % 8 == 0 ? 3 * kPage : 300);
      if (random() % 4 == 0) {
        const std::string bytes(length, static_cast<char>(random()));
        ASSERT_OK(write(file.get(), offset, bytes));
        model.resize(std::max(model.size(), offset + length));
        model.replace(offset, length, bytes);
      } else {
        ASSERT_TRUE(read(file.get(), offset, length, static_cast<VmHintType>(random() % 2)) ==
                    model.substr(std::min(offset, model.size()), length))
            << step;
      }
      if (step % 500 == 499) {
        EXPECT_OK(bvmFlush(cache_.get(), file.get()));
      }
    }
  }

  test::TempDirectory folder_;
  test::ErrorCapture errors_;
  // Declared last and so released first, while the error capture and the folder still exist.
  Cache cache_{bvmInit(1)};
};

TEST_F(PageCache, FilesOfSeveralThreadsReadAsTheyWereWritten) {
  std::thread other([this] { walk(1); });
  walk(2);
  other.join();
}

TEST_F(PageCache, IsSharedUntilItsLastUserLeaves) {
  Cache second(bvmInit(5));
  EXPECT_EQ(second.get(), cache_.get());
  cache_.reset();
  EXPECT_EQ(rpxGetPerTaskData(PerTaskData::PageCache), second.get());
  second.reset();
  EXPECT_EQ(rpxGetPerTaskData(PerTaskData::PageCache), nullptr);

  // A cache of size 0 keeps no page, but reads must still reach the file.
  cache_.reset(bvmInit(0));
  const FileDescriptor file = open("a", "text");
  EXPECT_EQ(read(file.get(), 0, 10), "text");
  EXPECT_FALSE(isCached(file.get(), 0));
}

TEST_F(PageCache, LeastRecentlyUsedPageLeavesUnlessTheHintForbidsIt) {
  const FileDescriptor file = open("a", std::string(9 * kPage, 'a'));
  // Fills all eight pages in the order 0 to 7. The many uses of page 0 then leave page 1 as the
  // oldest, even though a 16-bit clock would wrap at 65,536.
  read(file.get(), 0, 8 * kPage);
  for (int use = 0; use < 70'000; ++use) ASSERT_TRUE(isCached(file.get(), 0));  // the clock wraps
  // The cache is full, so a read that may not evict has to deliver the byte without keeping its
  // page.
  EXPECT_EQ(read(file.get(), 8 * kPage, 1, VmHintType::NoEviction), "a");
  EXPECT_FALSE(isCached(file.get(), 8));
  EXPECT_EQ(read(file.get(), 8 * kPage, 1), "a");
  for (uint16_t page = 0; page < 9; ++page) EXPECT_EQ(isCached(file.get(), page), page != 1);
}

TEST_F(PageCache, WriteBeyondTheValidBytesLeavesZerosAndIsServedFromThePage) {
  FileDescriptor earlier = open("a", std::string(kPage, 'x'));
  read(earlier.get(), 0, 1);
  // Hands the descriptor over with release(), so that it is not closed a second time. The next
  // file may get the same number and must not see the old page full of x.
  ASSERT_OK(bvmFileClose(cache_.get(), earlier.release()));
  EXPECT_OK(bvmFileClose(cache_.get(), kNoFile));

  const FileDescriptor file = open("b", "ab");
  EXPECT_EQ(read(file.get(), 0, 9), "ab");
  ASSERT_OK(write(file.get(), 4, "c"));
  // Empties the file behind the cache, so the read below can only be answered from the page. Bytes
  // 2 and 3 were never written and must be zeros, not remains of an earlier page.
  ASSERT_OK(bosFileTruncate(file.get(), 0));
  EXPECT_EQ(read(file.get(), 0, 5), std::string("ab\0\0c", 5));
}

TEST_F(PageCache, BytesBeyondTheLastPageNumberAreNotTakenForTheFirstPage) {
  // Page numbers have 16 bits. The page that starts at this offset would be number 65,536, which
  // becomes 0 when cut short, so its bytes must bypass the cache. The write puts two bytes before
  // the limit and four after it.
  constexpr int64_t kLimit = int64_t{1} << 29;
  const FileDescriptor file = open("a", "first");
  read(file.get(), 0, 5);
  ASSERT_OK(write(file.get(), kLimit - 2, "across"));
  EXPECT_EQ(read(file.get(), kLimit - 2, 9), "across");
  EXPECT_EQ(read(file.get(), 0, 5), "first");
}

TEST_F(PageCache, FailuresLeaveThePagesAsTheyWere) {
  const FileDescriptor file = open("a", "old");
  read(file.get(), 0, 3);
  const test::FullDisk disk;
  EXPECT_FAILS(write(file.get(), 0, "new"));
  char byte = 0;
  uint32_t count = 0;
  EXPECT_FAILS(bvmFileRead(cache_.get(), kNoFile, 0, &byte, 1, &count, VmHintType::Normal));
  EXPECT_THAT(errors_.take(), ElementsAre(Message::DiskFull, Message::BadFileDescriptor));
  // The failed write must not leave its new bytes in the page, where they would differ from the
  // file.
  EXPECT_EQ(read(file.get(), 0, 3), "old");
}

TEST_F(PageCache, SurvivesEveryFailingAllocation) {
  // With the fixture's share still held, bvmInit() would return that cache and its own allocations
  // would never be put to the test.
  cache_.reset();
  std::string bytes(10 * kPage, 'a');
  const FileDescriptor file = open("a", bytes);
  test::forEachFailingAllocation([&] {
    const Cache cache(bvmInit(2));
    if (!cache) return ZuStatus::Failure;
    uint32_t count = 0;
    return bvmFileRead(cache.get(), file.get(), 0, bytes.data(), bytes.size(), &count,
                       VmHintType::Normal);
  });
  EXPECT_EQ(rpxGetPerTaskData(PerTaskData::PageCache), nullptr);
}

}  // namespace
}  // namespace zu
