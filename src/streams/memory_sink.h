#pragma once

#include <cstdint>

#include "foundation/core/export.h"
#include "streams/data_sink.h"
#include "streams/memory_file.h"

namespace zu {

// Takes as much of a value as fits into one buffer, and records whether there was more.
class ZU_API ZuMemorySink : public ZuDataSink {
 public:
  // A buffer that the sink owns comes from ramAllocC.
  explicit ZuMemorySink(void* buffer = nullptr, uint32_t size = 0, bool owns = false,
                        bool inPlace = true, bool notOwned = false)
      : ZuDataSink(inPlace, notOwned),
        buffer_(static_cast<uint8_t*>(buffer)),
        size_(size),
        owns_(owns) {}
  ~ZuMemorySink() override;

  // Goes on, empty, in another buffer or in the same one.
  void setBuffer(void* buffer, uint32_t size, bool owns = false);

  uint8_t* buffer() const { return buffer_; }
  uint32_t size() const { return size_; }
  uint32_t written() const { return written_; }
  bool truncated() const { return truncated_; }

  void freeMemory() override;
  ZuStatus init() override;
  ZuStatus reset() override;
  ZuStatus writeData(const void* data, uint32_t length, bool more) override;

  // Always the whole buffer, whatever has been written.
  ZuStatus getData(void** buffer, uint32_t* size, bool* moreBuffers) override;
  ZuStatus dataWritten(uint32_t length, bool more) override;

 private:
  void rewind();

  uint8_t* buffer_;
  uint32_t size_;
  uint32_t written_ = 0;
  bool owns_;
  bool truncated_ = false;
};

// Collects a value of any length in chunks of one size.
class ZU_API ZuMultiMemorySink : public ZuDataSink {
 public:
  explicit ZuMultiMemorySink(uint32_t chunkSize, bool inPlace = true, bool notOwned = false)
      : ZuDataSink(inPlace, notOwned), contents_(chunkSize) {}

  uint32_t total() const { return contents_.size(); }
  const MemFile& contents() const { return contents_; }

  // All four forget the value; only init keeps its chunks.
  void freeMemory() override;
  ZuStatus init() override;
  ZuStatus reset() override;
  ZuStatus prepareToCache() override;

  ZuStatus writeData(const void* data, uint32_t length, bool more) override;

  // A new chunk, unless the last one still has room: the value never has a gap.
  ZuStatus getData(void** buffer, uint32_t* size, bool* moreBuffers) override;
  ZuStatus dataWritten(uint32_t length, bool more) override;

 private:
  MemFile contents_;
};

}  // namespace zu
