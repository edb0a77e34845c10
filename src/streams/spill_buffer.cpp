/*
 * Keeps a value in one buffer and moves it to a file once it outgrows that. The file has the bytes
 * below fileLength_, and the buffer has heldLength_ bytes from heldStart_. Whatever the file lacks
 * must be in the buffer, so spill has to run before the buffer turns to another place. Appending
 * and reading can alternate, as makeRoom and pieceAt each bring the buffer to where they need it.
 */
#include "streams/spill_buffer.h"

#include "streams/byte_spans.h"

namespace zu {

void SpillBuffer::restart() {
  size_ = 0;
  fileLength_ = 0;
  holdNothingAt(0);
}

void SpillBuffer::dropFile() {
  restart();
  file_.close();
}

void SpillBuffer::dropAll() {
  dropFile();
  buffer_.reset();
}

ZuStatus SpillBuffer::append(const void* data, uint32_t length) {
  ZU_TRY(checkTotal(uint64_t{size_} + length));
  for (auto rest = bytesAt(data, length); !rest.empty();) {
    std::span<uint8_t> room;
    ZU_TRY(makeRoom(&room));
    // Held bytes come before the new ones, so they must fill the buffer before blocks may bypass
    // it.
    if (heldLength_ > 0 || rest.size() <= bufferSize_) {
      ZU_TRY(commit(pour(rest, room)));
      continue;
    }
    // Whole blocks need not pass through the buffer.
    const uint32_t blocks = lengthOf(rest) - lengthOf(rest) % bufferSize_;
    // With a buffer of 100 and 250 bytes left, 200 are written here and 50 pass through the buffer
    // in the next round.
    ZU_TRY(file_.write(size_, rest.data(), blocks));
    rest = rest.subspan(blocks);
    size_ += blocks;
    fileLength_ = size_;
    holdNothingAt(size_);
  }
  return ZuStatus::Success;
}

ZuStatus SpillBuffer::makeRoom(std::span<uint8_t>* room) {
  if (!buffer_) buffer_ = ramAllocArray<uint8_t>(bufferSize_);
  if (!buffer_) return ZuStatus::Failure;
  if (heldLength_ == bufferSize_ || heldEnd() != size_) {
    ZU_TRY(spill());
    holdNothingAt(size_);
  }
  *room = {buffer_.get() + heldLength_, bufferSize_ - heldLength_};
  return ZuStatus::Success;
}

ZuStatus SpillBuffer::commit(uint32_t length) {
  ZU_TRY(checkTotal(uint64_t{size_} + length));
  heldLength_ += length;
  size_ += length;
  return ZuStatus::Success;
}

ZuStatus SpillBuffer::finish() { return size_ > bufferSize_ ? spill() : ZuStatus::Success; }

ZuStatus SpillBuffer::pieceAt(uint32_t offset, std::span<const uint8_t>* piece) {
  *piece = {};
  if (offset >= size_) return ZuStatus::Success;
  const uint32_t start = offset - offset % bufferSize_;
  const uint32_t length = std::min(bufferSize_, size_ - start);
  // With a buffer of 100 and a size of 250, offset 230 needs the 50 bytes from 200. If they are
  // held already, the file is not touched.
  if (heldStart_ != start || heldLength_ != length) ZU_TRY(load(start, length));
  *piece = bytesAt(buffer_.get(), length).subspan(offset - start);
  return ZuStatus::Success;
}

void SpillBuffer::holdNothingAt(uint32_t offset) {
  heldStart_ = offset;
  heldLength_ = 0;
}

// Writes the bytes that only the buffer has.
ZuStatus SpillBuffer::spill() {
  if (fileLength_ == size_) return ZuStatus::Success;
  // A held block may begin with bytes that the file already has, and these are skipped.
  const uint8_t* unwritten = buffer_.get() + (fileLength_ - heldStart_);
  ZU_TRY(file_.write(fileLength_, unwritten, size_ - fileLength_));
  fileLength_ = size_;
  return ZuStatus::Success;
}

ZuStatus SpillBuffer::load(uint32_t start, uint32_t length) {
  ZU_TRY(spill());
  // Set before reading, so that after a failure the buffer counts as empty, not as a valid block.
  holdNothingAt(start);
  ZU_TRY(file_.readExactly(start, buffer_.get(), length));
  heldLength_ = length;
  return ZuStatus::Success;
}

}  // namespace zu
