#pragma once

#include <cerrno>

#include "foundation/core/export.h"
#include "foundation/core/status.h"

namespace zu {

// Posts the library's error for an errno value. The name is that of the file, and may be null.
ZU_API void bosMapError(int systemError, const char* name = nullptr);
ZU_API void bosMapError(int systemError, const char16_t* name);

inline ZuStatus failWithSystemError(int systemError, const char* name = nullptr) {
  bosMapError(systemError, name);
  return ZuStatus::Failure;
}

// The status of a system call that has just returned, and answers -1 when it fails.
inline ZuStatus checkSystemCall(long long result, const char* name = nullptr) {
  return result == -1 ? failWithSystemError(errno, name) : ZuStatus::Success;
}

}  // namespace zu
