#include "foundation/os/file.h"

#include <unistd.h>

#include "foundation/core/posting.h"
#include "foundation/core/retry.h"
#include "foundation/os/name_conversion.h"
#include "foundation/os/system_error.h"

namespace zu {
namespace {

// Given with a system error in place of an errno value.
constexpr int32_t kIncompleteWrite = 616;

static_assert(toNumber(SeekOrigin::Start) == SEEK_SET &&
              toNumber(SeekOrigin::Current) == SEEK_CUR && toNumber(SeekOrigin::End) == SEEK_END);

// The system would take kNoFile for the program's standard input.
int systemDescriptor(int file) { return file == kNoFile ? -1 : file; }

ZuStatus moveTo(int file, int64_t offset) {
  if (offset == kCurrentPosition) return ZuStatus::Success;
  return checkSystemCall(bosFileSeek(file, offset, SeekOrigin::Start));
}

int setLength(int file, int64_t length) {
  return retryInterrupted([&] { return ftruncate(systemDescriptor(file), length); });
}

}  // namespace

ZuStatus bosFileClose(int file) {
  // An interrupted close has closed the descriptor all the same.
  if (file <= kNoFile || close(file) == 0 || errno == EINTR) return ZuStatus::Success;
  return failWithSystemError(errno);
}

ZuStatus bosFileRead(int file, int64_t offset, void* buffer, size_t size, size_t* count) {
  ZU_TRY(moveTo(file, offset));
  const ssize_t got = retryInterrupted([&] { return read(systemDescriptor(file), buffer, size); });
  ZU_TRY(checkSystemCall(got));
  *count = static_cast<size_t>(got);
  return ZuStatus::Success;
}

ZuStatus bosFileWrite(int file, int64_t offset, const void* bytes, size_t size) {
  ZU_TRY(moveTo(file, offset));
  for (size_t done = 0; done < size;) {
    const ssize_t written = retryInterrupted([&] {
      return write(systemDescriptor(file), static_cast<const uint8_t*>(bytes) + done, size - done);
    });
    if (written <= 0 && done > 0) return fail(Message::SystemError, kIncompleteWrite);
    if (written <= 0) return failWithSystemError(written == 0 ? ENOSPC : errno);
    done += static_cast<size_t>(written);
  }
  return ZuStatus::Success;
}

ZuStatus bosFileWrite(int file, int64_t offset, const char16_t* text, size_t count, bool asUtf8) {
  if (!asUtf8) return bosFileWrite(file, offset, text, count);
  char utf8[kPathSize];
  const int32_t length = zuGetUTF8StrFromUTF16Str(text, utf8);
  if (length == kNotConverted || length == 0) return ZuStatus::Failure;
  return bosFileWrite(file, offset, utf8, static_cast<size_t>(length));
}

int64_t bosFileSeek(int file, int64_t offset, SeekOrigin origin) {
  return lseek(systemDescriptor(file), offset, toNumber(origin));
}

ZuStatus bosFileSize(int file, int64_t length) { return successIf(setLength(file, length) == 0); }

ZuStatus bosFileTruncate(int file, uint32_t length) {
  return checkSystemCall(setLength(file, length));
}

FileDescriptor::~FileDescriptor() {
  if (isOpen()) ::close(file_);
}

}  // namespace zu
