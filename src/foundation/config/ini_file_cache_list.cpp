#include "foundation/config/ini_file_cache_list.h"

#include <algorithm>
#include <memory>

#include "foundation/core/critical_section.h"
#include "foundation/core/task_data.h"
#include "foundation/os/odbc_files.h"
#include "foundation/text/copy_cut.h"

namespace zu {
namespace {

constinit ZuCriticalSection TaskListLock;

}  // namespace

ZuIniFileCacheList* ZuIniFileCacheList::ofTask() {
  const LockGuard guard(TaskListLock);
  void*& slot = *rpxGetPerTaskDataAddress(PerTaskData::IniFileCache);
  if (!slot) slot = static_cast<ZuObject*>(new ZuIniFileCacheList);
  return static_cast<ZuIniFileCacheList*>(static_cast<ZuObject*>(slot));
}

ZuIniFileCache* ZuIniFileCacheList::open(const char* name, OpenFlag mode, bool) {
  char path[kPathSize];
  int noFile = kNoFile;
  if (failed(PathBuffer(orEmpty(name)).copyTo(path)) ||
      failed(bosFileOpen(path, mode | OpenFlag::LogicalName | OpenFlag::ResolveOnly, &noFile))) {
    return nullptr;
  }

  // Only under its logical name is an ODBC file read together with the system's.
  const bool isOdbcName = odbcFileCalled(orEmpty(name)) != nullptr;
  const LockGuard guard(semaphore_);
  for (ZuIniFileCache* cache : caches_) {
    if (!cache->hasPath(path) || cache->isOpenedByOdbcName() != isOdbcName) continue;
    cache->incrementUseCount();
    // The file may have been deleted since it was cached.
    if (has(mode, OpenFlag::CreateIfMissing) && failed(cache->proFileSync())) {
      static_cast<void>(FileDescriptor().open(path, mode));
    }
    return cache;
  }
  auto cache = std::make_unique<ZuIniFileCache>();
  if (!cache || failed(cache->bosZuIniOpen(name, mode))) return nullptr;
  return succeeded(caches_.add(std::move(cache))) ? caches_.last() : nullptr;
}

void ZuIniFileCacheList::close(ZuIniFileCache* cache) {
  const LockGuard guard(semaphore_);
  const auto place = std::find(caches_.begin(), caches_.end(), cache);
  if (place != caches_.end() && cache->decrementUseCount() <= 0) {
    caches_.deleteAtIndex(place.index());
  }
}

}  // namespace zu
