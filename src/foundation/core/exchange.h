#pragma once

#include <cstdint>

#include "foundation/core/critical_section.h"
#include "foundation/core/export.h"
#include "foundation/core/semaphore.h"

namespace zu {

extern ZU_API ZuSemaphore ExchangeTaskLock;
extern ZU_API ZuCriticalSection ExchangeThreadLock;

// Each stores the value in the word and gives what it held before, while holding its lock.
ZU_API uint32_t atomicTaskExchange(uint32_t* word, uint32_t value);
ZU_API uint32_t atomicThreadExchange(uint32_t* word, uint32_t value);

}  // namespace zu
