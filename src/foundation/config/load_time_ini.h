#pragma once

// Copies of odbc.ini and odbcinst.ini that are made when the library is loaded and never
// refreshed. They serve the settings that are needed before the task's cache may be used.
//
// They are read as profile.h says, except that sections cannot be listed and a cut value gives the
// length stored. Each file is copied with the one that stands in for the sections that it lacks.

#include <cstddef>
#include <cstdint>

#include "foundation/config/ini_content.h"
#include "foundation/core/export.h"
#include "foundation/core/status.h"

namespace zu {

// The terminated texts of the files that are read first, or null, and their sizes with the
// terminator.
extern ZU_API char* KRELT_UCNV_INI_Buf;
extern ZU_API uint32_t KRELT_UCNV_INI_BufSize;
extern ZU_API char* KRELT_UCNV_INST_Buf;
extern ZU_API uint32_t KRELT_UCNV_INST_BufSize;

// Empty, and not used by the library.
inline constexpr size_t kDebugFileNameSize = 256;
extern ZU_API char KRELT_DebugFileName[kDebugFileNameSize];

// Makes the copies and owns them. A file that cannot be read has none, and that is not an error.
class ZU_API IniInitialize {
 public:
  IniInitialize();
  IniInitialize(const IniInitialize&) = delete;
  IniInitialize& operator=(const IniInitialize&) = delete;
  ~IniInitialize();

 private:
  IniContent odbc_;
  IniContent odbcinst_;
  IniContent systemOdbc_;
  IniContent systemOdbcinst_;
};

// From the copy of odbc.ini, and from that of odbcinst.ini. A number may have a minus sign; a value
// without digits is 0.
ZU_API size_t ucnvGetProfileString(const char* section, const char* key, const char* fallback,
                                   char* buffer, size_t size);
ZU_API size_t ucnvGetProfileStringInst(const char* section, const char* key, const char* fallback,
                                       char* buffer, size_t size);
ZU_API int32_t ucnvGetProfileInt(const char* section, const char* key, int32_t fallback);
ZU_API int32_t ucnvGetProfileIntInst(const char* section, const char* key, int32_t fallback);

// From any text, which ends at its size or at a terminator.
ZU_API size_t ucnvNWGetProfileString(const char* text, size_t textSize, const char* section,
                                     const char* key, const char* fallback, char* buffer,
                                     size_t size);

// These post nothing. The header has its brackets; the cursor moves from the start of a section in
// a terminated text to the key.
ZU_API ZuStatus getSection(const char* text, size_t textSize, const char* header,
                           const char** start, const char** end);
ZU_API ZuStatus getEntry(const char* key, const char** cursor, const char** valueStart,
                         const char** valueEnd);

}  // namespace zu
