/*
 * Forwards a sink's calls to one SpillBuffer, which is filled either by writeData or by getData
 * followed by dataWritten. Both ways finish the value once more is false. getDataSource finishes
 * it as well before lending it, so a source gets a finished value.
 */
#include "streams/temporary_file_sink.h"

#include "streams/store_access.h"

namespace zu {

ZuStatus ZuTmpFileSink::getDataSource(ZuTmpFileSource* source) {
  ZU_TRY(value_.finish());
  source->borrow(&value_);
  return ZuStatus::Success;
}

// The qualified name bypasses virtual dispatch, so a derived class's reset() does not run from
// here.
ZuStatus ZuTmpFileSink::init() { return ZuTmpFileSink::reset(); }

ZuStatus ZuTmpFileSink::reset() {
  value_.restart();
  return ZuStatus::Success;
}

ZuStatus ZuTmpFileSink::prepareToCache() {
  value_.dropFile();
  return ZuStatus::Success;
}

void ZuTmpFileSink::freeMemory() { value_.dropAll(); }

ZuStatus ZuTmpFileSink::writeData(const void* data, uint32_t length, bool more) {
  ZU_TRY(value_.append(data, length));
  return more ? ZuStatus::Success : value_.finish();
}

ZuStatus ZuTmpFileSink::getData(void** buffer, uint32_t* size, bool* moreBuffers) {
  return lendRoom(value_, buffer, size, moreBuffers);
}

ZuStatus ZuTmpFileSink::dataWritten(uint32_t length, bool more) {
  ZU_TRY(value_.commit(length));
  return more ? ZuStatus::Success : value_.finish();
}

}  // namespace zu
