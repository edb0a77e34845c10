#include "security/ntlm/byte_streams.h"

#include <algorithm>
#include <utility>

#include "foundation/core/byte_order.h"
#include "foundation/core/posting.h"

namespace zu {
namespace {

constexpr uint32_t kMinimumCapacity = 128;

template <typename Integer>
ZuStatus write(NTLMByteArrayOutputStream& stream, Integer value) {
  uint8_t bytes[sizeof value];
  storeLittleEndian(bytes, value);
  return stream.writeBytes(bytes);
}

}  // namespace

ZuStatus NTLMByteArrayOutputStream::init(uint32_t size) {
  position_ = 0;
  return reallocate(std::max(size, kMinimumCapacity));
}

ZuStatus NTLMByteArrayOutputStream::reset(uint32_t size) {
  position_ = 0;
  return size > capacity_ ? init(size) : ZuStatus::Success;
}

ZuStatus NTLMByteArrayOutputStream::ensureRoom(uint64_t count) {
  if (count <= capacity_ - position_) return ZuStatus::Success;
  if (count > UINT32_MAX) return failOutOfMemory();
  uint64_t capacity = capacity_ != 0 ? capacity_ : kMinimumCapacity;
  while (capacity < position_ + count) capacity *= 2;
  return reallocate(capacity);
}

ZuStatus NTLMByteArrayOutputStream::reallocate(uint64_t capacity) {
  if (capacity > UINT32_MAX) return failOutOfMemory();
  RamPtr<uint8_t[]> grown = ramAllocArray<uint8_t>(capacity);
  if (!grown) return ZuStatus::Failure;
  std::ranges::copy(bytes(), grown.get());
  memWipe(buffer_.get(), capacity_);
  buffer_ = std::move(grown);
  capacity_ = static_cast<uint32_t>(capacity);
  return ZuStatus::Success;
}

ZuStatus NTLMByteArrayOutputStream::writeByte(uint8_t value) { return write(*this, value); }

ZuStatus NTLMByteArrayOutputStream::writeShort(uint16_t value) { return write(*this, value); }

ZuStatus NTLMByteArrayOutputStream::writeInt(uint32_t value) { return write(*this, value); }

ZuStatus NTLMByteArrayOutputStream::writeBytes(std::span<const uint8_t> bytes) {
  ZU_TRY(ensureRoom(bytes.size()));
  std::ranges::copy(bytes, buffer_.get() + position_);
  position_ += static_cast<uint32_t>(bytes.size());
  return ZuStatus::Success;
}

ZuStatus NTLMByteArrayOutputStream::writeChars(std::span<const char16_t> text) {
  ZU_TRY(ensureRoom(bytesIn<char16_t>(text.size())));
  for (const char16_t unit : text) ZU_TRY(writeShort(unit));
  return ZuStatus::Success;
}

uint32_t NTLMByteArrayOutputStream::dumpBytes(uint8_t* out, uint32_t outMax) const {
  const uint32_t count = std::min(position_, outMax);
  std::copy_n(buffer_.get(), count, out);
  return count;
}

ZuStatus NTLMByteArrayInputStream::init(uint32_t size) {
  borrow({});
  owned_.clear();
  ZU_TRY(owned_.resize(std::max(size, kMinimumCapacity)));
  borrow({owned_.data(), size});
  return ZuStatus::Success;
}

void NTLMByteArrayInputStream::borrow(std::span<const uint8_t> bytes) {
  data_ = bytes;
  position_ = 0;
}

ZuStatus NTLMByteArrayInputStream::take(size_t count, std::span<const uint8_t>* bytes) {
  const std::span rest = data_.subspan(position_);
  *bytes = rest.first(std::min(count, rest.size()));
  position_ += static_cast<uint32_t>(bytes->size());
  return bytes->size() == count ? ZuStatus::Success : fail(Message::NtlmMessageTooShort);
}

template <typename Integer>
ZuStatus NTLMByteArrayInputStream::read(Integer* value) {
  std::span<const uint8_t> bytes;
  ZU_TRY(take(sizeof *value, &bytes));
  *value = loadLittleEndian<Integer>(bytes.data());
  return ZuStatus::Success;
}

ZuStatus NTLMByteArrayInputStream::readByte(uint8_t* value) { return read(value); }

ZuStatus NTLMByteArrayInputStream::readShort(uint16_t* value) { return read(value); }

ZuStatus NTLMByteArrayInputStream::readInt(uint32_t* value) { return read(value); }

ZuStatus NTLMByteArrayInputStream::readBytes(uint8_t* bytes, uint16_t count) {
  std::span<const uint8_t> taken;
  ZU_TRY(take(count, &taken));
  std::ranges::copy(taken, bytes);
  return ZuStatus::Success;
}

ZuStatus NTLMByteArrayInputStream::readChars(char16_t* text, uint16_t count) {
  for (char16_t& unit : std::span(text, count)) ZU_TRY(read(&unit));
  return ZuStatus::Success;
}

ZuStatus NTLMByteArrayInputStream::skip(int32_t count) {
  if (count < 0) return fail(Message::NtlmMessageTooShort);
  position_ += static_cast<uint32_t>(std::min<size_t>(count, data_.size() - position_));
  return ZuStatus::Success;
}

ZuStatus NTLMByteArrayInputStream::setCurrentPosition(uint32_t position) {
  if (position > data_.size()) return fail(Message::NtlmMessageTooShort);
  position_ = position;
  return ZuStatus::Success;
}

}  // namespace zu
