#pragma once

#include <sys/resource.h>
#include <sys/stat.h>

#include <string_view>

#include "foundation/os/file.h"

namespace zu {

// A file that is only appended to, so that the writes of several processes do not overlap. Nothing
// is buffered, locked or posted: a failure gives false and leaves its reason in errno.
class LogFile {
 public:
  enum OldContent { Keep, Truncate };

  ~LogFile() { close(); }

  bool open(const char* path, OldContent oldContent);
  bool write(std::string_view text);
  void close();
  bool isOpen() const { return file_.isOpen(); }

  // A child that becomes a daemon closes all descriptors, and ours may then come to mean a file of
  // its own. So from now on it is checked before each use.
  void continueInChild() { inherited_ = true; }

 private:
  bool isStillOurs();
  bool hasRoomFor(size_t size) const;

  FileDescriptor file_;
  struct stat opened_ {};
  rlimit sizeLimit_{};
  bool inherited_ = false;
};

}  // namespace zu
