#pragma once

#include <array>
#include <cstdint>

#include "foundation/containers/array_of.h"
#include "foundation/containers/sorted_array.h"
#include "foundation/core/buffer.h"
#include "foundation/core/critical_section.h"
#include "foundation/core/export.h"
#include "foundation/core/memory.h"
#include "foundation/core/object.h"
#include "foundation/core/status.h"
#include "foundation/os/temporary_file.h"

namespace zu {

class ZuString;

// A free extent of a temporary store. Extents compare by their offsets.
class ZU_API TmpSpace : public ZuObject {
 public:
  TmpSpace(uint32_t start, uint32_t size) : offset(start), length(size) {}

  int compare(const ZuObject* other) const override;
  uint64_t end() const { return uint64_t{offset} + length; }

  uint32_t offset;
  uint32_t length;
};

// Up to 4 GB of scratch space, addressed by offset, behind a write-back cache of blocks. A file is
// made only when a changed block has to leave the cache, and is deleted with the store. Offset 0
// is never handed out, and what was never written reads as zeros.
//
// Unless it is built without locking, several threads may share a store.
class ZU_API ZuTmpFile : public ZuObject {
 public:
  static constexpr uint32_t kBlockSize = 2048;

  // As the length to find or to free: all the space from there on.
  static constexpr uint32_t kAllTheRest = UINT32_MAX;

  // The cache has 4096, 8192, 16384 or 32768 bytes; another size counts as the next lower of them,
  // or as the least. It is allocated on first use.
  explicit ZuTmpFile(uint16_t cacheBytes, Locking locking = Locking::On);
  ~ZuTmpFile() override;

  // The first byte after the space that was handed out or written.
  uint32_t endOffset() const { return end_; }

  // Space at the end, aligned to 4 bytes, and within one block if it fits into one. Gives 0, with
  // an error, when the store is full.
  uint32_t getContiguousSpace(uint32_t length);

  // Space from the first free extent that is large enough, or else from the end.
  ZuStatus tmpFindSpace(uint32_t length, uint32_t* offset);

  // Never fails: space that is too small to track, or cannot be tracked, is not used again.
  void tmpFreeSpace(uint32_t offset, uint32_t length);

  ZuStatus tmpRead(uint32_t offset, void* buffer, uint32_t length);
  ZuStatus tmpWrite(uint32_t offset, const void* bytes, uint32_t length);

  // Replaces the text of the string. No terminator is written.
  ZuStatus read(uint32_t offset, ZuString* text, uint32_t length);

  // These let other threads in after every 64 KB.
  ZuStatus readHuge(uint32_t offset, void* buffer, uint32_t length);
  ZuStatus writeHuge(uint32_t offset, const void* bytes, uint32_t length);

  // The byte at the offset, in the cache, and how many bytes there are from it to the end of its
  // block. The pointer stays valid while at most one other block is used, by any thread.
  ZuStatus tmpPointer(uint32_t offset, void** pointer, uint16_t* available, bool forWrite);

  // Gives up the file's descriptor until it is needed again.
  ZuStatus tmpLoseFocus();

  // Makes the store as new, even when its file cannot be deleted.
  ZuStatus tmpTruncate(bool keepCache = false);

 private:
  static constexpr uint32_t kNoBlock = UINT32_MAX;
  static constexpr uint32_t kWays = 2;

  enum class Access { Read, Change, Overwrite };

  struct Way {
    uint32_t block = kNoBlock;
    bool dirty = false;
  };

  struct TmpSlot {
    std::array<Way, kWays> ways;
    uint8_t recent = 0;  // the way that was used last; a miss replaces the other
  };

  // All of these are called with the lock held.
  ZuStatus takeFromEnd(uint64_t offset, uint32_t length);
  bool takeFreeSpace(uint32_t length, uint32_t* offset);
  void coalesceFreeSpace(uint32_t index);
  void lowerEnd(uint32_t end);

  ZuStatus tmpAlloc();
  ZuStatus locate(uint32_t offset, Access access, uint8_t** byte);
  ZuStatus replace(Way& way, uint8_t* bytes, uint32_t block, Access access);

  ZuStatus openFile();
  ZuStatus tmpWrFile(const void* bytes, uint32_t block);
  ZuStatus tmpRdFile(void* bytes, uint32_t block);

  ZuCriticalSection lock_;

  uint32_t end_ = 1;
  ArrayOf<TmpSpace, ZuSortedArray> freeSpace_{Ownership::Owned};  // no extent touches another

  uint32_t slotCount_;
  Buffer<TmpSlot> slots_;
  RamPtr<uint8_t[]> cache_;

  TemporaryFile file_;
  RamPtr<char[]> fileName_;  // null until the file exists
  uint32_t blocksInFile_ = 0;
};

}  // namespace zu
