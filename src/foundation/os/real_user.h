#pragma once

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace zu {

// The password entry of the process's real user, read once and kept in the object; null where the
// system has none.
class RealUser {
 public:
  RealUser() {
    while (getpwuid_r(getuid(), &record_, texts_, sizeof texts_, &entry_) == EINTR) continue;
  }
  RealUser(const RealUser&) = delete;
  RealUser& operator=(const RealUser&) = delete;

  const passwd* entry() const { return entry_; }

 private:
  static constexpr size_t kRecordSize = 16384;

  passwd record_{};
  char texts_[kRecordSize];
  passwd* entry_ = nullptr;
};

}  // namespace zu
