#pragma once

// Listings that give one name a call, in a buffer of kPathSize bytes. The handle is null before the
// first call. After the last name comes an empty one: only that releases the handle, and makes it
// null again.

#include "foundation/core/export.h"
#include "foundation/core/status.h"

namespace zu {

// The files that match a wildcard pattern, without their directory. The first call finds the
// pattern in `name`.
ZU_API ZuStatus bosFindFiles(void** handle, char* name);

// The directories in the current one, except those whose name begins with '.'.
ZU_API ZuStatus bosGetDirectoryNames(void** handle, char* name);

// The mount points.
ZU_API ZuStatus bosGetFileSystems(void** handle, char* name);

}  // namespace zu
