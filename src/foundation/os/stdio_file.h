#pragma once

// The C library's buffered files, with failures posted as the library's errors.

#include <cstddef>
#include <cstdio>

#include "foundation/core/export.h"
#include "foundation/core/status.h"

namespace zu {

// The file is close-on-exec; a failure stores null. A UTF-16 path stands for its UTF-8 form.
ZU_API ZuStatus buffopen(FILE** stream, const char* path, const char* mode);
ZU_API ZuStatus buffopen(FILE** stream, const char16_t* path, const char16_t* mode);

// As setvbuf. The buffer is borrowed until the stream is closed.
ZU_API ZuStatus setvbuffer(FILE* stream, char* buffer, int mode, size_t size);

// Writes `count` items of `size` bytes.
ZU_API ZuStatus buffwrite(FILE* stream, const void* data, size_t size, size_t count);

// The same, or the whole terminated text as UTF-8, of which there must be less than 1024 bytes.
ZU_API ZuStatus buffwrite(FILE* stream, const char16_t* text, size_t size, size_t count,
                          bool asUtf8);

ZU_API ZuStatus bufflush(FILE* stream);

// The stream is gone even when this fails.
ZU_API ZuStatus buffclose(FILE* stream);

}  // namespace zu
