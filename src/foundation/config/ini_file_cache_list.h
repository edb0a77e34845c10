#pragma once

#include "foundation/config/ini_file_cache.h"
#include "foundation/containers/array_of.h"
#include "foundation/core/export.h"
#include "foundation/core/object.h"
#include "foundation/core/semaphore.h"

namespace zu {

// The open initialisation files, one cache for each path, and another for an ODBC file that is
// opened by its logical name. It owns them. Its semaphore is taken before that of a cache.
class ZU_API ZuIniFileCacheList : public ZuObject {
 public:
  // The task's list, which lasts from its first use until rpxPerTaskTerm. Null without memory.
  static ZuIniFileCacheList* ofTask();

  // Null on failure. The cache lives until each open has been closed.
  ZuIniFileCache* open(const char* name, OpenFlag mode, bool unused = false);
  void close(ZuIniFileCache* cache);

 private:
  ZuSemaphore semaphore_;
  ArrayOf<ZuIniFileCache> caches_{Ownership::Owned};
};

}  // namespace zu
