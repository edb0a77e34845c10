#include "foundation/config/ini_content.h"

#include <unistd.h>

#include <cerrno>
#include <thread>

#include "foundation/core/retry.h"

namespace zu {
namespace {

using namespace std::chrono_literals;

// A lock is asked for again and again rather than waited for: its holder may be this very thread,
// or a process that has been stopped.
constexpr auto kLockPause = 1ms;
constexpr auto kReaderPatience = 1s;

constexpr int64_t kLargestFile = UINT32_MAX - 1;

// False only when somebody else holds the lock.
bool setLock(int file, RecordLock lock) {
  return setRecordLock(file, lock, kLockedByte, 1, LockHolder::Descriptor) ||
         (errno != EAGAIN && errno != EACCES);
}

}  // namespace

FileStamp::FileStamp(const struct stat& status)
    : inode(status.st_ino),
      size(status.st_size),
      seconds(status.st_mtim.tv_sec),
      nanoseconds(status.st_mtim.tv_nsec) {}

// Closing is not enough: a child that was forked meanwhile shares the descriptor.
IniLock::~IniLock() { setLock(file_, RecordLock::None); }

bool IniLock::take(RecordLock lock, std::chrono::steady_clock::time_point deadline) const {
  while (std::chrono::steady_clock::now() < deadline) {
    if (setLock(file_, lock)) return true;
    std::this_thread::sleep_for(kLockPause);
  }
  return false;
}

int IniContent::read(int file) {
  struct stat status;
  if (fstat(file, &status) != 0) return errno;
  if (S_ISDIR(status.st_mode)) return EISDIR;
  if (status.st_size > kLargestFile) return EFBIG;

  const auto size = static_cast<size_t>(status.st_size);
  SecretBuffer<char> bytes;
  if (failed(bytes.resize(size + 1))) return ENOMEM;
  size_t length = 0;
  while (length < size) {
    const ssize_t count =
        retryInterrupted([&] { return ::read(file, &bytes[length], size - length); });
    if (count < 0) return errno;
    if (count == 0) break;
    length += static_cast<size_t>(count);
  }
  bytes.truncate(length + 1);
  bytes_ = std::move(bytes);
  stamp_ = FileStamp(status);
  return 0;
}

int IniContent::readBetweenWrites(int file) {
  const IniLock lock(file);
  lock.take(RecordLock::Read, std::chrono::steady_clock::now() + kReaderPatience);
  return read(file);
}

}  // namespace zu
