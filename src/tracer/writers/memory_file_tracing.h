#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "foundation/core/buffer.h"
#include "foundation/core/critical_section.h"
#include "foundation/core/export.h"
#include "tracer/writers/file_tracing.h"
#include "tracer/writers/memory_tracing.h"

namespace zu {

// Collects output in memory, and passes it on to the trace files only when the buffer is full and
// when it is closed. It takes the settings of both, except ODBCTraceFlush. What goes to the files
// ends after a whole block, unless a block is longer than the buffer.
class ZU_API ZuMemFileTracing : public ZuTracing {
 public:
  // Without locking, the caller must keep the calls apart.
  explicit ZuMemFileTracing(Locking locking = Locking::On) : lock_(locking) {}
  ~ZuMemFileTracing() override;

  ZuStatus open(const char* settings) override;

  // When the files fail, the buffer's content is lost, except the whole blocks that the disk took,
  // and the next write starts afresh.
  ZuStatus write(const char* text, size_t length) override;

  ZuStatus close() override;
  ZuStatus flush() override;
  void continueInChild() override;

  // As close(), without the lock.
  ZuStatus flushAndClose();

 private:
  ZuStatus emptyBuffer(size_t length);
  ZuStatus writeThrough(std::string_view text);
  void noteBlockEnd(size_t end);

  ZuCriticalSection lock_;

  // Both or neither.
  std::unique_ptr<ZuMemoryTracing> memory_;
  std::unique_ptr<ZuFileTracing> files_;

  // Where blocks end in the buffer: the last exactly, the others a little apart.
  Buffer<uint32_t> blockEnds_;
  size_t lastBlockEnd_ = 0;
};

}  // namespace zu
