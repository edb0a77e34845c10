/*
 * Opens files and creates new ones under random names. createTemporaryFile chooses the directory
 * and a prefix, createUniqueFile adds the letters, and systemOpen opens the result and moves the
 * descriptor above 2 if need be. The path is extended in place, so the caller learns the name that
 * was used.
 */
#include "foundation/os/system_open.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#include "foundation/core/retry.h"

namespace zu {
namespace {

constexpr std::string_view kNameLetters =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr size_t kRandomLetters = 10;

// In a daemon that has closed its standard streams, 0 would read as "no file", and whatever the
// program prints would end up in a file on 1 or 2.
int moveOffStandardStreams(int file) {
  if (file == -1 || file > STDERR_FILENO) return file;
  // Takes the lowest free number from 3 upwards, and sets close-on-exec anew, since a duplicate
  // does not inherit it.
  const int moved = fcntl(file, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  close(file);
  return moved;
}

const char* temporaryDirectory() {
  // A directory chosen here is taken without a test; the usual ones must be writable and
  // searchable.
  if (const char* chosen = std::getenv("ZU_TMPDIR"); chosen && *chosen) return chosen;
  for (const char* usual : std::initializer_list<const char*>{std::getenv("TMPDIR"), "/var/tmp"}) {
    if (usual && access(usual, W_OK | X_OK) == 0) return usual;
  }
  return "/tmp";
}

}  // namespace

int systemOpen(const PathBuffer& path, int flags, mode_t mode) {
  if (!path.fits()) {
    errno = ENAMETOOLONG;
    return -1;
  }
  return moveOffStandardStreams(
      retryInterrupted([&] { return open(path.text(), flags | O_CLOEXEC | O_NOCTTY, mode); }));
}

int createUniqueFile(PathBuffer* path, mode_t mode) {
  uint8_t noise[kRandomLetters];
  if (getentropy(noise, sizeof noise) != 0) return -1;
  // Each byte picks one of 62 letters: 200 % 62 is 14, which gives 'E'.
  for (const uint8_t byte : noise) path->append(kNameLetters.substr(byte % kNameLetters.size(), 1));
  // O_EXCL refuses a name that exists already; there is no second attempt, and the caller gets -1
  // with EEXIST.
  return systemOpen(*path, O_RDWR | O_CREAT | O_EXCL, mode);
}

int createTemporaryFile(PathBuffer* path) {
  *path = PathBuffer(temporaryDirectory()).join("zu");
  return createUniqueFile(path, kPrivateFileMode);
}

}  // namespace zu
