#pragma once

// The operating-system layer reports its own work on standard output, for the areas whose bits are
// set in the hexadecimal $ZU_DEBUGGING.

#include <cstdint>

#include "foundation/core/export.h"
#include "foundation/core/flags.h"

namespace zu {

enum class DebugArea : uint32_t {
  FileOpen = 0x001,
  LocateFile = 0x002,
  LoadLibrary = 0x004,
  Catalogue = 0x008,
  IniWrite = 0x010,
  IniRead = 0x020,
  IniOpen = 0x080,
  FileExists = 0x100,
  FindFiles = 0x200,
  ComposePath = 0x400,
};

template <>
inline constexpr bool kIsFlagSet<DebugArea> = true;

struct ZU_API ZuRunTimeDebug {
  // Reads the environment.
  ZuRunTimeDebug();

  DebugArea mask;
};

extern ZU_API ZuRunTimeDebug BOS_RUNTIME_DEBUG;

// Zero, and not used by the library.
extern ZU_API uint32_t BOS_ZUSEMAPHORE_INFO;
extern ZU_API uint32_t BOS_INIFILE_LIST;

// Prints and flushes when the area is switched on. Leaves errno as it is.
ZU_API __attribute__((format(printf, 2, 3))) void debugPrint(DebugArea area, const char* format,
                                                             ...);

}  // namespace zu
