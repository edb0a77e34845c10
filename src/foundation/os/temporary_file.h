#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "foundation/core/export.h"
#include "foundation/core/status.h"
#include "foundation/os/file.h"

namespace zu {

// Scratch space on disk, created by the first write. The file loses its name as soon as it is
// made, so it goes with its owner, even when the process is killed. Movable.
class ZU_API TemporaryFile {
 public:
  TemporaryFile() = default;

  // Works in a file that the caller has opened, and whose name the caller looks after.
  explicit TemporaryFile(FileDescriptor file) : file_(std::move(file)) {}

  bool isOpen() const { return file_.isOpen(); }

  // kNoFile before the file exists. Reads and writes here leave its position alone.
  int descriptor() const { return file_.get(); }

  ZuStatus openIfClosed();
  void close() { file_ = {}; }

  ZuStatus write(uint64_t offset, const void* bytes, size_t size);

  // Reads fewer than `size` bytes only at the end of the file.
  ZuStatus read(uint64_t offset, void* buffer, size_t size, size_t* count) const;

  // Fails, with an error, when the file ends before the last byte.
  ZuStatus readExactly(uint64_t offset, void* buffer, size_t size) const;

  ZuStatus setLength(uint64_t length);

 private:
  FileDescriptor file_;
};

}  // namespace zu
