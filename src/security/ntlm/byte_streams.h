#pragma once

// The streams that NTLM messages are written to and read from. Integers and UTF-16 units are
// little-endian in them.

#include <cstdint>
#include <span>

#include "foundation/core/buffer.h"
#include "foundation/core/export.h"
#include "foundation/core/memory.h"
#include "foundation/core/status.h"

namespace zu {

// Grows as it is written to, and wipes every buffer before it releases it.
class ZU_API NTLMByteArrayOutputStream {
 public:
  NTLMByteArrayOutputStream() = default;

  // Takes over a block from ramAllocC.
  NTLMByteArrayOutputStream(uint8_t* buffer, uint32_t capacity)
      : buffer_(buffer), capacity_(buffer ? capacity : 0) {}

  ~NTLMByteArrayOutputStream() { memWipe(buffer_.get(), capacity_); }

  // Both empty the stream. init always takes a new buffer, reset only for a larger size.
  ZuStatus init(uint32_t size);
  ZuStatus reset(uint32_t size);

  // For so many more bytes.
  ZuStatus ensureRoom(uint64_t count);

  ZuStatus writeByte(uint8_t value);
  ZuStatus writeShort(uint16_t value);
  ZuStatus writeInt(uint32_t value);
  ZuStatus writeBytes(std::span<const uint8_t> bytes);
  ZuStatus writeBytes(const uint8_t* bytes, uint16_t count) { return writeBytes({bytes, count}); }
  ZuStatus writeChars(std::span<const char16_t> text);
  ZuStatus writeChars(const char16_t* text, uint16_t count) { return writeChars({text, count}); }

  // What has been written; valid until the next write.
  std::span<const uint8_t> bytes() const { return {buffer_.get(), position_}; }

  // Copies as much of that as fits, and gives the count.
  uint32_t dumpBytes(uint8_t* out, uint32_t outMax) const;

 private:
  ZuStatus reallocate(uint64_t capacity);

  RamPtr<uint8_t[]> buffer_;
  uint32_t capacity_ = 0;
  uint32_t position_ = 0;
};

// A read that would pass the end moves to the end and fails.
class ZU_API NTLMByteArrayInputStream {
 public:
  // Reads so many bytes from a buffer of its own, which the caller fills through buffer().
  ZuStatus init(uint32_t size);
  uint8_t* buffer() { return owned_.data(); }

  // Reads the caller's bytes, which must stay for as long as it does.
  void borrow(std::span<const uint8_t> bytes);

  ZuStatus readByte(uint8_t* value);
  ZuStatus readShort(uint16_t* value);
  ZuStatus readInt(uint32_t* value);
  ZuStatus readBytes(uint8_t* bytes, uint16_t count);
  ZuStatus readChars(char16_t* text, uint16_t count);

  // Only forwards. It stops at the end, and that is no failure.
  ZuStatus skip(int32_t count);

  ZuStatus setCurrentPosition(uint32_t position);
  uint32_t currentPosition() const { return position_; }

 protected:
  // Steps over so many bytes, and gives them where they lie.
  ZuStatus take(size_t count, std::span<const uint8_t>* bytes);

 private:
  template <typename Integer>
  ZuStatus read(Integer* value);

  Buffer<uint8_t> owned_;
  std::span<const uint8_t> data_;
  uint32_t position_ = 0;
};

}  // namespace zu
