/*
 * Hands out a value that lies in memory, from one block or from the chunks of a MemFile. Lending
 * the single block leaves position_ alone, while copying from it moves position_ on, so that the
 * next copy continues there. The chunked source passes its position_ to the helper for either way
 * of reading. A block source without data serves as the shared empty one.
 */
#include "streams/memory_source.h"

#include <utility>

#include "foundation/core/immortal.h"
#include "foundation/core/memory.h"
#include "streams/byte_spans.h"
#include "streams/store_access.h"

namespace zu {
namespace {

// Constant initialization makes it usable from other static initializers, whatever order they run
// in.
constinit Immortal<ZuMemorySource> emptySource(nullptr, 0U);

}  // namespace

constinit ZuMemorySource& AnEmptyDataSource = emptySource.value;

ZuDataSource* getEmptyDataSource() { return &AnEmptyDataSource; }

ZuMemorySource::~ZuMemorySource() { ZuMemorySource::freeMemory(); }

void ZuMemorySource::setData(const void* data, uint32_t length, bool owns) {
  // A block that is passed in again must survive, so only a different one causes the old to be
  // freed.
  if (data != data_) freeMemory();
  data_ = data;
  length_ = length;
  position_ = 0;
  owns_ = owns;
}

void ZuMemorySource::freeMemory() {
  if (!owns_) return;
  ramFreeC(const_cast<void*>(std::exchange(data_, nullptr)));
  length_ = 0;
  position_ = 0;
}

ZuStatus ZuMemorySource::init() { return ZuMemorySource::reset(); }

ZuStatus ZuMemorySource::reset() {
  moveTo(0);
  return ZuStatus::Success;
}

ZuStatus ZuMemorySource::getData(const void** data, uint32_t* length, bool* more) {
  *data = data_;
  *length = length_;
  *more = false;
  return ZuStatus::Success;
}

ZuStatus ZuMemorySource::getData(void* buffer, uint32_t capacity, uint32_t* got, bool* more) {
  // position_ cannot exceed length_: it grows by what was copied, and returns to 0 whenever
  // length_ changes.
  auto rest = bytesAt(data_, length_).subspan(position_);
  auto room = bytesAt(buffer, capacity);
  *got = pour(rest, room);
  *more = !rest.empty();
  moveTo(position_ + *got);
  return ZuStatus::Success;
}

// Writes only for a change, so that threads can share the empty source.
void ZuMemorySource::moveTo(uint32_t position) {
  // In C++ even storing an equal value is a data race if another thread reads it.
  if (position != position_) position_ = position;
}

void ZuMultiMemorySource::freeMemory() {
  contents_.clear();
  position_ = 0;
}

ZuStatus ZuMultiMemorySource::init() {
  // Pieces have to be appended after init, because this discards any that came before.
  contents_.restart();
  return ZuMultiMemorySource::reset();
}

ZuStatus ZuMultiMemorySource::prepareToCache() {
  freeMemory();
  return ZuStatus::Success;
}

ZuStatus ZuMultiMemorySource::reset() {
  position_ = 0;
  return ZuStatus::Success;
}

ZuStatus ZuMultiMemorySource::getData(const void** data, uint32_t* length, bool* more) {
  return lendPiece(contents_, position_, data, length, more);
}

ZuStatus ZuMultiMemorySource::getData(void* buffer, uint32_t capacity, uint32_t* got, bool* more) {
  return copyPieces(contents_, position_, bytesAt(buffer, capacity), got, more);
}

}  // namespace zu
