/*
 * Tests files that keep their pages in one common temporary store. Several threads each write and
 * read a file of their own over the same store and compare it with a string; the other tests probe
 * limits and failures. An end offset of 1 stands for a store with no pages in use, which is how a
 * leaked page shows.
 */
#include "streams/shared_file.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/error_capture.h"
#include "support/faults.h"
#include "support/sandbox.h"

namespace zu {
namespace {

using testing::ElementsAre;

constexpr uint32_t kPage = ZuSharedFile::kPageSize;

class SharedFile : public testing::Test {
 protected:
  test::ErrorCapture errors_;
  test::TempDirectory folder_;
  test::ScopedVariable variable_{"ZU_TMPDIR", folder_.path()};
  ZuTmpFile store_{8192};
};

void walkAtRandom(ZuTmpFile* store, uint32_t seed) {
  std::mt19937 random(seed);
  ZuSharedFile file(store);
  std::string model;
  for (int step = 0; step < 300; ++step) {
    if (random() % 40 == 0) {
      file.truncate();
      model.clear();
    }
    std::string bytes(1 + random() % 9000, 0);
    std::generate(bytes.begin(), bytes.end(), [&] { return static_cast<char>(random()); });
    // No further than the end of the model, so a write overlaps or extends but leaves no gap. At
    // least one byte is written, so the modulo for the read below is not by zero.
    const uint32_t written = random() % (model.size() + 1);
    ASSERT_OK(file.write(written, bytes.data(), bytes.size()));
    model.replace(written, bytes.size(), bytes);

    const uint32_t read = random() % model.size();
    bytes.resize(model.size() - read);
    ASSERT_OK(file.read(read, bytes.data(), bytes.size()));
    ASSERT_EQ(bytes, model.substr(read)) << step;
  }
}

TEST_F(SharedFile, FilesOfSeveralThreadsKeepTheirBytesAndGiveAllPagesBack) {
  std::vector<std::thread> threads;
  for (const uint32_t seed : {1, 2, 3}) threads.emplace_back(walkAtRandom, &store_, seed);
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(store_.endOffset(), 1);
}

TEST_F(SharedFile, ReachesToTheEndOfTheLastPageWritten) {
  ZuSharedFile file(&store_);
  ASSERT_OK(file.write(10'000, "ab", 2));
  // Bytes 10,000 and 10,001 lie in the third page, and the two pages before it are claimed as
  // well.
  EXPECT_EQ(store_.endOffset(), 1 + 3 * kPage);

  char bytes[2] = {'?', '?'};
  EXPECT_FAILS(file.read(3 * kPage - 1, bytes, 2));
  // Offset plus length passes 32 bits here and must not wrap round to a small offset.
  EXPECT_FAILS(file.read(UINT32_MAX, bytes, 2));
  EXPECT_FAILS(file.write(UINT32_MAX, bytes, 2));
  EXPECT_THAT(bytes, ElementsAre('?', '?'));
  EXPECT_THAT(errors_.take(), ElementsAre(Message::ReadBeyondEnd, Message::ReadBeyondEnd,
                                          Message::TemporaryStoreFull));
  EXPECT_OK(file.read(3 * kPage - 2, bytes, 2));
}

TEST_F(SharedFile, FailuresOfMemoryAndDiskLeakNoPage) {
  const std::string bytes(size_t{5} * kPage, 'x');
  // The file is a temporary, gone by the time the caller has the status, so its pages must be back
  // in the store even after a failure.
  const auto write = [&] { return ZuSharedFile(&store_).write(0, bytes.data(), bytes.size()); };
  test::forEachFailingAllocation([&] {
    ZU_TRY(store_.tmpTruncate());
    const ZuStatus status = write();
    if (failed(status)) {
      EXPECT_EQ(store_.endOffset(), 1);
    }
    return status;
  });

  ASSERT_OK(store_.tmpTruncate());
  const test::FullDisk disk;
  EXPECT_FAILS(write());
  EXPECT_THAT(errors_.take(), ElementsAre(Message::DiskFull));
  EXPECT_EQ(store_.endOffset(), 1);
}

}  // namespace
}  // namespace zu
