#pragma once

#include <fcntl.h>

#include <cstdint>

#include "foundation/core/retry.h"

namespace zu {

enum class RecordLock : int16_t { Read = F_RDLCK, Write = F_WRLCK, None = F_UNLCK };

// Sets the process's advisory lock on a range without waiting; a length of 0 has no end. False
// leaves the reason in errno.
inline bool setRecordLock(int file, RecordLock lock, int64_t start, int64_t length) {
  struct flock range {};
  range.l_type = static_cast<int16_t>(lock);
  range.l_whence = SEEK_SET;
  range.l_start = start;
  range.l_len = length;
  return retryInterrupted([&] { return fcntl(file, F_SETLK, &range); }) == 0;
}

}  // namespace zu
