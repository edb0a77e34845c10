#pragma once

// What the fuzz targets share.

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/os/file.h"

namespace zu::fuzz {

// Makes a broken property a crash, which the fuzzer reports with its input.
inline void require(bool condition) {
  if (!condition) std::abort();
}

// An input as a file that can be opened by name, but not replaced.
class MemoryFile {
 public:
  MemoryFile(const uint8_t* data, size_t size) {
    require(succeeded(bosFileWrite(file_.get(), 0, data, size)));
  }

  const char* path() const { return path_.c_str(); }

 private:
  FileDescriptor file_{memfd_create("input", MFD_CLOEXEC)};
  std::string path_ = "/proc/self/fd/" + std::to_string(file_.get());
};

}  // namespace zu::fuzz
