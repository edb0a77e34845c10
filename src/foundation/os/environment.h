#pragma once

// What the process can tell about itself and its machine. Sizes count units, the terminator
// included; a longer text is cut.

#include <cstddef>
#include <cstdint>

#include "foundation/core/export.h"
#include "foundation/core/status.h"

namespace zu {

// Null when the variable is not set. The UTF-16 form converts by ICU's default code page.
ZU_API const char* bosGetEnv(const char* name);
ZU_API char16_t* bosGetEnv(const char16_t* name, char16_t* buffer, size_t size);

// All four give the host name.
ZU_API ZuStatus bosGetMachineName(char* buffer, size_t size);
ZU_API ZuStatus bosGetMachineName(char16_t* buffer, size_t size);
ZU_API ZuStatus bosGetFullMachineName(char* buffer, size_t size);
ZU_API ZuStatus bosGetFullMachineName(char16_t* buffer, size_t size);

// The login name of the process's real user.
ZU_API ZuStatus bosGetHostUser(char* buffer, size_t size);
ZU_API ZuStatus bosGetHostUser(char16_t* buffer, size_t size);

// The name of the running program.
ZU_API void bosGetCommand(void* unused, char* buffer, size_t size);

ZU_API uint32_t bosGetLogicalProcessorCount();

// These have nothing to do on this platform.
ZU_API void BosLibMain();
ZU_API int bosabort();
ZU_API void boscreth(uint16_t unused, void* alsoUnused);

}  // namespace zu
