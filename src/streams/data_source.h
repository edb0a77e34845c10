#pragma once

#include <cstdint>

#include "foundation/core/export.h"
#include "foundation/core/object.h"
#include "foundation/core/status.h"

namespace zu {

// Hands out a value of any length, piece by piece. For one thread at a time.
class ZU_API ZuDataSource : public ZuObject {
 public:
  ZuDataSource(const ZuDataSource&) = delete;
  ZuDataSource& operator=(const ZuDataSource&) = delete;

  // Releases the memory and the file that hold the data. The source stays usable.
  virtual void freeMemory() {}

  // Prepare for the first value, and for another value or the same one from its start.
  virtual ZuStatus init() = 0;
  virtual ZuStatus reset() = 0;

  // The first lends the next piece until the next call on this source; the second copies. A value
  // is read with only one of them. `more` tells whether data remains after what was handed out.
  virtual ZuStatus getData(const void** data, uint32_t* length, bool* more) = 0;
  virtual ZuStatus getData(void* buffer, uint32_t capacity, uint32_t* got, bool* more) = 0;

  // Releases what the source should not hold while it is kept idle.
  virtual ZuStatus prepareToCache() { return ZuStatus::Success; }

 protected:
  constexpr ZuDataSource() = default;
};

}  // namespace zu
