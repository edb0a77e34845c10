/*
 * Keeps scratch data in a file that is made when first needed. write and setLength go through
 * openIfClosed, while read treats a file that does not exist yet as an empty one. Transfers name
 * their offset in each call and repeat after a partial result until all is done.
 */
#include "foundation/os/temporary_file.h"

#include <unistd.h>

#include "foundation/core/retry.h"
#include "foundation/os/file_system.h"
#include "foundation/os/system_error.h"

namespace zu {

ZuStatus TemporaryFile::openIfClosed() {
  if (isOpen()) return ZuStatus::Success;
  char name[kPathSize];
  int created = kNoFile;
  ZU_TRY(bosFileOpen(name, OpenFlag::Temporary | OpenFlag::ReadWrite, &created));
  // Takes ownership before the delete, so that a failure there does not leak the descriptor; file_
  // is set only once the name is gone.
  FileDescriptor file(created);
  ZU_TRY(bosFileDelete(name));
  file_ = std::move(file);
  return ZuStatus::Success;
}

ZuStatus TemporaryFile::write(uint64_t offset, const void* bytes, size_t size) {
  ZU_TRY(openIfClosed());
  for (size_t done = 0; done < size;) {
    const ssize_t written = retryInterrupted([&] {
      // If 60 of 100 bytes go out, the next round writes 40 at offset + 60.
      return pwrite(file_.get(), static_cast<const uint8_t*>(bytes) + done, size - done,
                    static_cast<off_t>(offset + done));
    });
    // A result of 0 sets no errno, and trying again might never end, so it counts as a full disk.
    if (written <= 0) return failWithSystemError(written == 0 ? ENOSPC : errno);
    done += static_cast<size_t>(written);
  }
  return ZuStatus::Success;
}

ZuStatus TemporaryFile::read(uint64_t offset, void* buffer, size_t size, size_t* count) const {
  size_t done = 0;
  while (isOpen() && done < size) {
    const ssize_t got = retryInterrupted([&] {
      return pread(file_.get(), static_cast<uint8_t*>(buffer) + done, size - done,
                   static_cast<off_t>(offset + done));
    });
    ZU_TRY(checkSystemCall(got));
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  *count = done;
  return ZuStatus::Success;
}

ZuStatus TemporaryFile::readExactly(uint64_t offset, void* buffer, size_t size) const {
  size_t count = 0;
  ZU_TRY(read(offset, buffer, size, &count));
  return count == size ? ZuStatus::Success : failWithSystemError(EIO);
}

ZuStatus TemporaryFile::setLength(uint64_t length) {
  // A file that has not been made already counts as empty, so none is created just to be given
  // length 0.
  if (!isOpen() && length == 0) return ZuStatus::Success;
  ZU_TRY(openIfClosed());
  return checkSystemCall(
      retryInterrupted([&] { return ftruncate(file_.get(), static_cast<off_t>(length)); }));
}

}  // namespace zu
