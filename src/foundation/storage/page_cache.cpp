#include "foundation/storage/page_cache.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "foundation/core/task_data.h"
#include "foundation/os/file.h"
#include "foundation/storage/page_table.h"
#include "foundation/storage/pieces.h"

namespace zu {
namespace {

constexpr int64_t kCachedBytes = int64_t{kVmPageSize} * (UINT16_MAX + 1);

vm_info& tableOf(void* cache) { return *static_cast<vm_info*>(cache); }

uint16_t pageOf(int64_t offset) { return static_cast<uint16_t>(offset / kVmPageSize); }

uint32_t placeInPage(int64_t offset) { return static_cast<uint32_t>(offset % kVmPageSize); }

// How many bytes at the start of a range can be cached.
uint32_t cacheablePart(int64_t offset, uint32_t length) {
  if (offset < 0 || offset >= kCachedBytes) return 0;
  return static_cast<uint32_t>(std::min<int64_t>(length, kCachedBytes - offset));
}

// The bytes lie within one page.
ZuStatus readPiece(vm_info& table, int file, int64_t offset, uint8_t* buffer, uint32_t size,
                   size_t* count, VmHintType hint) {
  vm_info::Page page;
  ZU_TRY(table.findOrLoad(file, pageOf(offset), hint, &page));
  if (!page.map || page.map->validBytes < placeInPage(offset) + size) {
    return bosFileRead(file, offset, buffer, size, count);
  }
  std::memcpy(buffer, page.bytes + placeInPage(offset), size);
  *count = size;
  return ZuStatus::Success;
}

void updatePiece(vm_info& table, int file, int64_t offset, const uint8_t* bytes, uint32_t size) {
  const vm_info::Page page = table.find(file, pageOf(offset));
  if (!page.map) return;
  std::memcpy(page.bytes + placeInPage(offset), bytes, size);
  const auto end = static_cast<uint16_t>(placeInPage(offset) + size);
  page.map->validBytes = std::max(page.map->validBytes, end);
}

}  // namespace

constinit ZuCriticalSection VM_LOCK;

void* bvmInit(uint16_t chunks) {
  const LockGuard guard(VM_LOCK);
  void*& cache = *rpxGetPerTaskDataAddress(PerTaskData::PageCache);
  if (!cache) {
    auto table = std::make_unique<vm_info>();
    if (!table || failed(table->setChunkLimit(chunks))) return nullptr;
    cache = table.release();
  }
  ++tableOf(cache).references;
  return cache;
}

void bvmTerm(void* cache) {
  const LockGuard guard(VM_LOCK);
  if (!cache || --tableOf(cache).references > 0) return;
  const std::unique_ptr<vm_info> released(&tableOf(cache));
  *rpxGetPerTaskDataAddress(PerTaskData::PageCache) = nullptr;
}

ZuStatus bvmFileRead(void* cache, int file, int64_t offset, void* buffer, uint32_t length,
                     uint32_t* count, VmHintType hint) {
  vm_info& table = tableOf(cache);
  const LockGuard guard(table.lock);
  for (*count = 0; *count < length;) {
    const int64_t from = offset + *count;
    uint8_t* destination = static_cast<uint8_t*>(buffer) + *count;
    uint32_t size = length - *count;
    size_t got = 0;
    if (cacheablePart(from, size) > 0) {
      size = std::min(size, kVmPageSize - placeInPage(from));
      ZU_TRY(readPiece(table, file, from, destination, size, &got, hint));
    } else {
      ZU_TRY(bosFileRead(file, from, destination, size, &got));
    }
    *count += static_cast<uint32_t>(got);
    if (got < size) break;
  }
  return ZuStatus::Success;
}

ZuStatus bvmFileWrite(void* cache, int file, int64_t offset, const void* bytes, uint32_t length) {
  vm_info& table = tableOf(cache);
  const LockGuard guard(table.lock);
  ZU_TRY(bosFileWrite(file, offset, bytes, length));
  if (offset == kCurrentPosition) table.releaseFile(file);
  const auto update = [&](uint32_t done, uint32_t size) {
    updatePiece(table, file, offset + done, static_cast<const uint8_t*>(bytes) + done, size);
    return ZuStatus::Success;
  };
  return forEachPiece(static_cast<uint64_t>(offset), cacheablePart(offset, length), kVmPageSize,
                      update);
}

ZuStatus bvmFlush(void* cache, int file) {
  const LockGuard guard(tableOf(cache).lock);
  tableOf(cache).releaseFile(file);
  return ZuStatus::Success;
}

ZuStatus bvmFileClose(void* cache, int file) {
  if (file == kNoFile) return ZuStatus::Success;
  ZU_TRY(bvmFlush(cache, file));
  return bosFileClose(file);
}

ZuStatus bvmmap(vm_info* cache, int file, uint16_t page, vm_map** map, uint8_t** data, bool load,
                VmHintType hint) {
  vm_info::Page found = load ? vm_info::Page{} : cache->find(file, page);
  const ZuStatus status = load ? cache->findOrLoad(file, page, hint, &found) : ZuStatus::Success;
  *map = found.map;
  *data = found.bytes;
  return status;
}

ZuStatus bvmfreeb(void* cache, uint16_t index) {
  tableOf(cache).release(index);
  return ZuStatus::Success;
}

}  // namespace zu
