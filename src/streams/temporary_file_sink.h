#pragma once

#include <cstdint>

#include "foundation/core/export.h"
#include "streams/data_sink.h"
#include "streams/spill_buffer.h"
#include "streams/temporary_file_source.h"

namespace zu {

// Takes a value of any length with one buffer's worth of memory. A value that outgrows the buffer
// goes to a temporary file, which serves for the next values too.
class ZU_API ZuTmpFileSink : public ZuDataSink {
 public:
  explicit ZuTmpFileSink(uint32_t bufferSize, bool notOwned = false)
      : ZuDataSink(true, notOwned), value_(bufferSize) {}

  uint32_t bufferSize() const { return value_.bufferSize(); }
  uint32_t total() const { return value_.size(); }

  // Lets the source read the value from this sink's buffer and file. While it does, the sink must
  // live and be left alone.
  ZuStatus getDataSource(ZuTmpFileSource* source);

  // All four forget the value. prepareToCache also gives up the file, and freeMemory the buffer
  // too.
  ZuStatus init() override;
  ZuStatus reset() override;
  ZuStatus prepareToCache() override;
  void freeMemory() override;

  ZuStatus writeData(const void* data, uint32_t length, bool more) override;
  ZuStatus getData(void** buffer, uint32_t* size, bool* moreBuffers) override;
  ZuStatus dataWritten(uint32_t length, bool more) override;

 private:
  SpillBuffer value_;
};

}  // namespace zu
