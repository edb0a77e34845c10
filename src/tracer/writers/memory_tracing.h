#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "foundation/core/critical_section.h"
#include "foundation/core/export.h"
#include "foundation/core/memory.h"
#include "tracer/writers/tracing.h"

namespace zu {

// Keeps the latest output in a buffer of ODBCTraceMemBuffSize KB, for a debugger or a core dump to
// show. A write that does not fit starts again at the beginning, and what lies behind it stays; of
// one that is larger than the buffer, the end is kept.
class ZU_API ZuMemoryTracing : public ZuTracing {
 public:
  // Without locking, the caller must keep the calls apart.
  explicit ZuMemoryTracing(Locking locking = Locking::On) : lock_(locking) {}

  ZuStatus open(const char* settings) override;
  ZuStatus write(const char* text, size_t length) override;
  ZuStatus close() override { return ZuStatus::Success; }

  // These take no lock. The contents are what was written since the last start at the beginning.
  size_t size() const { return size_; }
  std::string_view contents() const { return {buffer_.get(), used_}; }
  void rewind() { used_ = 0; }

  // Moves what follows so many bytes to the beginning.
  void dropFront(size_t count);

 private:
  ZuCriticalSection lock_;
  RamPtr<char[]> buffer_;
  size_t size_ = 0;
  size_t used_ = 0;
};

}  // namespace zu
