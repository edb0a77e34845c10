#pragma once

// Windows functions for drivers that share their source with a Windows version.

#include <cstddef>
#include <cstdint>

#include "foundation/core/export.h"

namespace zu {

// As their namesakes in profile.h, but each call reads the file for itself, past the task's cache.
ZU_API size_t GetPrivateProfileString(const char* section, const char* key, const char* fallback,
                                      char* buffer, size_t size, const char* file);
ZU_API uint32_t GetPrivateProfileInt(const char* section, const char* key, uint32_t fallback,
                                     const char* file);
ZU_API bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                                      const char* file);

inline constexpr int kMessageBoxCancelled = 2;

// Print the text to standard output, under the caption unless the type is 0. Nobody can answer, so
// the result is always kMessageBoxCancelled.
ZU_API int MessageBox(void* window, const char* text, const char* caption, uint16_t type);
ZU_API int guiMessageBox(void* window, const char* text, const char* caption, uint16_t type);

// There are no windows: these do nothing.
ZU_API void winCenterBox(void* window);
ZU_API void GetWindowRect(void* window, void* rectangle);
ZU_API bool SetWindowPos(void* window, void* insertAfter, int x, int y, int width, int height,
                         uint32_t flags);

}  // namespace zu
