#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "foundation/core/export.h"
#include "foundation/core/memory.h"
#include "foundation/core/status.h"

namespace zu {

// A buffer that holds the bytes [start, end) of a longer stream. Offsets are the stream's.
class ZU_API BlockBuffer {
 public:
  bool isAllocated() const { return bytes_ != nullptr; }

  // Does nothing when there is a buffer already.
  ZuStatus allocate(uint32_t size) {
    if (!bytes_) bytes_ = ramAllocArray<uint8_t>(size);
    return successIf(isAllocated());
  }

  uint32_t start() const { return start_; }
  uint32_t length() const { return length_; }
  uint32_t end() const { return start_ + length_; }
  bool holds(uint32_t offset) const { return offset >= start_ && offset < end(); }

  uint8_t* data() const { return bytes_.get(); }
  uint8_t* tail() const { return data() + length_; }
  std::span<uint8_t> bytes() const { return {data(), length_}; }

  // The offset is one that is held, or the end.
  std::span<uint8_t> from(uint32_t offset) const {
    return {data() + (offset - start_), end() - offset};
  }

  void emptyAt(uint32_t start) {
    start_ = start;
    length_ = 0;
  }

  // Takes in bytes that were written at the tail.
  void grow(uint32_t count) { length_ += count; }

  // Forgets the bytes from the offset on.
  void cutAt(uint32_t offset) { length_ = std::clamp(offset, start_, end()) - start_; }

  // Takes over those of the stream's new bytes at the offset that it holds.
  void patch(uint32_t offset, std::span<const uint8_t> bytes) {
    const uint32_t first = std::max(offset, start_);
    const uint32_t last = std::min(offset + static_cast<uint32_t>(bytes.size()), end());
    if (first < last) std::copy_n(&bytes[first - offset], last - first, from(first).data());
  }

 private:
  RamPtr<uint8_t[]> bytes_;
  uint32_t start_ = 0;
  uint32_t length_ = 0;
};

}  // namespace zu
