#pragma once

#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <string_view>

#include "foundation/core/buffer.h"
#include "foundation/core/export.h"
#include "foundation/os/record_lock.h"

namespace zu {

// Tells one version of a file from the next.
struct ZU_API FileStamp {
  FileStamp() = default;
  explicit FileStamp(const struct stat& status);

  bool operator==(const FileStamp&) const = default;

  uint64_t inode = 0;
  int64_t size = -1;
  int64_t seconds = 0;
  int64_t nanoseconds = 0;
};

// The lock on byte 1 of an open file, which keeps writers apart from each other and from readers.
// It belongs to the descriptor, so no other thread releases it by closing the same file.
class ZU_API IniLock {
 public:
  explicit IniLock(int file) : file_(file) {}
  IniLock(const IniLock&) = delete;
  IniLock& operator=(const IniLock&) = delete;
  ~IniLock();

  // False when another holds the lock until the deadline. A file system without locks grants all.
  bool take(RecordLock lock, std::chrono::steady_clock::time_point deadline) const;

 private:
  int file_;
};

// The text of an initialisation file at one moment. It is wiped, because it may hold passwords.
class ZU_API IniContent {
 public:
  // Both give 0 or an errno value and post nothing but the out-of-memory mark; a failure leaves the
  // content as it was. The second first gives a writer some time to finish.
  int read(int file);
  int readBetweenWrites(int file);

  bool loaded() const { return !bytes_.empty(); }
  const FileStamp& stamp() const { return stamp_; }

  // The text is followed by a terminator.
  std::string_view text() const { return {bytes_.data(), loaded() ? bytes_.size() - 1 : 0}; }
  char* data() { return bytes_.data(); }

  // Makes the content count as out of date.
  void forgetStamp() { stamp_ = {}; }

 private:
  SecretBuffer<char> bytes_;
  FileStamp stamp_;
};

}  // namespace zu
