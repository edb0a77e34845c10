/*
 * Writes go one behind another into the buffer that open() allocates, and used_ marks where the
 * next one starts. Until an open() succeeds size_ is 0, so a write keeps nothing and still
 * succeeds.
 */
#include "tracer/writers/memory_tracing.h"

#include <algorithm>

#include "foundation/core/posting.h"
#include "tracer/writers/settings.h"

namespace zu {

ZuStatus ZuMemoryTracing::open(const char* settings) {
  constexpr uint32_t kDefaultKilobytes = 1024;
  WriterSettings parsed(settings);
  uint32_t size = 0;
  ZU_TRY(parsed.parse());
  ZU_TRY(parsed.readSize(kMemorySizeKey, kDefaultKilobytes, &size));

  const LockGuard guard(lock_);
  buffer_.reset();
  size_ = used_ = 0;
  if (size == kUnlimitedSize) return failOutOfMemory();
  buffer_ = ramAllocArray<char>(size);
  if (!buffer_) return ZuStatus::Failure;
  size_ = size;
  return ZuStatus::Success;
}

ZuStatus ZuMemoryTracing::write(const char* text, size_t length) {
  const LockGuard guard(lock_);
  // With a size of 10 and 8 used, 4 bytes start again at 0; of 12 bytes the last 10 stay.
  if (length > size_ - used_) used_ = 0;
  const size_t kept = std::min(length, size_);
  std::copy_n(text + (length - kept), kept, buffer_.get() + used_);
  used_ += kept;
  return ZuStatus::Success;
}

void ZuMemoryTracing::dropFront(size_t count) {
  count = std::min(count, used_);
  std::copy(buffer_.get() + count, buffer_.get() + used_, buffer_.get());
  used_ -= count;
}

}  // namespace zu
