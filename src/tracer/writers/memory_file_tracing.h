#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "foundation/core/critical_section.h"
#include "foundation/core/export.h"
#include "tracer/writers/file_tracing.h"
#include "tracer/writers/memory_tracing.h"

namespace zu {

// Collects output in memory, and passes it on to the trace files only when the buffer is full and
// when it is closed. It takes the settings of both, except ODBCTraceFlush.
class ZU_API ZuMemFileTracing : public ZuTracing {
 public:
  ~ZuMemFileTracing() override;

  ZuStatus open(const char* settings) override;

  // When the files fail, the buffer's content is lost and the next write starts afresh.
  ZuStatus write(const char* text, size_t length) override;

  ZuStatus close() override;
  void continueInChild() override;

  // As close(), without the lock.
  ZuStatus flushAndClose();

 private:
  ZuStatus emptyBuffer();
  ZuStatus writeThrough(std::string_view text);

  ZuCriticalSection lock_;

  // Both or neither.
  std::unique_ptr<ZuMemoryTracing> memory_;
  std::unique_ptr<ZuFileTracing> files_;
};

}  // namespace zu
