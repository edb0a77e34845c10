/*
 * Keeps temporary data in a small block cache and spills to a file only when a changed block has
 * to make way for another, so a store that fits in the cache never creates one. Space is handed
 * out by offset, from freed extents or from the open end. Reads and writes are split at block
 * boundaries, and locate finds each block or brings it in through replace. The cache is allocated
 * on first use, and the public operations take the lock before they touch shared state.
 */
#include "foundation/storage/temporary_store.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <utility>

#include "foundation/core/posting.h"
#include "foundation/errors/error_keeper.h"
#include "foundation/os/file_system.h"
#include "foundation/storage/pieces.h"
#include "foundation/text/string.h"

namespace zu {
namespace {

constexpr uint32_t kContiguousAlignment = 4;
// Freed pieces below this size are not tracked, which keeps the list of extents short.
constexpr uint32_t kSmallestExtent = 256;
constexpr uint32_t kHugePiece = 65536;

// The sum is formed in 64 bits, so it cannot wrap: offset 4294967290 with length 10 gives
// 4294967300 and is refused.
ZuStatus checkRange(uint64_t offset, uint32_t length) {
  return offset + length <= UINT32_MAX ? ZuStatus::Success : fail(Message::TemporaryStoreFull);
}

// The whole range is checked before the first piece moves. The lock is taken for each piece, not
// across them.
template <typename Transfer>
ZuStatus inHugePieces(uint32_t offset, uint32_t length, Transfer transfer) {
  ZU_TRY(checkRange(offset, length));
  return forEachPiece(0, length, kHugePiece, transfer);
}

}  // namespace

// Ordering by offset puts extents that touch next to each other in the list, which
// coalesceFreeSpace and lowerEnd depend on.
int TmpSpace::compare(const ZuObject* other) const {
  return threeWay(offset, static_cast<const TmpSpace*>(other)->offset);
}

// The slot count is rounded down to a power of two, because locate picks a slot with a mask. Room
// for 6 slots gives 4, and too little room still gives 1.
ZuTmpFile::ZuTmpFile(uint16_t cacheBytes, Locking locking)
    : lock_(locking), slotCount_(std::bit_floor(std::max(cacheBytes / (kWays * kBlockSize), 1U))) {
  freeSpace_.setGrowStep(ZuArray::kDoubling);
}

ZuTmpFile::~ZuTmpFile() { static_cast<void>(tmpTruncate()); }

ZuStatus ZuTmpFile::tmpTruncate(bool keepCache) {
  const LockGuard guard(lock_);
  // Space begins at 1, so that offset 0 can stand for failure in getContiguousSpace.
  end_ = 1;
  freeSpace_.deleteContents();
  // Changed blocks are dropped without being written. With keepCache the memory stays, and
  // tmpAlloc only has to set up the slots again.
  slots_ = {};
  if (!keepCache) cache_.reset();
  file_.close();
  blocksInFile_ = 0;
  // The name is given up even if the deletion fails, so the next spill starts a new file.
  const RamPtr<char[]> name = std::move(fileName_);
  return name ? bosFileDelete(name.get()) : ZuStatus::Success;
}

uint32_t ZuTmpFile::getContiguousSpace(uint32_t length) {
  const LockGuard guard(lock_);
  uint64_t offset = roundUp(end_, kContiguousAlignment);
  const uint64_t leftInBlock = kBlockSize - offset % kBlockSize;
  // A piece that would cross into the next block starts there instead. One longer than a block
  // still crosses, but from a block's start.
  if (leftInBlock < length) offset += leftInBlock;
  return succeeded(takeFromEnd(offset, length)) ? static_cast<uint32_t>(offset) : 0;
}

ZuStatus ZuTmpFile::tmpFindSpace(uint32_t length, uint32_t* offset) {
  const LockGuard guard(lock_);
  ZU_TRY(tmpAlloc());
  if (takeFreeSpace(length, offset)) return ZuStatus::Success;
  const uint32_t start = end_;
  // Taking all the rest moves the end to UINT32_MAX, so later requests depend on freed extents
  // until tmpFreeSpace lowers it again.
  ZU_TRY(takeFromEnd(start, length == kAllTheRest ? UINT32_MAX - start : length));
  *offset = start;
  return ZuStatus::Success;
}

ZuStatus ZuTmpFile::takeFromEnd(uint64_t offset, uint32_t length) {
  ZU_TRY(checkRange(offset, length));
  end_ = static_cast<uint32_t>(offset + length);
  return ZuStatus::Success;
}

bool ZuTmpFile::takeFreeSpace(uint32_t length, uint32_t* offset) {
  const auto fitting = std::find_if(freeSpace_.begin(), freeSpace_.end(),
                                    [=](const TmpSpace* space) { return space->length >= length; });
  if (fitting == freeSpace_.end()) return false;
  TmpSpace& space = **fitting;
  *offset = space.offset;
  // The front of the first fitting extent is taken. From 600 bytes at 1000, a request for 400
  // leaves 200 at 1400, which is below kSmallestExtent and leaves the list.
  space.offset += length;
  space.length -= length;
  if (space.length < kSmallestExtent) freeSpace_.deleteAtIndex(fitting.index());
  return true;
}

void ZuTmpFile::tmpFreeSpace(uint32_t offset, uint32_t length) {
  const LockGuard guard(lock_);
  const TmpSpace space(offset, length);
  if (length == kAllTheRest || space.end() == end_) {
    lowerEnd(offset);
  } else if (length >= kSmallestExtent) {
    // Failing to record an extent only loses its space for reuse, so the caller is not told.
    const ScopedErrorList unreported;
    uint32_t index = 0;
    // An extent already listed at this offset is not added twice. Otherwise index is the place
    // where the new one belongs.
    if (freeSpace_.findIndexOf(&space, index)) return;
    if (succeeded(freeSpace_.add(std::make_unique<TmpSpace>(space)))) coalesceFreeSpace(index);
  }
}

// Joins a new extent with the neighbours that it touches.
void ZuTmpFile::coalesceFreeSpace(uint32_t index) {
  const auto absorbNext = [this](uint32_t at) {
    if (at + 1 == freeSpace_.count()) return;
    TmpSpace& space = *freeSpace_.at(at);
    const TmpSpace& next = *freeSpace_.at(at + 1);
    if (space.end() != next.offset) return;
    space.length += next.length;
    freeSpace_.deleteAtIndex(at + 1);
  };
  // The following neighbour goes first, since that leaves index valid. With 300 bytes each at
  // 1000, 1300 and 1600 and the middle one new, it grows to 600, and then the first grows to 900.
  absorbNext(index);
  if (index > 0) absorbNext(index - 1);
}

// Extents that reach the new end become part of the open space behind it.
void ZuTmpFile::lowerEnd(uint32_t end) {
  end_ = end;
  while (!freeSpace_.empty() && freeSpace_.last()->end() >= end_) {
    // An extent may begin beyond the new end, and must not raise it again.
    end_ = std::min(end_, freeSpace_.last()->offset);
    freeSpace_.deleteAtIndex(freeSpace_.count() - 1);
  }
}

ZuStatus ZuTmpFile::tmpRead(uint32_t offset, void* buffer, uint32_t length) {
  const LockGuard guard(lock_);
  ZU_TRY(checkRange(offset, length));
  ZU_TRY(tmpAlloc());
  return forEachPiece(offset, length, kBlockSize, [&](uint32_t done, uint32_t size) {
    uint8_t* cached = nullptr;
    ZU_TRY(locate(offset + done, Access::Read, &cached));
    // Copied before the next piece is located, which may replace this block in the cache.
    std::memcpy(static_cast<uint8_t*>(buffer) + done, cached, size);
    return ZuStatus::Success;
  });
}

ZuStatus ZuTmpFile::tmpWrite(uint32_t offset, const void* bytes, uint32_t length) {
  const LockGuard guard(lock_);
  ZU_TRY(checkRange(offset, length));
  ZU_TRY(tmpAlloc());
  ZU_TRY(forEachPiece(offset, length, kBlockSize, [&](uint32_t done, uint32_t size) {
    uint8_t* cached = nullptr;
    // A whole block need not be loaded before it is overwritten, but a part of one must be, to
    // keep the bytes around it.
    ZU_TRY(locate(offset + done, size == kBlockSize ? Access::Overwrite : Access::Change, &cached));
    std::memcpy(cached, static_cast<const uint8_t*>(bytes) + done, size);
    return ZuStatus::Success;
  }));
  end_ = std::max(end_, offset + length);
  return ZuStatus::Success;
}

ZuStatus ZuTmpFile::read(uint32_t offset, ZuString* text, uint32_t length) {
  ZU_TRY(text->makeRoom(uint64_t{text->length()} + length));
  ZU_TRY(tmpRead(offset, text->data(), length));
  text->setLength(length);
  return ZuStatus::Success;
}

ZuStatus ZuTmpFile::readHuge(uint32_t offset, void* buffer, uint32_t length) {
  return inHugePieces(offset, length, [&](uint32_t done, uint32_t size) {
    return tmpRead(offset + done, static_cast<uint8_t*>(buffer) + done, size);
  });
}

ZuStatus ZuTmpFile::writeHuge(uint32_t offset, const void* bytes, uint32_t length) {
  return inHugePieces(offset, length, [&](uint32_t done, uint32_t size) {
    return tmpWrite(offset + done, static_cast<const uint8_t*>(bytes) + done, size);
  });
}

// The pointer leads into the cache, and lasts until two other blocks have come into the same slot.
// A block asked for with forWrite is marked as changed at once, before the caller writes to it.
// The end of the store is not raised.
ZuStatus ZuTmpFile::tmpPointer(uint32_t offset, void** pointer, uint16_t* available,
                               bool forWrite) {
  const LockGuard guard(lock_);
  ZU_TRY(tmpAlloc());
  uint8_t* cached = nullptr;
  ZU_TRY(locate(offset, forWrite ? Access::Change : Access::Read, &cached));
  *pointer = cached;
  *available = static_cast<uint16_t>(kBlockSize - offset % kBlockSize);
  return ZuStatus::Success;
}

ZuStatus ZuTmpFile::tmpAlloc() {
  if (!slots_.empty()) return ZuStatus::Success;
  // If the slots cannot be set up afterwards, the memory is kept and the next call tries only the
  // slots again.
  if (!cache_) cache_ = ramAllocArray<uint8_t>(uint64_t{slotCount_} * kWays * kBlockSize);
  return cache_ ? slots_.resize(slotCount_) : ZuStatus::Failure;
}

ZuStatus ZuTmpFile::locate(uint32_t offset, Access access, uint8_t** byte) {
  const uint32_t block = offset / kBlockSize;
  const size_t slotIndex = block & (slotCount_ - 1);
  TmpSlot& slot = slots_[slotIndex];
  // When the recent way does not hold the block, the other one either holds it or is the one to be
  // replaced. With 4 slots, blocks 1, 5 and 13 all compete for the two ways of slot 1.
  const uint8_t wayIndex = slot.ways[slot.recent].block == block ? slot.recent : 1 - slot.recent;
  Way& way = slot.ways[wayIndex];
  uint8_t* bytes = &cache_[(slotIndex * kWays + wayIndex) * kBlockSize];

  if (way.block != block) ZU_TRY(replace(way, bytes, block, access));
  slot.recent = wayIndex;
  way.dirty |= access != Access::Read;
  *byte = bytes + offset % kBlockSize;
  return ZuStatus::Success;
}

// A block that cannot be written stays; a way that cannot be loaded is left empty.
ZuStatus ZuTmpFile::replace(Way& way, uint8_t* bytes, uint32_t block, Access access) {
  // Written out before the way is cleared, because the cache may hold the only copy of these
  // bytes.
  if (way.dirty) ZU_TRY(tmpWrFile(bytes, way.block));
  way = {};
  if (access != Access::Overwrite) ZU_TRY(tmpRdFile(bytes, block));
  way.block = block;
  return ZuStatus::Success;
}

ZuStatus ZuTmpFile::tmpLoseFocus() {
  const LockGuard guard(lock_);
  file_.close();
  return ZuStatus::Success;
}

// The file keeps its name, so that it can be opened again after tmpLoseFocus.
ZuStatus ZuTmpFile::openFile() {
  if (file_.isOpen()) return ZuStatus::Success;
  int opened = kNoFile;
  if (fileName_) {
    ZU_TRY(bosFileOpen(fileName_.get(), OpenFlag::ReadWrite, &opened));
  } else {
    RamPtr<char[]> name = ramAllocArray<char>(kPathSize);
    if (!name) return ZuStatus::Failure;
    ZU_TRY(bosFileOpen(name.get(), OpenFlag::Temporary | OpenFlag::ReadWrite, &opened));
    // Kept only once the file is open, so a failed attempt leaves no name to reopen or delete.
    fileName_ = std::move(name);
  }
  file_ = TemporaryFile(FileDescriptor(opened));
  return ZuStatus::Success;
}

ZuStatus ZuTmpFile::tmpWrFile(const void* bytes, uint32_t block) {
  ZU_TRY(openFile());
  ZU_TRY(file_.write(uint64_t{block} * kBlockSize, bytes, kBlockSize));
  blocksInFile_ = std::max(blocksInFile_, block + 1);
  return ZuStatus::Success;
}

ZuStatus ZuTmpFile::tmpRdFile(void* bytes, uint32_t block) {
  // Blocks past those written to the file read as zeros, without opening it.
  if (block >= blocksInFile_) {
    std::memset(bytes, 0, kBlockSize);
    return ZuStatus::Success;
  }
  ZU_TRY(openFile());
  return file_.readExactly(uint64_t{block} * kBlockSize, bytes, kBlockSize);
}

}  // namespace zu
