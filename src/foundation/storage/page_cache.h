#pragma once

// The process-wide cache of file pages. Reads are served from it; writes go to the file, and
// update the pages that are cached. Pages are known by descriptor, so a file that was read here is
// flushed or closed here, and is not changed in any other way meanwhile.

#include <cstdint>

#include "foundation/core/critical_section.h"
#include "foundation/core/export.h"
#include "foundation/core/status.h"

namespace zu {

inline constexpr uint32_t kVmPageSize = 8192;

// The cache: what bvmInit gives.
class vm_info;

// What one page of the cache holds.
struct vm_map {
  int file;  // kNoFile while the page is free
  uint16_t page;
  uint16_t validBytes;
  uint16_t age;   // the cache's clock at the last use
  uint16_t next;  // in the hash chain or the free list
};

// Whether a read may push another page out of the cache. Any value but NoEviction allows it.
enum class VmHintType { Normal = 0, NoEviction = 1 };

// Guards the making and the releasing of the cache.
extern ZU_API ZuCriticalSection VM_LOCK;

// The first call makes the cache, which may grow to so many chunks of eight pages; later calls
// share it. Each result but null is given back to bvmTerm.
ZU_API void* bvmInit(uint16_t chunks);
ZU_API void bvmTerm(void* cache);

// Any number of threads may call these. Only the first 512 MB of a file are cached. A read gives
// fewer than `length` bytes only at the end of the file.
ZU_API ZuStatus bvmFileRead(void* cache, int file, int64_t offset, void* buffer, uint32_t length,
                            uint32_t* count, VmHintType hint);
ZU_API ZuStatus bvmFileWrite(void* cache, int file, int64_t offset, const void* bytes,
                             uint32_t length);

// Both forget the file's pages.
ZU_API ZuStatus bvmFlush(void* cache, int file);
ZU_API ZuStatus bvmFileClose(void* cache, int file);

// The two below take no lock: their caller keeps other threads away from the cache.

// Finds a page of a file, or else reads it if `load` is set. Both results are null for a page that
// is not cached, and otherwise last until the next call on the cache.
ZU_API ZuStatus bvmmap(vm_info* cache, int file, uint16_t page, vm_map** map, uint8_t** data,
                       bool load, VmHintType hint);

// Frees the page with this index in the cache.
ZU_API ZuStatus bvmfreeb(void* cache, uint16_t index);

}  // namespace zu
