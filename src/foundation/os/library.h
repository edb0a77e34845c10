#pragma once

#include "foundation/core/export.h"
#include "foundation/core/status.h"
#include "foundation/os/path_buffer.h"

namespace zu {

// Appends the product's version to a name in a buffer of kPathSize bytes.
ZU_API ZuStatus bosdllname(char* name);

// Finds a library along the product and library paths and gives its dlopen handle, or null. A name
// without ".so" gets that added. A library that is not found is not an error.
ZU_API void* bosLoadLibrary(const char* baseName, bool addVersion);
ZU_API void* bosLoadLibrary(const char16_t* baseName, bool addVersion);

// The absolute directory, with its last '/', that this library's file is in; empty when unknown.
ZU_API PathBuffer ownModuleDirectory();

}  // namespace zu
