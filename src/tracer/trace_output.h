#pragma once

#include <string_view>

#include "foundation/core/critical_section.h"
#include "tracer/muted_errors.h"
#include "tracer/trace_mutex.h"

namespace zu {

// Guards the trace's writer. It is taken before a writer's own lock, and around a fork.
extern TraceMutex mutex_writebuf;

// The trace, for one thread alone until the scope ends: what it writes stays together, as one
// record. A trace that is closed is opened; if that fails, or a write does, the text is lost.
class TraceOutput {
 public:
  TraceOutput();
  ~TraceOutput();

  void write(std::string_view text);

 private:
  MutedErrors muted_;
  LockGuard<TraceMutex> guard_{mutex_writebuf};
};

}  // namespace zu
