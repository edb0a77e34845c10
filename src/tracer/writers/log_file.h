#pragma once

#include <string_view>

#include "foundation/os/file.h"

namespace zu {

// A file that is only appended to, so that the writes of several processes do not overlap. Nothing
// is buffered, locked or posted: a failure gives false and leaves its reason in errno.
class LogFile {
 public:
  enum OldContent { Keep, Truncate };

  bool open(const char* path, OldContent oldContent);
  bool write(std::string_view text);
  void close() { file_ = {}; }
  bool isOpen() const { return file_.isOpen(); }

 private:
  FileDescriptor file_;
};

}  // namespace zu
