/*
 * Reads from whatever value_ points at, the source's own buffer or one lent by a sink, and both
 * getData forms advance the same position_. Appending while borrowed first switches back to the
 * own buffer. done() finishes that buffer and rewinds, so reading can start.
 */
#include "streams/temporary_file_source.h"

#include "streams/byte_spans.h"
#include "streams/store_access.h"

namespace zu {

void ZuTmpFileSource::resetForAppend() {
  own_.dropFile();
  value_ = &own_;
  position_ = 0;
}

ZuStatus ZuTmpFileSource::append(const void* data, uint32_t length) {
  if (isBorrowed()) resetForAppend();
  return own_.append(data, length);
}

ZuStatus ZuTmpFileSource::done() {
  ZU_TRY(own_.finish());
  return reset();
}

ZuStatus ZuTmpFileSource::init() { return ZuTmpFileSource::reset(); }

ZuStatus ZuTmpFileSource::reset() {
  position_ = 0;
  return ZuStatus::Success;
}

void ZuTmpFileSource::freeMemory() {
  resetForAppend();
  own_.dropAll();
}

ZuStatus ZuTmpFileSource::prepareToCache() {
  freeMemory();
  return ZuStatus::Success;
}

ZuStatus ZuTmpFileSource::getData(const void** data, uint32_t* length, bool* more) {
  return lendPiece(*value_, position_, data, length, more);
}

ZuStatus ZuTmpFileSource::getData(void* buffer, uint32_t capacity, uint32_t* got, bool* more) {
  return copyPieces(*value_, position_, bytesAt(buffer, capacity), got, more);
}

// freeMemory comes first because it points value_ back at own_; in the other order the loan would
// be lost at once.
void ZuTmpFileSource::borrow(SpillBuffer* value) {
  freeMemory();
  value_ = value;
}

}  // namespace zu
