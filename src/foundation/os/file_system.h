#pragma once

// Operations on files by their names.

#include <cstdint>

#include "foundation/core/export.h"
#include "foundation/core/flags.h"
#include "foundation/core/status.h"

namespace zu {

enum class FileAttribute : uint32_t {
  Regular = 0x01,
  Directory = 0x02,
  ReadOnly = 0x04,  // with Regular: by the permission bits for the process's real user
  NotFound = 0x08,
  QueryFailed = 0x10,
  Special = 0x20,
};

template <>
inline constexpr bool kIsFlagSet<FileAttribute> = true;

ZU_API FileAttribute bosfattr(const char* name);

// True for a regular file only.
ZU_API bool bosexist(const char* name);
ZU_API bool bosexist(const char16_t* name);

// True when a file can be created in the directory that the given file is, or would be, in.
ZU_API bool bosftest(const char* path);

// The time of the last change, in seconds since 1970, and the low 32 bits of the size. These three
// post nothing for a file that cannot be queried.
ZU_API ZuStatus bosFileDateSize(const char* name, uint32_t* date, uint32_t* size);
ZU_API ZuStatus bosFileDateSize(const char16_t* name, uint32_t* date, uint32_t* size);
ZU_API ZuStatus bosFileSize(const char16_t* name, int64_t* size);

ZU_API ZuStatus bosFileTruncate(const char* name, uint32_t length);

// A file that does not exist counts as deleted.
ZU_API ZuStatus bosFileDelete(const char* name);
ZU_API ZuStatus bosFileDelete(const char16_t* name);

// Renames a file; fails when the new name is taken.
ZU_API ZuStatus bosrname(const char* oldName, const char* newName);
ZU_API ZuStatus bosrname(const char16_t* oldName, const char16_t* newName);

}  // namespace zu
