/*
 * Stores bytes in equal chunks and finds any of them by division. Appending takes turns between
 * makeRoom, which adds a chunk when none has space, and a copy that advances size_. Reading starts
 * from the same chunk lookup, cut off at size_.
 */
#include "streams/memory_file.h"

#include <algorithm>

#include "foundation/core/memory.h"
#include "streams/byte_spans.h"
#include "streams/store_access.h"

namespace zu {

MemFile::MemFile(uint32_t chunkSize) : chunkSize_(std::max(chunkSize, 1U)) {
  chunks_.setGrowStep(ZuArray::kDoubling);
}

void MemFile::clear() {
  chunks_.deleteContents();
  size_ = 0;
}

ZuStatus MemFile::append(const void* data, uint32_t length) {
  ZU_TRY(checkTotal(uint64_t{size_} + length));
  for (auto rest = bytesAt(data, length); !rest.empty();) {
    std::span<uint8_t> room;
    ZU_TRY(makeRoom(&room));
    size_ += pour(rest, room);
  }
  return ZuStatus::Success;
}

ZuStatus MemFile::makeRoom(std::span<uint8_t>* room) {
  // With chunks of 100 bytes, two chunks and a size of 200, 200 / 100 equals the count and a third
  // is added. After restart the quotient is 0, so the kept chunks are filled again first.
  if (size_ / chunkSize_ == chunks_.count()) {
    RamPtr<uint8_t[]> chunk = ramAllocArray<uint8_t>(chunkSize_);
    if (!chunk) return ZuStatus::Failure;
    ZU_TRY(chunks_.add(chunk.get()));
    // Let go only after add has succeeded, as until then a failure must free the chunk here.
    static_cast<void>(chunk.release());
  }
  *room = restOfChunk(size_);
  return ZuStatus::Success;
}

ZuStatus MemFile::commit(uint32_t length) {
  ZU_TRY(checkTotal(uint64_t{size_} + length));
  size_ += length;
  return ZuStatus::Success;
}

ZuStatus MemFile::read(uint32_t offset, void* buffer, uint32_t length) const {
  uint32_t got = 0;
  bool more = false;
  return copyPieces(*this, offset, bytesAt(buffer, length), &got, &more);
}

ZuStatus MemFile::pieceAt(uint32_t offset, std::span<const uint8_t>* piece) const {
  *piece = bytesFrom(offset);
  return ZuStatus::Success;
}

ZuStatus MemFile::tmpPointer(uint32_t offset, void** pointer, uint32_t* available, bool) const {
  const std::span<uint8_t> piece = bytesFrom(offset);
  *pointer = piece.data();
  *available = lengthOf(piece);
  return ZuStatus::Success;
}

std::span<uint8_t> MemFile::bytesFrom(uint32_t offset) const {
  // Behind a full last chunk, the division would name a chunk that does not exist.
  if (offset >= size_) return {};
  return upTo(restOfChunk(offset), size_ - offset);
}

std::span<uint8_t> MemFile::restOfChunk(uint32_t offset) const {
  // With chunks of 100 bytes, offset 250 gives the last 50 bytes of chunk 2.
  return bytesAt(chunks_.at(offset / chunkSize_), chunkSize_).subspan(offset % chunkSize_);
}

}  // namespace zu
