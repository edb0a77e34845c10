#pragma once

#include <cstdint>

#include "foundation/core/export.h"

namespace zu {

// Each stores the value in the word and gives what it held before, as one indivisible step.
ZU_API uint32_t atomicTaskExchange(uint32_t* word, uint32_t value);
ZU_API uint32_t atomicThreadExchange(uint32_t* word, uint32_t value);

}  // namespace zu
