#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "foundation/core/buffer.h"
#include "foundation/core/critical_section.h"
#include "foundation/core/object.h"
#include "foundation/core/status.h"
#include "foundation/storage/page_cache.h"

namespace zu {

// The pages behind the bvm functions: found by hashing, and replaced least recently used first.
// It leaves the taking of its lock to them.
class vm_info : public ZuObject {
 public:
  // Both are null for a page that is not cached.
  struct Page {
    vm_map* map = nullptr;
    uint8_t* bytes = nullptr;
  };

  vm_info() { chains_.fill(kNone); }

  // Once, before anything else.
  ZuStatus setChunkLimit(uint16_t chunks);

  Page find(int file, uint16_t page);

  // The bytes after a page's valid ones are zero.
  ZuStatus findOrLoad(int file, uint16_t page, VmHintType hint, Page* result);

  void release(uint16_t index);
  void releaseFile(int file);

  ZuCriticalSection lock;
  uint32_t references = 0;  // guarded by VM_LOCK

 private:
  static constexpr uint16_t kNone = UINT16_MAX;
  static constexpr uint32_t kChainCount = 97;

  struct Chunk : ZuObject {
    RamPtr<uint8_t[]> pages;
  };

  uint16_t& chainOf(int file, uint16_t page);
  uint8_t* bytesOf(uint16_t index);
  Page use(uint16_t index);
  void pushFree(uint16_t index);
  void halveAges();

  ZuStatus addChunk();
  void evictOldest();
  ZuStatus loadIntoFreePage(int file, uint16_t page, Page* result);

  Buffer<vm_map> maps_;  // of the pages made so far, with room for those to come
  std::unique_ptr<Chunk[]> chunks_;

  std::array<uint16_t, kChainCount> chains_;
  uint16_t firstFree_ = kNone;
  uint16_t clock_ = 0;
};

}  // namespace zu
