/*
 * Receives a value in memory, in one fixed buffer or in a growing MemFile. The fixed sink reports
 * success even when the value does not fit: it keeps the start and sets truncated_, which the
 * caller has to ask for. The chunked sink leaves both ways of writing to its MemFile.
 */
#include "streams/memory_sink.h"

#include <algorithm>
#include <utility>

#include "foundation/core/memory.h"
#include "streams/byte_spans.h"
#include "streams/store_access.h"

namespace zu {

ZuMemorySink::~ZuMemorySink() { ZuMemorySink::freeMemory(); }

void ZuMemorySink::setBuffer(void* buffer, uint32_t size, bool owns) {
  // The old buffer is compared before it is freed, since the caller may pass the same one again to
  // start over in it.
  if (buffer != buffer_) freeMemory();
  buffer_ = static_cast<uint8_t*>(buffer);
  size_ = size;
  owns_ = owns;
  rewind();
}

void ZuMemorySink::freeMemory() {
  if (!owns_) return;
  // The pointer is cleared so that a later call, such as the destructor's, cannot free the block
  // twice.
  ramFreeC(std::exchange(buffer_, nullptr));
  size_ = 0;
}

ZuStatus ZuMemorySink::init() { return ZuMemorySink::reset(); }

ZuStatus ZuMemorySink::reset() {
  rewind();
  return ZuStatus::Success;
}

ZuStatus ZuMemorySink::writeData(const void* data, uint32_t length, bool) {
  auto rest = bytesAt(data, length);
  // dataWritten does not compare written_ with size_, so the minimum keeps the start of the room
  // inside the buffer.
  auto room = bytesAt(buffer_, size_).subspan(std::min(written_, size_));
  written_ += pour(rest, room);
  // With room for 6 of 10 bytes, 4 are left over and set the mark. A later empty piece does not
  // clear it.
  if (!rest.empty()) truncated_ = true;
  return ZuStatus::Success;
}

ZuStatus ZuMemorySink::getData(void** buffer, uint32_t* size, bool* moreBuffers) {
  *buffer = buffer_;
  *size = size_;
  *moreBuffers = false;
  return ZuStatus::Success;
}

ZuStatus ZuMemorySink::dataWritten(uint32_t length, bool more) {
  ZU_TRY(checkTotal(uint64_t{written_} + length));
  written_ += length;
  truncated_ = more;
  return ZuStatus::Success;
}

void ZuMemorySink::rewind() {
  written_ = 0;
  truncated_ = false;
}

void ZuMultiMemorySink::freeMemory() { contents_.clear(); }

ZuStatus ZuMultiMemorySink::init() {
  contents_.restart();
  return ZuStatus::Success;
}

ZuStatus ZuMultiMemorySink::reset() {
  freeMemory();
  return ZuStatus::Success;
}

ZuStatus ZuMultiMemorySink::prepareToCache() { return ZuMultiMemorySink::reset(); }

ZuStatus ZuMultiMemorySink::writeData(const void* data, uint32_t length, bool) {
  return contents_.append(data, length);
}

ZuStatus ZuMultiMemorySink::getData(void** buffer, uint32_t* size, bool* moreBuffers) {
  return lendRoom(contents_, buffer, size, moreBuffers);
}

ZuStatus ZuMultiMemorySink::dataWritten(uint32_t length, bool) { return contents_.commit(length); }

}  // namespace zu
