/*
 * Follows the record that holds a thread's slots from its first initialisation to its last
 * release. Initialisations are counted, so slots stay readable until as many terminations have
 * followed. A released record may serve another thread, and the tests check that it arrives there
 * with empty slots, is found under the new thread's id and no longer under the old one. A forked
 * child and the separate count of library initialisations are covered too.
 */
#include "foundation/core/thread_data.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <thread>
#include <vector>

#include "foundation/core/task_data.h"

namespace zu {
namespace {

constexpr PerThreadData kDriverSlot{7};

TEST(ThreadData, SlotsLastUntilTheLastRelease) {
  int value = 0;
  // Without an initialisation there is no record to write to, so the value is dropped and the
  // lookup below gives null.
  rpxSetPerThreadData(kDriverSlot, &value);
  EXPECT_EQ(rpxGetPerThreadDataAddress(kDriverSlot), nullptr);

  ASSERT_TRUE(rpxPerThreadInit() && rpxPerThreadInit());
  rpxSetPerThreadData(kDriverSlot, &value);
  // One of two initialisations is still open after this call, so the slot must keep its value
  // until the second termination.
  rpxPerThreadTerm();
  EXPECT_EQ(rpxGetPerThreadData(kDriverSlot), &value);
  rpxPerThreadTerm();
  EXPECT_EQ(rpxGetPerThreadData(kDriverSlot), nullptr);
}

TEST(ThreadData, ReleasedRecordGoesToTheNextThreadWithEmptySlots) {
  ASSERT_TRUE(rpxPerThreadInit());
  ZuThreadInfo* record = findThreadInfo();
  rpxSetPerThreadData(kDriverSlot, record);
  rpxPerThreadTerm();

  std::jthread([record] {
    ASSERT_TRUE(rpxPerThreadInit());
    EXPECT_EQ(findThreadInfo(gettid()), record);
    EXPECT_EQ(rpxGetPerThreadData(kDriverSlot), nullptr);
  }).join();
  EXPECT_EQ(findThreadInfo(), nullptr) << "the record is no longer ours";
  // The finished thread initialised itself but did not terminate, so its use of the record is
  // given back here on its behalf.
  record->lockedDecrementCount();
}

TEST(ThreadData, ThreadsThatComeAndGoNeverSeeEachOthersSlots) {
  std::vector<std::jthread> threads;
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([] {
      for (int round = 0; round < 2000; ++round) {
        ASSERT_EQ(findThreadInfo(bosGetThreadID()), nullptr);
        ASSERT_TRUE(rpxPerThreadInit());
        // The address of round differs between threads that run at the same time, so a slot that
        // belongs to another thread would show at once in the comparison below.
        rpxSetPerThreadData(kDriverSlot, &round);
        ASSERT_EQ(findThreadInfo(bosGetThreadID())->slot(kDriverSlot), &round);
        rpxPerThreadTerm();
      }
    });
  }
}

TEST(ThreadData, ForkedChildKeepsItsSlotsUnderItsOwnId) {
  int value = 0;
  ASSERT_TRUE(rpxPerThreadInit());
  rpxSetPerThreadData(kDriverSlot, &value);
  const auto keptThem = [&] {
    return rpxGetPerThreadData(kDriverSlot) == &value && findThreadInfo(gettid());
  };
  // The statement runs in a forked child, whose thread id differs from the parent's. The record
  // must therefore be found under the new id with its slot intact, and the exit code carries the
  // answer back.
  EXPECT_EXIT(_exit(keptThem() ? 0 : 1), testing::ExitedWithCode(0), "");
  rpxPerThreadTerm();
}

// Counting up returns the number before the step and counting down the number after it, so 0 marks
// both the first initialisation and the last termination.
TEST(TaskData, FirstInitialisationAndLastTerminationSeeZero) {
  EXPECT_EQ(countDBLibInits(true), 0);
  EXPECT_EQ(countDBLibInits(true), 1);
  EXPECT_EQ(countDBLibInits(false), 1);
  EXPECT_EQ(countDBLibInits(false), 0);
}

}  // namespace
}  // namespace zu
