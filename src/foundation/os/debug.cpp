#include "foundation/os/debug.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace zu {
namespace {

DebugArea areasFromEnvironment() {
  constexpr int kHexadecimal = 16;
  const char* digits = std::getenv("ZU_DEBUGGING");
  return DebugArea{digits ? static_cast<uint32_t>(std::strtoul(digits, nullptr, kHexadecimal)) : 0};
}

}  // namespace

ZuRunTimeDebug::ZuRunTimeDebug() : mask(areasFromEnvironment()) {}

// Early, so that the files that are read at load are reported too.
__attribute__((init_priority(101))) ZuRunTimeDebug BOS_RUNTIME_DEBUG;

constinit uint32_t BOS_ZUSEMAPHORE_INFO = 0;
constinit uint32_t BOS_INIFILE_LIST = 0;

void debugPrint(DebugArea area, const char* format, ...) {
  if (!has(BOS_RUNTIME_DEBUG.mask, area)) return;
  const int systemError = errno;
  va_list arguments;
  va_start(arguments, format);
  std::vprintf(format, arguments);
  va_end(arguments);
  std::fflush(stdout);
  errno = systemError;
}

}  // namespace zu
