#pragma once

// The message catalogue, INSTALL/locale/LOCALE/LC_MESSAGES/MODULE.mo, with en_US for a locale that
// has none. The driver that loads the library opens it. Until then, and for a number that it lacks,
// the text of a message is its number.

#include <nl_types.h>

#include <cstddef>
#include <cstdint>

#include "foundation/core/critical_section.h"
#include "foundation/core/export.h"
#include "foundation/core/status.h"

namespace zu {

inline constexpr size_t kInstallDirSize = 1025;

// False for -1, the descriptor that stands for no catalogue.
inline bool isOpenCatalogue(nl_catd catalogue) {
  return reinterpret_cast<intptr_t>(catalogue) != -1;
}

// Guards the install directory, and opening and closing. It is taken before CritCatalog.
extern ZU_API ZuCriticalSection CritOpen;
extern ZU_API char InstallDirLocation[kInstallDirSize];

// Guards lookups. CatFD changes only under both locks.
extern ZU_API ZuCriticalSection CritCatalog;
extern ZU_API nl_catd CatFD;

// Null stands for $NK_INSTALLDIR, or else InstallDir in section ODBC of odbc.ini or odbcinst.ini.
// Fails when the directory comes out empty.
ZU_API ZuStatus bosSetInstallDir(const char* directory);

// Open and close the process's catalogue. Users who pass the same count share it until the last of
// them frees it. Loading fails only without an install directory, not for a missing catalogue.
ZU_API ZuStatus bosLoadResourceDLL(const char* module, int unused, void* alsoUnused,
                                   uint32_t* references);
ZU_API ZuStatus bosFreeResourceDLL(void* unused, uint32_t* references);

// Copy a terminated text, cut to `size` units, and give its length. The module is ignored. For the
// 8-bit form, a size of 0 means that the buffer is large enough.
ZU_API int LoadString(const void* module, int id, char* buffer, uint32_t size);
ZU_API int LoadStringW(const void* module, int id, char16_t* buffer, uint32_t size);

// A catalogue of the caller's own. A file name, if given, replaces MODULE.mo.
ZU_API nl_catd OpenStrings(const char* module, const char* fileName);
ZU_API void CloseStrings(nl_catd catalogue);
ZU_API int LoadStringFromOpenFile(nl_catd catalogue, uint32_t id, char* buffer, int32_t size);

}  // namespace zu
