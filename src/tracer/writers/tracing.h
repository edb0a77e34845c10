#pragma once

#include <cstddef>

#include "foundation/core/export.h"
#include "foundation/core/object.h"
#include "foundation/core/status.h"

namespace zu {

// Where trace output goes. A writer is opened once, written to by any number of threads, closed
// and deleted. While it is not open it drops what it is given.
class ZU_API ZuTracing : public ZuObject {
 public:
  // The settings are an attribute string, of which a writer ignores the keys that it does not know.
  virtual ZuStatus open(const char* settings) = 0;
  virtual ZuStatus write(const char* text, size_t length) = 0;
  virtual ZuStatus close() = 0;

  // Marks the end of a record.
  virtual ZuStatus flush() { return ZuStatus::Success; }

  // For a child process, after the fork: it leaves to its parent what has not yet reached a file.
  virtual void continueInChild() {}
};

}  // namespace zu
