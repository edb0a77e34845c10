#pragma once

#include <cstdint>

#include "foundation/core/export.h"
#include "streams/data_source.h"
#include "streams/spill_buffer.h"

namespace zu {

// Hands out a value of any length with one buffer's worth of memory: either a value of its own,
// which is appended and ended with done(), or one that a ZuTmpFileSink has lent it.
class ZU_API ZuTmpFileSource : public ZuDataSource {
 public:
  static constexpr uint32_t kDefaultBufferSize = 16384;

  // The size is that of its own buffer, which a source that only borrows never allocates.
  explicit ZuTmpFileSource(uint32_t bufferSize = kDefaultBufferSize) : own_(bufferSize) {}

  uint32_t bufferSize() const { return value_->bufferSize(); }
  uint32_t total() const { return value_->size(); }
  bool isBorrowed() const { return value_ != &own_; }

  // Starts an empty value of its own. Only the buffer is kept.
  void resetForAppend();

  // A borrowed value is never changed: appending lets go of it first.
  ZuStatus append(const void* data, uint32_t length);

  // Completes the value, and goes to its start.
  ZuStatus done();

  // Both keep the value, to be read again.
  ZuStatus init() override;
  ZuStatus reset() override;

  // Both forget the value, and leave a borrowed one to its sink.
  void freeMemory() override;
  ZuStatus prepareToCache() override;

  ZuStatus getData(const void** data, uint32_t* length, bool* more) override;
  ZuStatus getData(void* buffer, uint32_t capacity, uint32_t* got, bool* more) override;

 private:
  friend class ZuTmpFileSink;

  void borrow(SpillBuffer* value);

  SpillBuffer own_;
  SpillBuffer* value_ = &own_;
  uint32_t position_ = 0;
};

}  // namespace zu
