#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>

#include "foundation/core/byte_order.h"
#include "foundation/core/export.h"
#include "foundation/core/object.h"
#include "foundation/core/status.h"
#include "foundation/os/temporary_file.h"
#include "streams/block_buffer.h"

namespace zu {

class ZuSock;

// A growable stream of protocol data. Its last two blocks stay in memory, so that recent bytes can
// be patched without touching the disk; older ones go to a temporary file. An append that fails
// keeps the bytes that it had stored by then.
class ZU_API BlkTmpFile : public ZuObject {
 public:
  // The most that one appendFromWire receives.
  static constexpr uint32_t kWireBudget = 32768;

  // A block size of 0 means 1.
  explicit BlkTmpFile(uint32_t blockSize) : blockSize_(std::max(blockSize, 1U)) {}

  // Starts an empty stream whose integers have this byte order.
  ZuStatus initialize(bool bigEndian);

  // Both empty the stream; the second also gives up the file.
  ZuStatus clear();
  ZuStatus clearAndClose();

  uint32_t size() const { return current_.end(); }
  uint32_t blockSize() const { return blockSize_; }
  bool isBigEndian() const { return order_ == std::endian::big; }
  ZuSock* lastPipe() const { return lastPipe_; }

  // Where the integer readers read. Every append moves it on as well.
  uint32_t position() const { return position_; }
  void setPosition(uint32_t position) { position_ = position; }

  ZuStatus append(const void* data, uint32_t length);

  // Appends a range of another stream. Fails, without an error, where that one ends too early.
  ZuStatus copy(uint32_t offset, BlkTmpFile* from, uint32_t length);

  // Overwrites, and extends the stream where need be; a gap before the offset reads as zeros.
  ZuStatus write(uint32_t offset, const void* data, uint32_t length);

  // Fails, without an error, unless the whole range is there.
  ZuStatus read(uint32_t offset, void* buffer, uint32_t length);

  // Lends up to a block of bytes, none at the end, until the next tmpPointer or change of size.
  // With forWrite the caller may change them.
  ZuStatus tmpPointer(uint32_t offset, void** pointer, uint32_t* available, bool forWrite);

  // Cuts a longer stream down to the length, and puts the position there.
  ZuStatus truncate(uint32_t length);

  ZuStatus appendInt8(uint8_t value) { return appendInteger(value); }
  ZuStatus appendInt16(uint16_t value) { return appendInteger(value); }
  ZuStatus appendInt32(uint32_t value) { return appendInteger(value); }
  ZuStatus appendInt64(uint64_t value) { return appendInteger(value); }

  // These store a native integer, at any alignment, and move the position even when they fail.
  ZuStatus readInt16(void* out);
  ZuStatus readInt32(void* out);
  ZuStatus readInt64(void* out);

  // The same: these too follow the byte order of the stream.
  ZuStatus readBEInt16(void* out) { return readInt16(out); }
  ZuStatus readBEInt32(void* out) { return readInt32(out); }
  ZuStatus readBEInt64(void* out) { return readInt64(out); }

  // Receives until it has the minimum or has spent its budget, and waits through time-outs. A pipe
  // that has no data yet sets *noData, or fails the call if that is null.
  ZuStatus appendFromWire(ZuSock* pipe, uint32_t minimum, int unused, bool pollMode, bool* noData);

  // Sends nothing unless the whole range is there.
  ZuStatus writeToWire(uint32_t offset, ZuSock* pipe, uint32_t length, int unused);

 private:
  // The bytes that can be appended without further ado.
  uint32_t roomLeft() const {
    return current_.isAllocated() ? std::min(blockSize_ - current_.length(), UINT32_MAX - size())
                                  : 0;
  }

  template <typename Integer>
  ZuStatus appendInteger(Integer value) {
    if (order_ != std::endian::native) value = swapBytes(value);
    if (roomLeft() < sizeof value) return append(&value, sizeof value);
    storeNative(current_.tail(), value);
    commit(sizeof value);
    return ZuStatus::Success;
  }

  void commit(uint32_t length) {
    current_.grow(length);
    position_ += length;
  }

  template <typename Integer>
  ZuStatus readInteger(void* out);

  uint32_t fileLength() const { return previous_.start(); }
  bool contains(uint32_t offset, uint32_t length) const;
  ZuStatus makeRoom(std::span<uint8_t>* room);
  ZuStatus rotateBlocks();
  ZuStatus appendZeros(uint32_t count);
  ZuStatus overwrite(uint32_t offset, std::span<const uint8_t> bytes);
  uint32_t bytesOnlyInFile(uint32_t offset) const;
  std::span<uint8_t> inMemoryAt(uint32_t offset) const;
  ZuStatus pieceAt(uint32_t offset, std::span<const uint8_t>* piece);
  ZuStatus readIn(BlockBuffer& block, uint32_t offset);
  ZuStatus writeOut(const BlockBuffer& block);
  ZuStatus closeWindow();
  ZuStatus truncateFile(uint32_t length);

  uint32_t blockSize_;
  uint32_t position_ = 0;
  std::endian order_ = std::endian::big;
  ZuSock* lastPipe_ = nullptr;

  // The stream is these three in a row. The file holds whole blocks; previous_ is full or empty.
  TemporaryFile file_;
  BlockBuffer previous_;
  BlockBuffer current_;

  // Copies of parts of the file. The window is what tmpPointer lent: where it differs from the file
  // or the cache, it is right.
  BlockBuffer window_;
  BlockBuffer cache_;
  bool windowIsDirty_ = false;
};

}  // namespace zu
