#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "foundation/config/ini_content.h"
#include "foundation/config/profile.h"
#include "foundation/core/export.h"
#include "foundation/core/object.h"
#include "foundation/core/semaphore.h"
#include "foundation/os/file.h"
#include "foundation/os/path_buffer.h"

namespace zu {

struct OdbcFile;

// The text of one initialisation file, read again whenever the file has changed. Any number of
// threads may share it. The results of reads and writes are those that profile.h describes.
class ZU_API ZuIniFileCache : public ZuObject {
 public:
  // The mode is CreateIfMissing or ReadOnly. A failure is posted as a warning. An odbcinst file
  // that does not exist opens without a text.
  ZuStatus bosZuIniOpen(const char* name, OpenFlag mode);
  void Close();

  // Reads the file again if it has changed.
  ZuStatus proFileSync();

  // Values are cut to 2047 bytes, or to 510 units.
  size_t bosGetProfileString(const char* section, const char* key, const char* fallback,
                             char* buffer, size_t size, KeyCase keyCase = KeyCase::Ignore);

  // An empty value gives the default too, and keys cannot be listed.
  size_t bosGetProfileStringW(const char16_t* section, const char16_t* key,
                              const char16_t* fallback, char16_t* buffer, size_t size);

  // The digits that the value begins with.
  uint32_t bosGetProfileInt(const char* section, const char* key, uint32_t fallback);

  // Lists the section's keys.
  size_t bosGetProfileSection(const char* section, char* buffer, size_t size);

  bool bosPutProfileString(const char* section, const char* key, const char* value);

  // These post nothing, and point into the text: it lasts until the next read, write or sync on any
  // thread. The header has its brackets; the cursor moves from the section's start to the key.
  ZuStatus getSection(const char* header, const char** start, const char** end);
  ZuStatus getEntry(const char* key, const char** cursor, const char** valueStart,
                    const char** valueEnd, KeyCase keyCase);

  // The count starts at 1. Both give the new one.
  int64_t incrementUseCount();
  int64_t decrementUseCount();

  bool hasPath(std::string_view path);

  // Opened by a logical ODBC name, a read of a section that this file lacks goes on in the second
  // file of odbc_files.h, and a list of sections adds those of the second that this one lacks; so
  // does every read while this one cannot be read. Writes stay here.
  bool isOpenedByOdbcName() const { return isOpenedByOdbcName_; }

 private:
  // The caller holds the semaphore.
  ZuStatus load(const char* name, OpenFlag flags);
  ZuStatus refresh();
  void attachSecondFileOf(const OdbcFile& odbc);

  PathBuffer path();

  // The sections of another text, null when that could not be read, and then those of this file
  // that it lacks. The default when neither can be read.
  size_t listSectionsBeyond(const std::string_view* listed, const char* fallback, char* buffer,
                            size_t size);

  ZuSemaphore semaphore_;
  PathBuffer path_;
  IniContent content_;
  int64_t useCount_ = 1;
  bool isOpenedByOdbcName_ = false;
  std::unique_ptr<ZuIniFileCache> systemFile_;  // the second file, read through the path alone
};

}  // namespace zu
