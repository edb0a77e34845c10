#pragma once

#include <string_view>

#include "tracer/trace_lock.h"
#include "tracer/writers/tracing.h"

namespace zu {

// The trace, for one thread alone until the scope ends: what it writes stays together, as one
// record. A trace that is closed is opened; if that fails, or a write does, the text is lost.
class TraceOutput {
 public:
  TraceOutput();
  ~TraceOutput();

  void write(std::string_view text);

 private:
  TraceLock lock_;
  ZuTracing* writer_;  // null when the text is lost
};

}  // namespace zu
