#pragma once

#include <fcntl.h>

#include <cstdint>

#include "foundation/core/flags.h"
#include "foundation/core/retry.h"

namespace zu {

enum class RecordLock : int16_t { Read = F_RDLCK, Write = F_WRLCK, None = F_UNLCK };

// The process loses its locks on a file when it closes any descriptor of that file. A descriptor
// keeps its own until it is closed, and with them keeps out other threads too.
enum class LockHolder { Process = F_SETLK, Descriptor = F_OFD_SETLK };

// The byte whose lock stands for the whole file.
inline constexpr int64_t kLockedByte = 1;

// Sets an advisory lock on a range without waiting; a length of 0 has no end. False leaves the
// reason in errno.
inline bool setRecordLock(int file, RecordLock lock, int64_t start, int64_t length,
                          LockHolder holder = LockHolder::Process) {
  struct flock range {};
  range.l_type = toNumber(lock);
  range.l_whence = SEEK_SET;
  range.l_start = start;
  range.l_len = length;
  return retryInterrupted([&] { return fcntl(file, toNumber(holder), &range); }) == 0;
}

}  // namespace zu
