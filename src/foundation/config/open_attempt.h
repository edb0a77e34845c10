#pragma once

#include <cstdint>

#include "foundation/core/message.h"

namespace zu {

// Made before a file is opened, it lets the caller take back what a failure then posted, and
// nothing that was on the thread's error list before. The out-of-memory mark always stays.
class OpenAttempt {
 public:
  OpenAttempt();

  void withdrawError() const;
  void turnErrorIntoWarning() const;

  // That an odbcinst file does not exist is no error. True when that was the one, now withdrawn.
  bool excuseAbsentOdbcinst(const char* name) const;

 private:
  bool hasPosted() const;

  uint32_t countBefore_;
};

}  // namespace zu
