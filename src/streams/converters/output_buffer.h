#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "foundation/core/export.h"
#include "foundation/core/memory.h"
#include "foundation/core/status.h"
#include "streams/data_sink.h"

namespace zu {

// The buffer that a converter is filling: the sink's when that works in place, else one of its own
// that is copied to the sink. The sink is borrowed.
class ZU_API OutputBuffer {
 public:
  // The own buffer is allocated on first need, and kept.
  explicit OutputBuffer(uint32_t ownSize) : ownSize_(ownSize) {}

  // Start an empty buffer: in the way that the sink prefers, or in place whatever it prefers.
  ZuStatus open(ZuDataSink* sink);
  ZuStatus openInPlace(ZuDataSink* sink);

  // Hands over what was written. When `more` follows and the sink has room for it, the next buffer
  // is opened; else this one is closed.
  ZuStatus deliver(bool more);

  // Hands a piece straight to a sink that is written by copy. The buffer must be empty.
  ZuStatus pass(std::span<const uint8_t> piece, bool more);

  bool isOpen() const { return isOpen_; }
  bool inPlace() const { return inPlace_; }

  // Whether the sink has no buffer after this one.
  bool isLast() const { return isLast_; }

  uint32_t used() const { return used_; }
  std::span<uint8_t> room() const { return buffer_.subspan(used_); }
  void advance(size_t bytes) { used_ += static_cast<uint32_t>(bytes); }

 private:
  ZuStatus openOwn(ZuDataSink* sink);
  void close();

  ZuDataSink* sink_ = nullptr;
  std::span<uint8_t> buffer_;
  uint32_t used_ = 0;
  uint32_t ownSize_;
  RamPtr<uint8_t[]> own_;
  bool isOpen_ = false;
  bool inPlace_ = false;
  bool isLast_ = false;
};

}  // namespace zu
