#pragma once

#include <cstdint>

#include "foundation/core/export.h"
#include "streams/data_source.h"
#include "streams/memory_file.h"

namespace zu {

// A value that lies in one block of memory.
class ZU_API ZuMemorySource : public ZuDataSource {
 public:
  // A block that the source owns comes from ramAllocC.
  constexpr ZuMemorySource(const void* data, uint32_t length, bool owns = false)
      : data_(data), length_(length), owns_(owns) {}
  ~ZuMemorySource() override;

  // Goes on at the start of another block, or of the same one.
  void setData(const void* data, uint32_t length, bool owns = false);

  const void* data() const { return data_; }
  uint32_t length() const { return length_; }

  void freeMemory() override;
  ZuStatus init() override;
  ZuStatus reset() override;

  // The first lends the whole block at every call, whatever the second has read.
  ZuStatus getData(const void** data, uint32_t* length, bool* more) override;
  ZuStatus getData(void* buffer, uint32_t capacity, uint32_t* got, bool* more) override;

 private:
  void moveTo(uint32_t position);

  const void* data_;
  uint32_t length_;
  uint32_t position_ = 0;
  bool owns_;
};

// The source of no data that all threads share. A converter must be told that it does not own it.
extern ZU_API ZuMemorySource& AnEmptyDataSource;
ZU_API ZuDataSource* getEmptyDataSource();

// A value that is put together piece by piece, in chunks of one size. Appending does not move the
// place of reading.
class ZU_API ZuMultiMemorySource : public ZuDataSource {
 public:
  explicit ZuMultiMemorySource(uint32_t chunkSize) : contents_(chunkSize) {}

  uint32_t total() const { return contents_.size(); }
  const MemFile& contents() const { return contents_; }

  ZuStatus append(const void* data, uint32_t length) { return contents_.append(data, length); }

  // All three forget the value; only init keeps its chunks.
  void freeMemory() override;
  ZuStatus init() override;
  ZuStatus prepareToCache() override;

  // Keeps the value, to be read again.
  ZuStatus reset() override;

  ZuStatus getData(const void** data, uint32_t* length, bool* more) override;
  ZuStatus getData(void* buffer, uint32_t capacity, uint32_t* got, bool* more) override;

 private:
  MemFile contents_;
  uint32_t position_ = 0;
};

}  // namespace zu
