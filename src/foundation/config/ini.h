#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/config/profile.h"
#include "foundation/core/export.h"
#include "foundation/core/memory.h"
#include "foundation/core/object.h"
#include "foundation/core/status.h"

namespace zu {

// One initialisation file, held open in the task's cache until it is closed or the object goes.
// While it is closed, reads give the default, writes do nothing, and both post IniFileNotOpen.
class ZU_API ZuIni : public ZuObject {
 public:
  // Creates the file when it is missing.
  virtual ZuStatus open(const char* file);
  virtual ZuStatus close();

  ZuStatus validState() const;

  // These always succeed.
  ZuStatus getEntry(const char* section, const char* key, char* buffer, uint16_t size,
                    const char* fallback, KeyCase keyCase = KeyCase::Ignore);
  ZuStatus getEntry(const char* section, const char* key, int16_t* value, int16_t fallback);

  // These give the length that the profile functions give, or 0 when closed. The second lists the
  // section's keys, without their values.
  size_t getEntryWithLen(const char* section, const char* key, char* buffer, uint16_t size,
                         const char* fallback);
  size_t getSectionWithValues(const char* section, char* buffer, uint16_t size,
                              const char* fallback);

  // These fail when the open file could not be written.
  ZuStatus writeEntry(const char* section, const char* key, const char* value);
  ZuStatus deleteEntry(const char* section, const char* key);

 private:
  // Null, with the error posted, when closed.
  ZuIniFileCache* checkedCache() const;

  Owned<ZuIniFileCache, zuPrivateProfileTerm> cache_;
};

}  // namespace zu
