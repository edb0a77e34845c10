#pragma once

#include <fcntl.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <string>

#include "foundation/os/file.h"
#include "support/error_capture.h"
#include "support/sandbox.h"

namespace zu {

using namespace test;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

inline std::u16string wide(const std::string& ascii) { return {ascii.begin(), ascii.end()}; }

// Runs in a folder of its own, and collects the errors.
class InFolder : public testing::Test {
 protected:
  InFolder() { std::filesystem::current_path(folder_.path()); }
  ~InFolder() override { std::filesystem::current_path(previous_); }

  std::filesystem::path previous_ = std::filesystem::current_path();
  TempDirectory folder_;
  ErrorCapture errors_;
};

// Locks that belong to an open file conflict with this process's own, as another process's would.
class Rival {
 public:
  explicit Rival(const char* path) : file_(open(path, O_RDWR)) {}

  bool lock(off_t byte) { return set(F_WRLCK, byte); }
  bool couldLock(off_t byte) { return lock(byte) && set(F_UNLCK, byte); }

 private:
  bool set(int16_t type, off_t byte) {
    struct flock range = {.l_type = type, .l_whence = SEEK_SET, .l_start = byte, .l_len = 1};
    return fcntl(file_.get(), F_OFD_SETLK, &range) == 0;
  }

  FileDescriptor file_;
};

}  // namespace zu
