#pragma once

// Open files. Descriptors are the system's own, close-on-exec and never 0. Here and in the other
// headers of this folder, a UTF-16 name stands for its ISO-8859-1 form and fails if it has none.

#include <cstddef>
#include <cstdint>
#include <utility>

#include "foundation/core/export.h"
#include "foundation/core/flags.h"
#include "foundation/core/status.h"
#include "foundation/os/path_buffer.h"

namespace zu {

inline constexpr int kNoFile = 0;
inline constexpr int64_t kCurrentPosition = -1;

// The locks are advisory record locks on byte 1. They keep out other processes, not other threads,
// and are not waited for.
enum class OpenFlag : uint32_t {
  ReadOnly = 0,

  // What the name means
  InHome = 0x0008,          // relative to $HOME
  Temporary = 0x0040,       // a new private file, whose name is made up; implies Create
  TemporaryAlias = 0x0080,  // the same
  LogicalName = 0x0200,     // "ODBC.INI" and its kin stand for the files that the environment names

  Create = 0x0001,     // read-write, created when missing, with a read lock if one can be had
  Exclusive = 0x0020,  // with Create: the file must not exist
  Truncate = 0x2000,   // with Create

  // Only without Create
  ReadWrite = 0x0002,
  CreateIfMissing = 0x0004,
  SearchPath = 0x0010,   // when the open fails, look along $PATH
  ResolveOnly = 0x0100,  // find the path, but open nothing
  NoReadLock = 0x0400,   // overrides ReadLock
  ReadLock = 0x0800,
  WriteLock = 0x1000,  // with ReadWrite
  Append = 0x4000,
};

template <>
inline constexpr bool kIsFlagSet<OpenFlag> = true;

enum class SeekOrigin : uint16_t { Start = 0, Current = 1, End = 2 };

// With Temporary, InHome or LogicalName, `name` is a buffer of kPathSize bytes that receives the
// path. A logical ODBC name that is only read stands for the system's file where the user has none.
// A failure stores kNoFile.
ZU_API ZuStatus bosFileOpen(char* name, OpenFlag flags, int* file);
ZU_API ZuStatus bosFileOpen(const char16_t* name, OpenFlag flags, int* file);

// kNoFile and negative values are ignored.
ZU_API ZuStatus bosFileClose(int file);

// These move the file's position. The offset may be kCurrentPosition. A read gives up to `size`
// bytes, and none at the end of the file; a write fails unless it is complete.
ZU_API ZuStatus bosFileRead(int file, int64_t offset, void* buffer, size_t size, size_t* count);
ZU_API ZuStatus bosFileWrite(int file, int64_t offset, const void* bytes, size_t size);

// Writes the terminated text as UTF-8 (less than kPathSize bytes of it), or else its first `count`
// bytes as they are. An empty text, as UTF-8, fails without a message.
ZU_API ZuStatus bosFileWrite(int file, int64_t offset, const char16_t* text, size_t count,
                             bool asUtf8);

// The new position, or -1. Posts nothing.
ZU_API int64_t bosFileSeek(int file, int64_t offset, SeekOrigin origin);

// Both set the file's length; the first posts nothing.
ZU_API ZuStatus bosFileSize(int file, int64_t length);
ZU_API ZuStatus bosFileTruncate(int file, uint32_t length);

// Owns a descriptor and closes it, silently, when it goes.
class ZU_API FileDescriptor {
 public:
  constexpr FileDescriptor() = default;
  explicit FileDescriptor(int file) : file_(file) {}
  FileDescriptor(FileDescriptor&& other) noexcept : file_(other.release()) {}
  FileDescriptor& operator=(FileDescriptor other) noexcept {
    std::swap(file_, other.file_);
    return *this;
  }
  ~FileDescriptor();

  int get() const { return file_; }
  bool isOpen() const { return file_ > kNoFile; }
  [[nodiscard]] int release() { return std::exchange(file_, kNoFile); }

  // bosFileOpen for a name that is not to be overwritten.
  ZuStatus open(const char* name, OpenFlag flags = OpenFlag::ReadOnly);

  // For a file that was written, whose last errors may show only now.
  ZuStatus close() { return bosFileClose(release()); }

 private:
  int file_ = kNoFile;
};

}  // namespace zu
