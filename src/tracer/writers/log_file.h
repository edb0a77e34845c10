#pragma once

#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdint>
#include <string_view>

#include "foundation/core/export.h"
#include "foundation/os/file.h"

namespace zu {

// A file that is only appended to, so that the writes of several processes do not overlap. Nothing
// is buffered, locked or posted: a failure gives false and leaves its reason in errno.
class ZU_API LogFile {
 public:
  enum OldContent { Keep, Truncate };

  ~LogFile() { close(); }

  bool open(const char* path, OldContent oldContent);
  bool write(std::string_view text);
  void close();
  bool isOpen() const { return file_.isOpen(); }

  // The bytes that this object has written since it opened the file, a failed write's included.
  uint64_t written() const { return written_; }

  // Cuts so many of them off the end of the file again.
  void takeBack(uint64_t count);

  // A child that becomes a daemon closes all descriptors, and ours may then come to mean a file of
  // its own. So from now on it is checked before each use.
  void continueInChild() { inherited_ = true; }

 private:
  bool isStillOurs();
  bool hasRoomFor(size_t size) const;

  FileDescriptor file_;
  struct stat opened_ {};
  rlimit sizeLimit_{};
  uint64_t written_ = 0;
  bool inherited_ = false;
};

}  // namespace zu
