#pragma once

#include <cstdint>

#include "foundation/core/buffer.h"
#include "foundation/core/export.h"
#include "foundation/core/object.h"
#include "foundation/core/status.h"

namespace zu {

// A row of bits. Positions beyond the count read as clear and ignore what is stored.
class ZU_API ZuBitArray : public ZuObject {
 public:
  uint32_t count() const { return count_; }

  // The bits gained are clear. On failure nothing changes.
  ZuStatus resize(uint32_t count);

  bool isSet(uint32_t position) const;
  void set(uint32_t position);
  void clear(uint32_t position);
  void clearAll();

 private:
  Buffer<uint8_t> bytes_;
  uint32_t count_ = 0;
};

}  // namespace zu
