#include "streams/block_temporary_file.h"

#include <utility>

#include "streams/byte_spans.h"

namespace zu {

ZuStatus BlkTmpFile::initialize(bool bigEndian) {
  order_ = bigEndian ? std::endian::big : std::endian::little;
  ZU_TRY(clear());
  ZU_TRY(previous_.allocate(blockSize_));
  return current_.allocate(blockSize_);
}

ZuStatus BlkTmpFile::clear() {
  const bool usedFile = fileLength() > 0;
  for (BlockBuffer* block : {&previous_, &current_, &window_, &cache_}) block->emptyAt(0);
  windowIsDirty_ = false;
  position_ = 0;
  return usedFile ? file_.setLength(0) : ZuStatus::Success;
}

ZuStatus BlkTmpFile::clearAndClose() {
  file_.close();
  return clear();
}

ZuStatus BlkTmpFile::append(const void* data, uint32_t length) {
  ZU_TRY(checkTotal(uint64_t{size()} + length));
  for (auto rest = bytesAt(data, length); !rest.empty();) {
    std::span<uint8_t> room;
    ZU_TRY(makeRoom(&room));
    commit(pour(rest, room));
  }
  return ZuStatus::Success;
}

ZuStatus BlkTmpFile::copy(uint32_t offset, BlkTmpFile* from, uint32_t length) {
  while (length > 0) {
    void* piece = nullptr;
    uint32_t available = 0;
    ZU_TRY(from->tmpPointer(offset, &piece, &available, false));
    if (available == 0) return ZuStatus::Failure;
    const uint32_t count = std::min(available, length);
    ZU_TRY(append(piece, count));
    offset += count;
    length -= count;
  }
  return ZuStatus::Success;
}

ZuStatus BlkTmpFile::write(uint32_t offset, const void* data, uint32_t length) {
  if (offset == size() || length == 0) return append(data, length);
  ZU_TRY(checkTotal(uint64_t{offset} + length));

  // Only a write that runs over the current block counts as an append, and moves the position.
  const bool staysInBlock = offset + length <= uint64_t{current_.start()} + blockSize_;
  const uint32_t position = position_;

  if (offset > size()) ZU_TRY(appendZeros(offset - size()));
  const auto bytes = bytesAt(data, length);
  const auto replacing = upTo(bytes, size() - offset);
  const auto extending = bytes.subspan(replacing.size());
  ZU_TRY(overwrite(offset, replacing));
  ZU_TRY(append(extending.data(), lengthOf(extending)));
  if (staysInBlock) position_ = position;
  return ZuStatus::Success;
}

ZuStatus BlkTmpFile::read(uint32_t offset, void* buffer, uint32_t length) {
  if (!contains(offset, length)) return ZuStatus::Failure;
  for (auto room = bytesAt(buffer, length); !room.empty();) {
    const auto direct = upTo(room, bytesOnlyInFile(offset));
    if (direct.size() > blockSize_) {
      ZU_TRY(file_.readExactly(offset, direct.data(), direct.size()));
      room = room.subspan(direct.size());
      offset += lengthOf(direct);
    } else {
      std::span<const uint8_t> piece;
      ZU_TRY(pieceAt(offset, &piece));
      offset += pour(piece, room);
    }
  }
  return ZuStatus::Success;
}

ZuStatus BlkTmpFile::tmpPointer(uint32_t offset, void** pointer, uint32_t* available,
                                bool forWrite) {
  ZU_TRY(closeWindow());
  std::span<uint8_t> piece;
  if (offset < fileLength()) {
    ZU_TRY(readIn(window_, offset));
    windowIsDirty_ = forWrite;
    piece = window_.from(offset);
  } else if (offset <= size()) {
    piece = inMemoryAt(offset);
  }
  *pointer = piece.data();
  *available = lengthOf(piece);
  return ZuStatus::Success;
}

ZuStatus BlkTmpFile::truncate(uint32_t length) {
  if (length >= size()) return ZuStatus::Success;
  if (length < fileLength()) {
    ZU_TRY(truncateFile(length));
  } else if (length < current_.start()) {
    std::swap(previous_, current_);
    previous_.emptyAt(current_.start());
  }
  current_.cutAt(length);
  position_ = length;
  return ZuStatus::Success;
}

template <typename Integer>
ZuStatus BlkTmpFile::readInteger(void* out) {
  uint8_t bytes[sizeof(Integer)];
  ZU_TRY(read(std::exchange(position_, position_ + sizeof bytes), bytes, sizeof bytes));
  storeNative(out, load<Integer>(bytes, order_));
  return ZuStatus::Success;
}

ZuStatus BlkTmpFile::readInt16(void* out) { return readInteger<uint16_t>(out); }
ZuStatus BlkTmpFile::readInt32(void* out) { return readInteger<uint32_t>(out); }
ZuStatus BlkTmpFile::readInt64(void* out) { return readInteger<uint64_t>(out); }

bool BlkTmpFile::contains(uint32_t offset, uint32_t length) const {
  return offset <= size() && length <= size() - offset;
}

// The room is never empty.
ZuStatus BlkTmpFile::makeRoom(std::span<uint8_t>* room) {
  ZU_TRY(checkTotal(uint64_t{size()} + 1));
  if (current_.length() == blockSize_) ZU_TRY(rotateBlocks());
  ZU_TRY(current_.allocate(blockSize_));
  *room = {current_.tail(), roomLeft()};
  return ZuStatus::Success;
}

ZuStatus BlkTmpFile::rotateBlocks() {
  if (previous_.length() > 0) ZU_TRY(writeOut(previous_));
  std::swap(previous_, current_);
  current_.emptyAt(previous_.end());
  return ZuStatus::Success;
}

ZuStatus BlkTmpFile::appendZeros(uint32_t count) {
  while (count > 0) {
    std::span<uint8_t> room;
    ZU_TRY(makeRoom(&room));
    room = upTo(room, count);
    std::fill(room.begin(), room.end(), 0);
    commit(lengthOf(room));
    count -= lengthOf(room);
  }
  return ZuStatus::Success;
}

ZuStatus BlkTmpFile::overwrite(uint32_t offset, std::span<const uint8_t> bytes) {
  if (offset < fileLength()) {
    // Forgotten first, because a write that fails may have changed a part of the file.
    cache_.cutAt(offset);
    ZU_TRY(file_.write(offset, bytes.data(), upTo(bytes, fileLength() - offset).size()));
  }
  for (BlockBuffer* block : {&window_, &previous_, &current_}) block->patch(offset, bytes);
  return ZuStatus::Success;
}

// How many bytes from the offset on lie in the file with no window over them.
uint32_t BlkTmpFile::bytesOnlyInFile(uint32_t offset) const {
  if (offset >= fileLength() || window_.holds(offset)) return 0;
  const bool windowIsAhead = window_.length() > 0 && window_.start() > offset;
  return (windowIsAhead ? window_.start() : fileLength()) - offset;
}

std::span<uint8_t> BlkTmpFile::inMemoryAt(uint32_t offset) const {
  return (previous_.holds(offset) ? previous_ : current_).from(offset);
}

// At least one byte, for an offset below the size. Leaves the window as it is.
ZuStatus BlkTmpFile::pieceAt(uint32_t offset, std::span<const uint8_t>* piece) {
  if (offset >= fileLength()) {
    *piece = inMemoryAt(offset);
  } else if (window_.holds(offset)) {
    *piece = window_.from(offset);
  } else {
    if (!cache_.holds(offset)) ZU_TRY(readIn(cache_, offset));
    *piece = upTo(cache_.from(offset), bytesOnlyInFile(offset));
  }
  return ZuStatus::Success;
}

ZuStatus BlkTmpFile::readIn(BlockBuffer& block, uint32_t offset) {
  const uint32_t length = std::min(blockSize_, fileLength() - offset);
  block.emptyAt(offset);
  ZU_TRY(block.allocate(blockSize_));
  ZU_TRY(file_.readExactly(offset, block.data(), length));
  block.grow(length);
  return ZuStatus::Success;
}

ZuStatus BlkTmpFile::writeOut(const BlockBuffer& block) {
  return file_.write(block.start(), block.data(), block.length());
}

ZuStatus BlkTmpFile::closeWindow() {
  if (windowIsDirty_) {
    ZU_TRY(writeOut(window_));
    cache_.patch(window_.start(), window_.bytes());
    windowIsDirty_ = false;
  }
  window_.emptyAt(0);
  return ZuStatus::Success;
}

// Makes the block of the file in which the stream is to end the current one. It is read into the
// cache, so that a failure leaves the stream as it was.
ZuStatus BlkTmpFile::truncateFile(uint32_t length) {
  const uint32_t start = length - length % blockSize_;
  ZU_TRY(readIn(cache_, start));
  cache_.patch(window_.start(), window_.bytes());
  std::swap(cache_, current_);
  cache_.emptyAt(0);
  previous_.emptyAt(start);
  window_.cutAt(start);
  return ZuStatus::Success;
}

}  // namespace zu
