#include "foundation/core/exchange.h"

#include <utility>

namespace zu {

// A semaphore cannot be constinit, so it is built ahead of all ordinary objects.
__attribute__((init_priority(101))) ZuSemaphore ExchangeTaskLock;
constinit ZuCriticalSection ExchangeThreadLock;

uint32_t atomicTaskExchange(uint32_t* word, uint32_t value) {
  const LockGuard guard(ExchangeTaskLock);
  return std::exchange(*word, value);
}

uint32_t atomicThreadExchange(uint32_t* word, uint32_t value) {
  const LockGuard guard(ExchangeThreadLock);
  return std::exchange(*word, value);
}

}  // namespace zu
