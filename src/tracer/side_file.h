#pragma once

// The side file says which database and driver each connection reached. Its name is that of the
// configured trace file with "INFO" before the extension; it is never rotated.

#include <cstdint>

#include "foundation/core/export.h"

namespace zu {

// Appends the lines for a connection that has been made, in one piece. The queries go through the
// driver manager, and so erase the connection's diagnostics.
ZU_API void describeDriver(void* connection);

// True while the calling thread is in describeDriver.
ZU_API bool isDescribingDriver();

// Makes one query, and appends its answer or the reason why there is none.
ZU_API void sqlGetInfo(void* connection, int16_t infoType);

}  // namespace zu
