#include "tracer/writers/log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
  if (file >= 0) file_ = FileDescriptor(file);
  return isOpen();
}

bool LogFile::write(std::string_view text) {
  while (!text.empty()) {
    const ssize_t written =
        retryInterrupted([&] { return ::write(file_.get(), text.data(), text.size()); });
    if (written <= 0) return false;
    text.remove_prefix(written);
  }
  return true;
}

}  // namespace zu
