#include "foundation/config/windows_calls.h"

#include <cstdio>

#include "foundation/config/ini_file_cache.h"
#include "foundation/text/copy_cut.h"

namespace zu {

size_t GetPrivateProfileString(const char* section, const char* key, const char* fallback,
                               char* buffer, size_t size, const char* file) {
  ZuIniFileCache cache;
  if (failed(cache.bosZuIniOpen(file, OpenFlag::ReadOnly))) {
    return zustrlcpy(buffer, fallback, size);
  }
  return cache.bosGetProfileString(section, key, fallback, buffer, size);
}

uint32_t GetPrivateProfileInt(const char* section, const char* key, uint32_t fallback,
                              const char* file) {
  ZuIniFileCache cache;
  if (failed(cache.bosZuIniOpen(file, OpenFlag::ReadOnly))) return fallback;
  return cache.bosGetProfileInt(section, key, fallback);
}

bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* file) {
  ZuIniFileCache cache;
  return succeeded(cache.bosZuIniOpen(file, OpenFlag::CreateIfMissing)) &&
         cache.bosPutProfileString(section, key, value);
}

int MessageBox(void*, const char* text, const char* caption, uint16_t type) {
  if (caption && type != 0) {
    std::printf("%s:\n%s\n", caption, orEmpty(text));
  } else {
    std::printf("\n%s\n", orEmpty(text));
  }
  return kMessageBoxCancelled;
}

int guiMessageBox(void* window, const char* text, const char* caption, uint16_t type) {
  return MessageBox(window, text, caption, type);
}

void winCenterBox(void*) {}

void GetWindowRect(void*, void*) {}

bool SetWindowPos(void*, void*, int, int, int, int, uint32_t) { return false; }

}  // namespace zu
