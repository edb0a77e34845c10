#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "streams/byte_spans.h"

namespace zu {

// A few bytes, such as the start of a character, that wait for the next buffer.
class HeldBytes {
 public:
  // As many as an ICU converter can hold.
  static constexpr size_t kCapacity = 32;

  size_t size() const { return end_ - start_; }
  bool empty() const { return start_ == end_; }
  void clear() { start_ = end_; }

  // Replaces what is held by at most kCapacity bytes.
  void assign(std::span<const uint8_t> bytes) {
    std::ranges::copy(bytes, bytes_.begin());
    start_ = 0;
    end_ = bytes.size();
  }

  // What does not fit stays.
  void moveTo(std::span<uint8_t>& room) {
    std::span<const uint8_t> held(bytes_.data() + start_, size());
    start_ += pour(held, room);
  }

 private:
  std::array<uint8_t, kCapacity> bytes_{};
  size_t start_ = 0;
  size_t end_ = 0;
};

}  // namespace zu
