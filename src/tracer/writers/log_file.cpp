#include "tracer/writers/log_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "foundation/core/retry.h"
#include "tracer/deferred_cancellation.h"

namespace zu {
namespace {

// A program that has closed one of its standard streams must not find the trace in its place.
int aboveStandardStreams(int file) {
  if (file < 0 || file > STDERR_FILENO) return file;
  const int moved = fcntl(file, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  ::close(file);
  return moved;
}

bool lock(int file, int operation) {
  return retryInterrupted([&] { return flock(file, operation); }) == 0;
}

// Only a process that has the file to itself may empty it. It lets go of the exclusive lock before
// it writes anything, and another process that takes it meanwhile finds the file empty. The time at
// which a file was started is its access time, which writes leave as it is.
bool emptyIfAlone(int file, const LogFile::EmptyingRule* rule) {
  struct stat status {};
  if (!lock(file, LOCK_EX | LOCK_NB) || fstat(file, &status) != 0) return false;
  if (status.st_size != 0 && ((rule && !rule->allows(status)) ||
                              retryInterrupted([&] { return ftruncate(file, 0); }) != 0)) {
    return false;
  }
  const timespec startedNow[2] = {{0, UTIME_NOW}, {0, UTIME_OMIT}};
  futimens(file, startedNow);
  return true;
}

}  // namespace

bool LogFile::open(const char* path, OldContent oldContent, const EmptyingRule* rule) {
  const DeferredCancellation deferred;
  const int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC;
  FileDescriptor file(
      aboveStandardStreams(retryInterrupted([&] { return ::open(path, flags, DEFFILEMODE); })));
  if (!file.isOpen()) return false;
  bool empty = false;
  if (oldContent == Shared) {
    empty = emptyIfAlone(file.get(), rule);
    if (!lock(file.get(), LOCK_SH)) return false;
  }
  struct stat status {};
  if (fstat(file.get(), &status) != 0) return false;
  close();
  file_ = std::move(file);
  opened_ = status;
  written_ = 0;
  startedEmpty_ = empty || status.st_size == 0;
  startedHere_ = empty;
  inherited_ = false;
  getrlimit(RLIMIT_FSIZE, &sizeLimit_);
  return true;
}

bool LogFile::write(std::string_view text) {
  const DeferredCancellation deferred;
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

uint64_t LogFile::size() {
  struct stat now {};
  return isStillOurs() && fstat(file_.get(), &now) == 0 ? now.st_size : 0;
}

// Our last write ended where the descriptor now points. Bytes that another process wrote after it
// are not cut off with ours: then ours stay.
void LogFile::takeBack(uint64_t count) {
  count = std::min(count, written_);
  if (count == 0 || !isStillOurs()) return;
  const DeferredCancellation deferred;
  struct stat now {};
  const off_t end = lseek(file_.get(), 0, SEEK_CUR);
  if (fstat(file_.get(), &now) != 0 || now.st_size != end) return;
  const off_t size = end - std::min<off_t>(count, end);
  if (retryInterrupted([&] { return ftruncate(file_.get(), size); }) == 0) written_ -= count;
}

void LogFile::close() {
  if (!file_.isOpen()) return;
  const DeferredCancellation deferred;
  if (isStillOurs()) file_ = {};
}

bool LogFile::isShared(const char* path, timespec* modified) {
  const DeferredCancellation deferred;
  const FileDescriptor file(
      retryInterrupted([&] { return ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC); }));
  if (!file.isOpen() || lock(file.get(), LOCK_EX | LOCK_NB) || errno != EWOULDBLOCK) return false;
  struct stat status {};
  if (fstat(file.get(), &status) != 0) return false;
  *modified = status.st_mtim;
  return true;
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
