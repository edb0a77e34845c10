// Keeping the copy of the file up to date. What is in it is read in cached_tickets.cpp.

#include "security/kerberos/credential_cache.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "foundation/core/posting.h"

namespace zu {
namespace {

// The system would take kNoFile for the program's standard input.
bool statusOf(const FileDescriptor& file, struct stat* status) {
  return fstat(file.isOpen() ? file.get() : -1, status) == 0;
}

}  // namespace

ZuStatus ZuCredCache::init(const char* path) {
  if (!path) path = "";
  log("ZuCredCache::init (%s)\n", path);
  file_ = {};
  ZU_TRY(path_.assign({path, std::strlen(path) + 1}));
  return open();
}

ZuStatus ZuCredCache::refresh() {
  if (wasReplaced()) ZU_TRY(open());

  struct stat status;
  if (!statusOf(file_, &status)) {
    const int error = errno;
    log("fstat failed: %d\n", error);
    return fail(Message::CacheUnreadable, error);
  }

  const FileTime time(status.st_mtim.tv_sec, status.st_mtim.tv_nsec);
  log("Time\tfile: %jd, last: %jd\n", intmax_t{time.first},
      intmax_t{contentsTime_ ? contentsTime_->first : 0});
  if (contentsTime_ && time <= *contentsTime_) return ZuStatus::Success;

  log("Size\tfile: %jd, last: %zu\n", intmax_t{status.st_size}, contents_.size());
  contentsTime_.reset();
  ZU_TRY(readContents(static_cast<uint64_t>(status.st_size)));
  contentsTime_ = time;
  return ZuStatus::Success;
}

ZuStatus ZuCredCache::open() {
  FileDescriptor file;
  if (failed(file.open(path_.data()))) {
    log("bosFileOpen failed\n");
    return ZuStatus::Failure;
  }
  file_ = std::move(file);
  contents_ = {};
  contentsTime_.reset();
  scanOffset_ = 0;
  return ZuStatus::Success;
}

// The Kerberos tools write a new cache as a new file, which takes the name of the old one.
bool ZuCredCache::wasReplaced() const {
  struct stat held;
  struct stat named;
  return statusOf(file_, &held) && stat(path_.data(), &named) == 0 &&
         (held.st_dev != named.st_dev || held.st_ino != named.st_ino);
}

ZuStatus ZuCredCache::readContents(uint64_t size) {
  ZU_TRY(contents_.resize(size));
  size_t count = 0;
  errno = 0;
  if (failed(bosFileRead(file_.get(), 0, contents_.data(), contents_.size(), &count))) {
    log("bosFileRead failed\n");
    return ZuStatus::Failure;
  }
  const int error = errno;
  log("Read %zu bytes\n", count);
  return count == size ? ZuStatus::Success : fail(Message::CacheUnreadable, error);
}

// A log that cannot be written is no reason to fail.
void ZuCredCache::log(const char* format, ...) const {
  FILE* stream = logName_ ? std::fopen(logName_, "ae") : nullptr;
  if (!stream) return;
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(stream, format, arguments);
  va_end(arguments);
  std::fclose(stream);
}

}  // namespace zu
