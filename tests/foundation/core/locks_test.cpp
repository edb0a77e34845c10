/*
 * Lets four threads add to one plain counter and compares the total with the number of steps
 * taken, to see whether a lock really admits one thread at a time. The counting loop receives
 * entering and leaving as callables, so the critical section and the lazily created semaphore go
 * through the same check. The section without locking is tested the other way round, by a second
 * thread that must get in while the first still holds it.
 */
#include <gtest/gtest.h>

#include <latch>
#include <thread>
#include <vector>

#include "foundation/core/critical_section.h"
#include "foundation/core/semaphore.h"

namespace zu {
namespace {

// Counts on several threads that start together, in a way that loses steps unless they take turns.
template <typename Enter, typename Leave>
void expectMutualExclusion(Enter enter, Leave leave) {
  constexpr int kThreads = 4;
  constexpr int kSteps = 100;
  int total = 0;
  std::latch start(kThreads);
  std::vector<std::jthread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&] {
      start.arrive_and_wait();
      for (int step = 0; step < kSteps; ++step) {
        enter();
        const int seen = total;
        // Yielding between the read and the write invites the others in: if two threads both see
        // 5, both store 6 and a step is lost.
        std::this_thread::yield();
        total = seen + 1;
        leave();
      }
    });
  }
  // Destroying a jthread joins it, so total is final before it is read.
  threads.clear();
  EXPECT_EQ(total, kThreads * kSteps);
}

TEST(CriticalSection, RecursiveOneAdmitsItsHolderAgainAndNobodyElse) {
  ZuCriticalSection section(Locking::On, MutexKind::Recursive);
  // Entering twice and leaving once keeps the holder one level deep. The count comes out right
  // only if that inner leave does not yet admit another thread.
  expectMutualExclusion([&] { section.enter(), section.enter(), section.leave(); },
                        [&] { section.leave(); });
}

TEST(CriticalSection, WithoutLockingAdmitsEveryone) {
  ZuCriticalSection section(Locking::Off);
  const LockGuard held(section);
  // The first guard lives until the end of the test, so a section that did lock would make this
  // join wait forever.
  std::jthread([&] { const LockGuard heldAsWell(section); }).join();
}

TEST(Semaphore, IsCreatedOnceOnFirstUseAndAgainAfterItsDestruction) {
  ZuSemaphore* holder = nullptr;
  for (int life = 0; life < 2; ++life) {
    // Leaving comes before any entering here: holder is null in the first life and carries the
    // Destroyed mark in the second, and neither may stop the semaphore from being created below.
    zuSemaphoreExit(&holder);
    expectMutualExclusion([&] { zuSemaphoreEnter(&holder); }, [&] { zuSemaphoreExit(&holder); });
    delete holder;
    EXPECT_EQ(holder, reinterpret_cast<ZuSemaphore*>(HolderState::Destroyed));
  }
}

}  // namespace
}  // namespace zu
