/*
 * Checks which byte ranges bosRegionLock() keeps from other threads and from other owners of the
 * file. The fixture's thread locks through file_, short-lived threads try through the same
 * descriptor, and rival_ stands for another process.
 */
#include "foundation/os/region_lock.h"

#include <future>

#include "fixture.h"

namespace zu {
namespace {

class RegionLock : public InFolder {
 protected:
  RegionLock() { EXPECT_OK(file_.open("file", OpenFlag::ReadWrite)); }

  ZuStatus lock(int64_t start, uint32_t length) {
    return bosRegionLock(file_.get(), false, start, length);
  }
  ZuStatus release(int64_t start, uint32_t length) {
    return bosRegionLock(file_.get(), true, start, length);
  }

  // Releases even after a refused lock, which has to succeed and must not disturb the holder.
  // get() waits for the thread, so nothing is left over for the next check.
  bool otherThreadCouldLock(int64_t start, uint32_t length) {
    return std::async(std::launch::async,
                      [&] {
                        const ZuStatus status = lock(start, length);
                        EXPECT_OK(release(start, length));
                        return succeeded(status);
                      })
        .get();
  }

  // Declared first because it creates the file, which the constructor then opens without a flag
  // that would.
  Rival rival_{folder_.write("file", "").c_str()};
  FileDescriptor file_;
};

TEST_F(RegionLock, HoldsUntilTheHoldersLastRelease) {
  ASSERT_OK(lock(0, 100));
  ASSERT_OK(lock(0, 100));
  ASSERT_OK(release(0, 100));
  // Both threads are in one process, whose own fcntl locks do not conflict, so the refusal has to
  // come from bosRegionLock itself.
  EXPECT_FALSE(otherThreadCouldLock(50, 10));
  EXPECT_FALSE(otherThreadCouldLock(0, 100));
  // Bytes 0 to 99 are held: a range from 99 meets the last of them, one from 100 does not.
  EXPECT_FALSE(otherThreadCouldLock(99, 0));
  EXPECT_TRUE(otherThreadCouldLock(100, 0));
  EXPECT_FALSE(rival_.couldLock(55));
  EXPECT_TRUE(rival_.couldLock(100));

  ASSERT_OK(release(0, 100));
  EXPECT_TRUE(rival_.couldLock(55));
  EXPECT_TRUE(otherThreadCouldLock(50, 10));
}

TEST_F(RegionLock, ReleaseSparesAnOverlappingRangeOfTheSameThread) {
  ASSERT_OK(lock(0, 0));
  ASSERT_OK(lock(10, 10));
  ASSERT_OK(release(0, 0));
  // 10 and 19 divide to 1 and stay locked; 9 gives 0 and 20 gives 2, which are free.
  for (const int byte : {9, 10, 19, 20}) EXPECT_EQ(rival_.couldLock(byte), byte / 10 != 1) << byte;
  ASSERT_OK(release(10, 10));
}

TEST_F(RegionLock, AnotherProcessKeepsItOut) {
  ASSERT_TRUE(rival_.lock(5));
  EXPECT_FAILS(lock(0, 10));
  EXPECT_THAT(errors_.take(), ElementsAre(Message::FileLocked));
  EXPECT_TRUE(otherThreadCouldLock(0, 5));
}

}  // namespace
}  // namespace zu
