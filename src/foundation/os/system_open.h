#pragma once

// The system's open, as this folder needs it. Each call gives a descriptor that is close-on-exec
// and none of the standard streams', or -1 with errno set. Nothing is posted.

#include <sys/stat.h>

#include "foundation/os/path_buffer.h"

namespace zu {

inline constexpr mode_t kPrivateFileMode = 0600;
inline constexpr mode_t kSharedFileMode = 0666;

int systemOpen(const PathBuffer& path, int flags, mode_t mode = kSharedFileMode);

// Creates a read-write file, after extending the path by letters that cannot be guessed.
int createUniqueFile(PathBuffer* path, mode_t mode);

// Creates a private one in $ZU_TMPDIR, or else in the system's temporary directory.
int createTemporaryFile(PathBuffer* path);

}  // namespace zu
