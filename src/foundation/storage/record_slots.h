#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "foundation/core/memory.h"
#include "foundation/core/status.h"

namespace zu {

// The memory of a sort: numbered slots for records of one length, either in buffers of its own or
// in an array that it borrows. No record crosses from one buffer into the next.
class RecordSlots {
 public:
  static constexpr uint32_t kBufferSize = 65536;
  static constexpr uint32_t kBufferLimit = 64;

  explicit RecordSlots(uint16_t length) { setLength(length); }

  uint16_t length() const { return length_; }
  uint32_t perBuffer() const { return perBuffer_; }
  uint32_t bufferCount() const { return bufferCount_; }
  uint32_t capacity() const { return perBuffer_ * bufferCount_; }
  bool isBorrowed() const { return bufferCount_ > 0 && !owned_[0]; }

  uint8_t* operator[](uint32_t slot) const {
    const auto buffer = static_cast<uint32_t>((slot * reciprocal_) >> kReciprocalShift);
    return buffers_[buffer] + size_t{slot - buffer * perBuffer_} * length_;
  }

  void setLength(uint16_t length) {
    length_ = length;
    if (length == 0 || isBorrowed()) return;
    perBuffer_ = kBufferSize / length;
    reciprocal_ = (uint64_t{1} << kReciprocalShift) / perBuffer_ + 1;
  }

  ZuStatus addBuffer() {
    owned_[bufferCount_] = ramAllocArray<uint8_t>(kBufferSize);
    if (!owned_[bufferCount_]) return ZuStatus::Failure;
    buffers_[bufferCount_] = owned_[bufferCount_].get();
    ++bufferCount_;
    return ZuStatus::Success;
  }

  // Gives up the buffers for the array.
  void borrow(void* records, uint32_t count) {
    owned_ = {};
    buffers_ = {static_cast<uint8_t*>(records)};
    bufferCount_ = 1;
    perBuffer_ = count;
    reciprocal_ = 0;
  }

 private:
  // A multiplication stands in for the division by perBuffer_. It is exact for the 2^22 slots and
  // the 2^16 records per buffer that there can be.
  static constexpr int kReciprocalShift = 40;

  uint16_t length_ = 0;
  uint32_t perBuffer_ = 0;
  uint64_t reciprocal_ = 0;
  uint32_t bufferCount_ = 0;
  std::array<uint8_t*, kBufferLimit> buffers_{};
  std::array<RamPtr<uint8_t[]>, kBufferLimit> owned_;
};

}  // namespace zu
