/*
 * Maps the offsets of a file onto pages scattered over a shared store. Page i starts at store
 * offset pages_[i], so a range is split at page boundaries and each piece is translated by
 * inStore. Writing adds pages on demand; reading does not.
 */
#include "streams/shared_file.h"

#include "foundation/core/posting.h"
#include "foundation/storage/pieces.h"

namespace zu {

ZuSharedFile::~ZuSharedFile() { truncate(); }

ZuStatus ZuSharedFile::write(uint32_t offset, const void* bytes, uint32_t length) {
  // Comparing with the difference avoids a sum that could wrap.
  if (length > UINT32_MAX - offset) return fail(Message::TemporaryStoreFull);
  ZU_TRY(growToHold(offset));
  return forEachPiece(offset, length, kPageSize, [&](uint32_t done, uint32_t size) {
    const uint32_t at = offset + done;
    ZU_TRY(growToHold(at));
    return store_->tmpWrite(inStore(at), static_cast<const uint8_t*>(bytes) + done, size);
  });
}

ZuStatus ZuSharedFile::read(uint32_t offset, void* buffer, uint32_t length) {
  const uint64_t capacity = uint64_t{pages_.size()} * kPageSize;
  if (uint64_t{offset} + length > capacity) return fail(Message::ReadBeyondEnd);
  return forEachPiece(offset, length, kPageSize, [&](uint32_t done, uint32_t size) {
    return store_->tmpRead(inStore(offset + done), static_cast<uint8_t*>(buffer) + done, size);
  });
}

void ZuSharedFile::truncate() {
  for (const uint32_t page : pages_) store_->tmpFreeSpace(page, kPageSize);
  pages_.clear();
}

ZuStatus ZuSharedFile::growToHold(uint32_t offset) {
  while (pages_.size() <= offset / kPageSize) {
    uint32_t page = 0;
    ZU_TRY(store_->tmpFindSpace(kPageSize, &page));
    // A page that could not be recorded goes back at once, since truncate frees only what pages_
    // lists.
    if (failed(pages_.push(page))) {
      store_->tmpFreeSpace(page, kPageSize);
      return ZuStatus::Failure;
    }
  }
  return ZuStatus::Success;
}

uint32_t ZuSharedFile::inStore(uint32_t offset) const {
  // With pages at 40960 and 12288, offset 5000 is byte 904 of page 1, which is 13192 in the store.
  return pages_[offset / kPageSize] + offset % kPageSize;
}

}  // namespace zu
