#pragma once

// Taking paths apart and putting them together. A path that is changed in place, or given out, is
// in a buffer of kPathSize units; one that would outgrow it fails and leaves the buffer as it was.

#include <cstddef>

#include "foundation/core/export.h"
#include "foundation/core/status.h"
#include "foundation/os/path_buffer.h"

namespace zu {

// The units in the buffers of bosParseName, the terminators included.
inline constexpr size_t kBaseNameSize = 129;
inline constexpr size_t kExtensionSize = 4;

// The current directory; empty when it cannot be read.
ZU_API void bosgtcwd(char* path, bool addSlash);
ZU_API ZuStatus bosstcwd(const char* directory);

// Makes the path absolute, provided that the current directory can be read.
ZU_API ZuStatus bosfpath(char* path, int unused = 0);

// Puts $HOME, or else $ZU, or else the current directory, before the name.
ZU_API ZuStatus boshpath(char* name);

// Removes the leading directories that the path shares with the current directory.
ZU_API void bosmpath(char* path);

// The absolute path of a name. The directory is used when the name has none, the extension
// likewise; both may be null.
ZU_API ZuStatus bospath(char* path, const char* directory, const char* name,
                        const char* defaultExtension);
ZU_API ZuStatus bospath(char16_t* path, const char16_t* directory, const char16_t* name,
                        const char16_t* defaultExtension);

// Leaves the directory, with its last '/', in `path`. The base name runs to the first '.'. It and
// the extension are cut to their buffers; a cut base name is an error if `reportLongName` is set.
ZU_API ZuStatus bosParseName(char* path, char* baseName, char* extension, bool reportLongName);
ZU_API ZuStatus bosParseName(char16_t* path, char16_t* baseName, char16_t* extension,
                             bool reportLongName);

}  // namespace zu
