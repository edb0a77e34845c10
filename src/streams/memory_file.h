#pragma once

#include <cstdint>
#include <span>

#include "foundation/containers/array.h"
#include "foundation/core/export.h"
#include "foundation/core/object.h"
#include "foundation/core/status.h"

namespace zu {

// A growable file in memory, made of chunks of one size that never move: an address that it gives
// out is good until clear(). Byte i lies in chunk i / chunkSize.
class ZU_API MemFile : public ZuObject {
 public:
  // A chunk size of 0 means 1.
  explicit MemFile(uint32_t chunkSize);

  uint32_t size() const { return size_; }
  uint32_t chunkSize() const { return chunkSize_; }
  uint32_t chunkCount() const { return chunks_.count(); }

  ZuStatus initialize() { return ZuStatus::Success; }

  // Both empty the file; the second keeps the chunks, to fill them again.
  void clear();
  void restart() { size_ = 0; }

  // When memory runs out, what fitted into the chunks before stays.
  ZuStatus append(const void* data, uint32_t length);

  // Appending in place: fill the start of the room, which is never empty, and commit that much.
  ZuStatus makeRoom(std::span<uint8_t>* room);
  ZuStatus commit(uint32_t length);

  // Copies as much of the range as there is.
  ZuStatus read(uint32_t offset, void* buffer, uint32_t length) const;

  // The bytes from the offset to the end of their chunk; null and none at the end of the file.
  ZuStatus pieceAt(uint32_t offset, std::span<const uint8_t>* piece) const;
  ZuStatus tmpPointer(uint32_t offset, void** pointer, uint32_t* available, bool forWrite) const;

 private:
  std::span<uint8_t> bytesFrom(uint32_t offset) const;
  std::span<uint8_t> restOfChunk(uint32_t offset) const;

  uint32_t chunkSize_;
  uint32_t size_ = 0;
  ZuArrayPVoid chunks_{Ownership::Owned};
};

}  // namespace zu
