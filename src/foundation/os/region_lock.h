#pragma once

#include <cstdint>

#include "foundation/core/export.h"
#include "foundation/core/status.h"

namespace zu {

// Locks or releases a range of a file, against other processes and other threads, without waiting.
// A length of 0 reaches to the end of the file. A thread that locks a range several times releases
// it as often; releasing a range that it does not hold does nothing.
ZU_API ZuStatus bosRegionLock(int file, bool release, int64_t start, uint32_t length);

}  // namespace zu
