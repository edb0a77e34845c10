#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "foundation/core/export.h"
#include "foundation/core/memory.h"
#include "foundation/core/status.h"
#include "foundation/os/temporary_file.h"

namespace zu {

// A value of any length in one buffer: what the temporary-file sink and source are made of. A value
// that outgrows the buffer goes to a file, and the buffer then holds the part in use, be it the end
// that is being written or the block that is being read.
class ZU_API SpillBuffer {
 public:
  // A size of 0 means 1.
  explicit SpillBuffer(uint32_t bufferSize) : bufferSize_(std::max(bufferSize, 1U)) {}

  uint32_t bufferSize() const { return bufferSize_; }
  uint32_t size() const { return size_; }

  // Each empties the value, and gives up more: nothing, the file, the file and the buffer.
  void restart();
  void dropFile();
  void dropAll();

  ZuStatus append(const void* data, uint32_t length);

  // Appending in place: fill the start of the room, which is never empty, and commit that much.
  ZuStatus makeRoom(std::span<uint8_t>* room);
  ZuStatus commit(uint32_t length);

  // Completes the file, if the value needs one.
  ZuStatus finish();

  // The bytes from the offset to the end of their block, good until the next call; none at the end.
  ZuStatus pieceAt(uint32_t offset, std::span<const uint8_t>* piece);

 private:
  uint32_t heldEnd() const { return heldStart_ + heldLength_; }
  void holdNothingAt(uint32_t offset);
  ZuStatus spill();
  ZuStatus load(uint32_t start, uint32_t length);

  RamPtr<uint8_t[]> buffer_;
  uint32_t bufferSize_;
  uint32_t size_ = 0;
  TemporaryFile file_;

  // The file has the value's first bytes. Any others are among those held in the buffer.
  uint32_t fileLength_ = 0;
  uint32_t heldStart_ = 0;
  uint32_t heldLength_ = 0;
};

}  // namespace zu
