#pragma once

#include "foundation/core/critical_section.h"
#include "foundation/core/export.h"
#include "tracer/writers/tracing.h"

namespace zu {

class ZU_API ZuTracingMgr {
 public:
  ZuTracingMgr() = delete;

  // A new writer, the caller's to open and to delete, or null. The attribute ODBCTraceMode chooses
  // it: 0 files, 1 memory and then files, 2 memory. A writer without locking is for a caller that
  // keeps the calls apart.
  [[nodiscard]] static ZuTracing* getTracing(const char* settings, Locking locking = Locking::On);
};

}  // namespace zu
