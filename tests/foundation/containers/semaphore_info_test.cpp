#include "foundation/containers/semaphore_info.h"

#include <sys/sem.h>

#include "support/status_checks.h"

namespace zu {
namespace {

TEST(SemaphoreInfo, TakesItsSetsAndItsSemaphoresWithIt) {
  const int id = semget(IPC_PRIVATE, 1, 0600);
  ASSERT_NE(id, -1);
  ZuSemaphore detached;
  {
    ZuSemaphoreInfo info;
    EXPECT_FALSE(info.availableSemaphore());
    EXPECT_TRUE(info.addSet({.maximumUsers = 2, .users = 1, .id = id}));
    EXPECT_TRUE(info.availableSemaphore());

    ASSERT_OK(info.semaphores().add(new ZuSemaphore));
    ASSERT_OK(info.semaphores().add(&detached));
    info.remove(&detached);
    EXPECT_EQ(info.semaphores().getCount(), 1);
  }
  EXPECT_EQ(semctl(id, 0, GETVAL), -1);
}

}  // namespace
}  // namespace zu
