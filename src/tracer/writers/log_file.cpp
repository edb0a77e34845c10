#include "tracer/writers/log_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "foundation/core/retry.h"

namespace zu {
namespace {

// A program that has closed one of its standard streams must not find the trace in its place.
int aboveStandardStreams(int file) {
  if (file < 0 || file > STDERR_FILENO) return file;
  const int moved = fcntl(file, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  ::close(file);
  return moved;
}

}  // namespace

bool LogFile::open(const char* path, OldContent oldContent) {
  close();
  const int flags =
      O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | (oldContent == Truncate ? O_TRUNC : 0);
  const int file =
      aboveStandardStreams(retryInterrupted([&] { return ::open(path, flags, DEFFILEMODE); }));
  if (file < 0) return false;
  file_ = FileDescriptor(file);
  written_ = 0;
  fstat(file, &opened_);
  getrlimit(RLIMIT_FSIZE, &sizeLimit_);
  return true;
}

bool LogFile::write(std::string_view text) {
  while (!text.empty()) {
    if (!isStillOurs() || !hasRoomFor(text.size())) return false;
    const ssize_t written =
        retryInterrupted([&] { return ::write(file_.get(), text.data(), text.size()); });
    if (written <= 0) return false;
    written_ += written;
    text.remove_prefix(written);
  }
  return true;
}

void LogFile::takeBack(uint64_t count) {
  count = std::min(count, written_);
  struct stat now {};
  if (count == 0 || !isStillOurs() || fstat(file_.get(), &now) != 0) return;
  const off_t size = now.st_size - std::min<off_t>(count, now.st_size);
  if (retryInterrupted([&] { return ftruncate(file_.get(), size); }) == 0) written_ -= count;
}

void LogFile::close() {
  if (isStillOurs()) file_ = {};
}

// Lets go of a descriptor that is not.
bool LogFile::isStillOurs() {
  if (!inherited_) return true;
  struct stat now {};
  if (fstat(file_.get(), &now) == 0 && now.st_dev == opened_.st_dev &&
      now.st_ino == opened_.st_ino) {
    return true;
  }
  static_cast<void>(file_.release());
  errno = EBADF;
  return false;
}

// A write beyond the process's limit on the size of files would end the process with a signal.
bool LogFile::hasRoomFor(size_t size) const {
  if (sizeLimit_.rlim_cur == RLIM_INFINITY) return true;
  struct stat now {};
  if (fstat(file_.get(), &now) != 0) return false;
  if (static_cast<rlim_t>(now.st_size) + size <= sizeLimit_.rlim_cur) return true;
  errno = EFBIG;
  return false;
}

}  // namespace zu
